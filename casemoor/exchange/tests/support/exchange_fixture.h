#pragma once
// A scratch database with an own agency, and helpers to add report rows and
// read the summary back.

#include "model/report_kind.h"
#include "model/report_row_writer.h"
#include "testing/report_row.h"
#include "testing/scratch_database.h"

#include <QSqlRecord>
#include <QString>
#include <gtest/gtest.h>

namespace casemoor::exchange::testing {

class ExchangeFixture : public ::testing::Test {
protected:
    ExchangeFixture();

    // A finished 2010 row of a department.
    static casemoor::testing::ReportRow reportRow(const reports::ReportKind& kind, const QString& username,
                                                  const QString& category);
    static void addRow(const reports::ReportKind& kind, const QString& username, const QString& category,
                       const reports::ColumnValues& values);
    // The summary row of a category; an invalid record when there is none.
    static QSqlRecord summaryRow(const reports::ReportKind& kind, const QString& category,
                                 const QString& year = QStringLiteral("2010"));
    static int summaryRowCount(const reports::ReportKind& kind);
    QString databasePath() const { return scratch_.path(); }

private:
    ScratchDatabase scratch_;
};

} // namespace casemoor::exchange::testing
