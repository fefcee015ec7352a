#pragma once
// A read-only list of database rows for a grid: the rows a query returned,
// shown through a fixed set of columns (field and caption). NULL shows blank.
#include <QAbstractTableModel>
#include <QSqlRecord>
#include <QString>
#include <vector>

namespace casemoor {

struct ListColumn {
    QString field;
    QString caption;
};

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit RecordListModel(std::vector<ListColumn> columns, QObject* parent = nullptr);

    void setRows(std::vector<QSqlRecord> rows);
    const std::vector<QSqlRecord>& rows() const { return rows_; }
    bool isEmpty() const { return rows_.empty(); }
    // The row's value of `field` as text (NULL gives "").
    QString text(int row, const QString& field) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<ListColumn> columns_;
    std::vector<QSqlRecord> rows_;
};

} // namespace casemoor
