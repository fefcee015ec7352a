#pragma once
// Test aid: one report-table row as a test means it (whose, which category,
// finished or only saved, its values), stored through the report writer, so
// that no test spells the marker columns itself.
#include "model/category_list.h"
#include "model/report_kind.h"
#include "model/report_row_writer.h"
#include "model/report_rows.h"

#include <QString>
#include <QVariant>
#include <utility>

namespace casemoor::testing {

class ReportRow {
public:
    // A finished row of `agency` for `category` in 2010.
    ReportRow(const reports::ReportKind& kind, const QString& agency, const QString& category)
        : ReportRow(kind.table, agency, category)
    {}
    ReportRow(const QString& table, const QString& agency, const QString& category)
        : table_(table),
          columns_{{QStringLiteral("username"), agency},
                   {QStringLiteral("reporttime"), QStringLiteral("2010")},
                   {QStringLiteral("tcomtype"), category},
                   {reports::kFinishedMarkColumn, reports::kExpand7Finished.toString()}}
    {}
    // The row of the category at `index` in the category list, with its index.
    ReportRow(const QString& table, const QString& agency, int index)
        : ReportRow(table, agency, reports::categoryName(index))
    {
        set(reports::kCategoryIndexColumn, index);
    }

    ReportRow& year(const QString& year) { return set(QStringLiteral("reporttime"), year); }
    ReportRow& agencyType(const QString& type) { return set(QStringLiteral("usertype"), type); }
    // The agency's label in the analysis lists .
    ReportRow& label(const QString& text) { return set(db::kAgencyLabelColumn, text); }
    // Saved by the entry window but not yet generated into a report.
    ReportRow& savedOnly() { return set(reports::kFinishedMarkColumn, QVariant()); }
    // Entered by hand (the entry window's mark).
    ReportRow& entered() { return set(reports::kEntryMarkColumn, reports::kExpand5Entered.toString()); }
    // A type total of the analysis.
    ReportRow& typeTotal() { return set(reports::kFinishedMarkColumn, reports::kExpand7TypeTotal.toString()); }
    // The year summary's row under "汇总".
    ReportRow& summary()
    {
        set(QStringLiteral("username"), reports::kSummaryAgency.toString());
        set(db::kAgencyLabelColumn, reports::kSummaryLabel.toString());
        return set(reports::kAggregateMarkColumn, reports::kExpand2Summary.toString());
    }

    ReportRow& value(const QString& column, const QVariant& value) { return set(column, value); }
    ReportRow& values(const reports::ColumnValues& values)
    {
        for (const auto& [column, value] : values)
            set(column, value);
        return *this;
    }

    void insert() const { reports::insertRow(table_, columns_); }

private:
    ReportRow& set(const QString& column, const QVariant& value)
    {
        for (auto& [name, old] : columns_) {
            if (name == column) {
                old = value;
                return *this;
            }
        }
        columns_.emplace_back(column, value);
        return *this;
    }

    QString table_;
    reports::ColumnValues columns_;
};

} // namespace casemoor::testing
