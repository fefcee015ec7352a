#pragma once
// A scoped transaction on the shared connection: begins at construction,
// rolls back in the destructor unless commit() ran. Every handler that
// writes several rows holds one, so a failure leaves nothing half-written.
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

}  // namespace casemoor::db
