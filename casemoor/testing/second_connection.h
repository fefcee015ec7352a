#pragma once
// A plain sqlite3 connection to a database file, as another program or the
// sqlite3 tool has it: no "pinyin" collation, no busy timeout.
#include <QString>

struct sqlite3;

class SecondConnection {
public:
    explicit SecondConnection(const QString& path);
    ~SecondConnection();
    SecondConnection(const SecondConnection&) = delete;
    SecondConnection& operator=(const SecondConnection&) = delete;

    // Runs `sql`; the error text when it fails, empty otherwise.
    QString exec(const QString& sql);
    // The first column of the first row as text, or the error text.
    QString firstText(const QString& sql);

private:
    sqlite3* handle_ = nullptr;
};
