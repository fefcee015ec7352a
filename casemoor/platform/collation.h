#pragma once
// Chinese (pinyin) text order for SQLite. registerPinyinCollation() installs the
// collation "pinyin" on the sqlite3 handle behind a QSQLITE connection; the
// schema declares it on the columns that lists order by, so that
// "order by usertype" puts "部门" before "政府". Texts the Chinese collator calls
// equal are ordered by their code points, so equality stays exact.
#include <QSqlDatabase>
#include <QStringView>

namespace casemoor {

inline constexpr const char* kPinyinCollation = "pinyin";

// <0, 0, >0 like strcmp.
int comparePinyin(QStringView a, QStringView b);

// Throws DatabaseError when the connection is not an open SQLite connection.
void registerPinyinCollation(const QSqlDatabase& database);

}  // namespace casemoor
