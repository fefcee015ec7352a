#pragma once
// Chinese (pinyin) text order for SQLite. registerPinyinCollation() installs the
// collation "pinyin" on the sqlite3 handle behind a QSQLITE connection; the
// statements that sort name it, so that "order by usertype collate pinyin"
// puts "部门" before "政府" (the stored schema never does: other tools lack it). Texts the Chinese collator calls
// equal are ordered by their code points, so equality stays exact.
#include <QSqlDatabase>
#include <QStringView>

namespace casemoor {

inline constexpr const char* kPinyinCollation = "pinyin";

// <0, 0, >0 like strcmp.
int comparePinyin(QStringView a, QStringView b);

// Throws DatabaseError when the connection is not an open SQLite connection.
void registerPinyinCollation(const QSqlDatabase& database);

} // namespace casemoor
