// What the writer puts into an upward-report workbook, saved as a file, the
// reader takes back unchanged: the header block and, for every category, its
// name, sequence number, counts and amount.
#include "model/category_list.h"
#include "model/consistency_checks.h"
#include "spreadsheet/workbook_reader.h"
#include "support/report_record.h"
#include "upward/upward_report_rows.h"
#include "upward/upward_report_workbook.h"

#include <QTemporaryDir>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace casemoor::reports {
namespace {

// One row's counts in the kind's column order, none zero and every rule
// balanced; row i holds i times them, which keeps the balance.
const std::vector<std::int32_t> kReconsiderationCounts{
    60, 91, 40, 5,                                      // carried over, new, accepted, applicants
    7,  8,  9,  10, 11, 12, 13, 21,                     // respondents: 91
    11, 12, 14, 15, 17, 22,                             // review bodies: 91
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, // matters: 91
    90,                                                 // closed in all
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,     // closed by outcome: 90
    10,                                                 // open: 60 + 40 = 90 + 10
    3,                                                  // compensation cases
};
const std::vector<std::int32_t> kLitigationCounts{
    154, 16, 20,                                                           // carried over, after review, without review
    1,   2,  3,  4, 5, 6, 7, 8,                                            // levels: 36
    14,  22,                                                               // original agency, review body: 36
    1,   2,  3,  4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, // outcomes, open: 190
};

// Fifteen significant digits at most, as the writer keeps them.
double amountOfRow(int i)
{
    return QStringLiteral("%1.37").arg(i * 12345).toDouble();
}

std::vector<std::int32_t> countsOfRow(const ReportKind& kind, int i)
{
    std::vector<std::int32_t> counts;
    for (const std::int32_t base : kind.id == ReportKindId::Litigation ? kLitigationCounts : kReconsiderationCounts)
        counts.push_back(base * i);
    if (kind.amountColumn())
        counts.push_back(0);
    return counts;
}

QSqlRecord recordOfRow(const ReportKind& kind, int i)
{
    const std::vector<std::int32_t> counts = countsOfRow(kind, i);
    std::map<QString, QVariant> values;
    for (const ValueColumn& c : kind.columns)
        values[c.name] = c.isCount() ? QVariant(counts[static_cast<std::size_t>(c.number - 1)]) : amountOfRow(i);
    return testing::reportRow(kind, categoryName(i), values);
}

UpwardReportHeader everyParticular(const ReportKind& kind)
{
    return {
        .title = u"2010年河北省保定市清苑县人民政府法制办公室"_s + kind.title,
        .tier = u"非国务院"_s,
        .province = u"河北省"_s,
        .city = u"保定市"_s,
        .county = u"清苑县"_s,
        .units = u"人民政府法制办公室"_s,
        .username = u"河北省保定市清苑县人民政府法制办公室"_s,
        .usertype = u"政府"_s,
        .head = u"王五"_s,
        .filler = u"赵六"_s,
        .phone = u"0312-8123456"_s,
        .fillDate = u"2011-1-7"_s,
        .year = u"2010"_s,
        .kindText = kind.longText,
        .code = 130608,
    };
}

TEST(UpwardReportRoundTrip, EveryValueAndTheHeaderReadBackFromTheSavedFile)
{
    const QTemporaryDir dir;
    for (const ReportKind* kind : allReportKinds()) {
        SCOPED_TRACE(kind->longText.toStdString());
        ASSERT_FALSE(checkRow(*kind, countsOfRow(*kind, 1))) << "the fixture breaks a rule";
        ReportRows rows;
        for (int i = 1; i <= kDataRowCount; ++i)
            rows.push_back(recordOfRow(*kind, i));
        const UpwardReportHeader written = everyParticular(*kind);
        Workbook book = newUpwardReportWorkbook(*kind);
        writeUpwardReport(book, *kind, written, rows);
        const QString path = dir.filePath(kind->longText + u".xlsx"_s);
        book.saveAs(path);

        const WorkbookCells cells = readWorkbook(path);
        EXPECT_EQ(readUpwardReportHeader(cells).rows(), written.rows());
        const ImportedRows read = readUpwardReportRows(*kind, cells);
        EXPECT_FALSE(read.failure) << read.failure->toStdString();
        ASSERT_EQ(read.rows.size(), static_cast<std::size_t>(kDataRowCount));
        for (int i = 1; i <= kDataRowCount; ++i) {
            const ImportedRow& row = read.rows[static_cast<std::size_t>(i - 1)];
            EXPECT_EQ(row.category, categoryName(i));
            EXPECT_EQ(row.sequence, i);
            EXPECT_EQ(row.counts, countsOfRow(*kind, i)) << "row " << i;
            EXPECT_EQ(row.amount, kind->amountColumn() ? amountOfRow(i) : 0) << "row " << i;
        }
    }
}

} // namespace
} // namespace casemoor::reports
