#pragma once
// A scratch database with an own agency and two subordinates, and helpers
// to read report rows back.

#include "model/agency_record_store.h"
#include "model/report_entry_store.h"
#include "testing/scratch_database.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace casemoor::reports::testing {

class ReportFixture : public ::testing::Test {
protected:
    ReportFixture();

    StoredAgency own() const;
    StoredAgency subordinate() const; // "河北省石家庄市公安局", a department, code 12
    ReportTarget target(const ReportKind& kind, const StoredAgency& agency,
                        const QString& year = QStringLiteral("2010")) const;

    // Edit texts with the given values by column name, the rest empty.
    static QStringList edits(const ReportKind& kind, const std::map<QString, QString>& set);

    // All rows of the agency and year, by category index then id.
    std::vector<QSqlRecord> rows(const ReportKind& kind, const QString& username,
                                 const QString& year = QStringLiteral("2010")) const;
    // The row of a category; an invalid record when there is none.
    QSqlRecord row(const ReportKind& kind, const QString& username, const QString& category,
                   const QString& year = QStringLiteral("2010")) const;
    int lowerapperCount() const;

private:
    ScratchDatabase scratch_;
};

} // namespace casemoor::reports::testing
