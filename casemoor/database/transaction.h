#pragma once
// A scoped write transaction on the shared connection: begins at construction,
// rolls back in the destructor unless commit() ran. Every handler that
// writes several rows holds one, so a failure leaves nothing half-written.
// It starts as the writer (BEGIN IMMEDIATE): while another program holds the
// write lock the start waits the connection's busy timeout, then throws
// DatabaseBusyError before anything is read or written. A transaction that
// began by reading could not wait once it had to write.
#include <QSqlDatabase>

namespace casemoor::db {

class Transaction {
public:
    Transaction();
    explicit Transaction(QSqlDatabase database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase database_;
    bool open_ = false;
};

} // namespace casemoor::db
