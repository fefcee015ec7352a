/*
 * Checks the report template designs against their sources. The checked-in .rmf files must equal
 * the text generated from the kind tables and must parse back to the same design, and numbers 0
 * and 6 give no design. Each template lays out its label columns and then its kind's value
 * columns, each captioned at the bottom header level. Printed PDFs show agency labels as stored,
 * the period line and the reporting agency.
 */
#include "reports/report_templates.h"

#include "model/report_kind.h"
#include "printing/report_output.h"
#include "printing/report_template_text.h"
#include "testing/pdf_text.h"
#include "testing/source_data.h"

#include <QDir>
#include <QFile>
#include <QSqlField>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace casemoor::reports {
namespace {

// The text comparison catches a stale file; the parse comparison checks that reading the text
// gives back exactly the same design.
TEST(ReportTemplates, CheckedInFilesMatchTheKindTables)
{
    for (int n = 1; n <= kReportTemplateCount; ++n) {
        QFile file(casemoor::testing::sourceDataFile(reportTemplateFileName(n)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << n;
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_EQ(text, reportTemplateFileText(n))
            << n << ".rmf is stale: rebuild it with build/tools/make-report-templates casemoor/data";
        EXPECT_EQ(parseReportTemplate(text), *reportTemplateDesign(n)) << n;
    }
}

TEST(ReportTemplates, NumbersOutsideTheFiveNameNone)
{
    // reportTemplateDesign returns an empty optional, and reportTemplateFileText empty text, for
    // numbers outside the range.
    EXPECT_FALSE(reportTemplateDesign(0));
    EXPECT_FALSE(reportTemplateDesign(6));
    EXPECT_TRUE(reportTemplateFileText(6).isEmpty());
}

// One template's expected layout: its number, its kind, the label fields that come before the
// value columns, and whether it has a footer.
struct TemplateRole {
    int number;
    ReportKindId kind;
    QStringList labelFields;
    bool footer;
};

TEST(ReportTemplates, EachTemplatePrintsItsKindsValueColumnsUnderTheirCaptions)
{
    // Templates 1 to 3 have one label column (tcomtype) and a footer; templates 4 and 5 put
    // expand4 before it and have no footer.
    const std::vector<TemplateRole> roles{
        {1, ReportKindId::Litigation, {QStringLiteral("tcomtype")}, true},
        {2, ReportKindId::Reconsideration, {QStringLiteral("tcomtype")}, true},
        {3, ReportKindId::Reconsideration, {QStringLiteral("tcomtype")}, true},
        {4, ReportKindId::Litigation, {QStringLiteral("expand4"), QStringLiteral("tcomtype")}, false},
        {5, ReportKindId::Reconsideration, {QStringLiteral("expand4"), QStringLiteral("tcomtype")}, false},
    };
    for (const TemplateRole& role : roles) {
        const ReportTemplate design = *reportTemplateDesign(role.number);
        const ReportKind& kind = reportKind(role.kind);
        const auto labels = static_cast<std::size_t>(role.labelFields.size());
        // The column count is the labels plus the kind's columns; template 4, with two labels,
        // needs two more than the litigation kind has.
        ASSERT_EQ(design.columns.size(), labels + kind.columns.size()) << role.number;
        for (std::size_t i = 0; i < labels; ++i)
            EXPECT_EQ(design.columns[i].field, role.labelFields[static_cast<qsizetype>(i)]);
        for (std::size_t k = 0; k < kind.columns.size(); ++k) {
            // Value columns start after the labels: with two labels, the kind's column 0 is design
            // column 2.
            const int column = static_cast<int>(labels + k);
            EXPECT_EQ(design.columns[static_cast<std::size_t>(column)].field, kind.columns[k].name);
            // The column's own caption sits in a cell that ends on the bottom level.
            const bool captioned =
                std::any_of(design.headerCells.begin(), design.headerCells.end(), [&](const auto& c) {
                    // A cell ends on the bottom level when row + rowSpan equals the number of
                    // levels; with 3 levels, a cell at row 1 spanning 2 qualifies. A span of 1
                    // makes it the column's own caption, not a group heading.
                    return c.column == column && c.columnSpan == 1 && c.text == kind.columns[k].caption() &&
                           c.row + c.rowSpan == static_cast<int>(design.headerLevelHeights.size());
                });
            EXPECT_TRUE(captioned) << role.number << " " << kind.columns[k].name.toStdString();
        }
        EXPECT_EQ(design.footer.empty(), !role.footer) << role.number;
        // The title opens with the [nian1] placeholder, which the year variable fills.
        EXPECT_TRUE(design.title.at(0).texts.at(0).startsWith(QStringLiteral("[nian1]年度"))) << role.number;
    }
}

TEST(ReportTemplates, AnalysisPrintsAgencyLabelsAsStored)
{
    const ReportTemplate design = *reportTemplateDesign(4);
    ReportRows rows;
    // The label with both kinds of quote checks that agency labels print unchanged rather than
    // escaped.
    for (const QString& label : {QStringLiteral("石家庄\"市'"), QStringLiteral("政府总计")}) {
        QSqlRecord row;
        for (const auto& [name, value] : {std::pair{QStringLiteral("expand4"), QVariant(label)},
                                          std::pair{QStringLiteral("tcomtype"), QVariant(QStringLiteral("公安"))},
                                          std::pair{QStringLiteral("fyhys"), QVariant(4321)}}) {
            // The field takes the value's own type, so 4321 stays an integer.
            QSqlField field(name, value.metaType());
            field.setValue(value);
            row.append(field);
        }
        rows.push_back(row);
    }
    // These four variables fill the period line "统计时段：2010年1月至2010年12月" that is checked below.
    const ReportVariables period{{QStringLiteral("nian1"), QStringLiteral("2010")},
                                 {QStringLiteral("yue1"), QStringLiteral("1")},
                                 {QStringLiteral("nian2"), QStringLiteral("2010")},
                                 {QStringLiteral("yue2"), QStringLiteral("12")}};
    // The layout uses the template's own page layout.
    const ReportLayout layout(ReportDocument{design, period, rows}, design.pageLayout());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("analysis.pdf"));
    ASSERT_TRUE(exportReportPdf(layout, pdf));
    const QString text = casemoor::testing::pdfText(pdf);
    for (const QString& expected : {QStringLiteral("2010年度行政应诉案件统计分析表"),
                                    QStringLiteral("统计时段：2010年1月至2010年12月"), QStringLiteral("单位名称"),
                                    QStringLiteral("石家庄\"市'"), QStringLiteral("政府总计"), QStringLiteral("4321")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
}

// Whoever prints a report sees whose it is, under the period line.
TEST(ReportTemplates, ReportsNameTheReportingAgency)
{
    QTemporaryDir dir;
    // One temporary folder holds a PDF per template, named by its number, so no file overwrites
    // another.
    for (const int number : {1, 2, 3}) {
        const ReportTemplate design = *reportTemplateDesign(number);
        // tbdw is printed after "填报单位："; no rows are needed to show the header.
        const ReportVariables variables{{QStringLiteral("nian1"), QStringLiteral("2010")},
                                        {QStringLiteral("tbdw"), QStringLiteral("河北省石家庄市人民政府法制办公室")}};
        const ReportLayout layout(ReportDocument{design, variables, {}}, design.pageLayout());
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(number));
        ASSERT_TRUE(exportReportPdf(layout, pdf));
        EXPECT_TRUE(
            casemoor::testing::pdfText(pdf).contains(QStringLiteral("填报单位：河北省石家庄市人民政府法制办公室")))
            << number;
    }
}

} // namespace
} // namespace casemoor::reports
