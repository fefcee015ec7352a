/*
 * Holds database rows as a flat, read-only Qt table. setRows replaces every row inside a model
 * reset, and data and text look up a column's field in the row's record. A missing field and a
 * NULL value both give empty text.
 */
#include "widgets/record_list_model.h"

namespace casemoor {

RecordListModel::RecordListModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent),
      columns_(std::move(columns))
{}

void RecordListModel::setRows(std::vector<QSqlRecord> rows)
{
    // Views drop their old indexes on the reset, and a fitted column layout refits on modelReset.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

QString RecordListModel::text(int row, const QString& field) const
{
    if (row < 0 || row >= rowCount())
        return {};
    const QSqlRecord& record = rows_[static_cast<std::size_t>(row)];
    // indexOf gives -1 when the record lacks the field, so an unknown field reads as "".
    const int index = record.indexOf(field);
    return index < 0 || record.isNull(index) ? QString() : record.value(index).toString();
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The column index comes from this model, so it lies within columns_.
    return text(index.row(), columns_[static_cast<std::size_t>(index.column())].field);
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return {};
    // at() throws std::out_of_range for a section outside columns_.
    return columns_.at(static_cast<std::size_t>(section)).caption;
}

} // namespace casemoor
