/*
 * Tests GridReport end to end: each test writes the sample template as a ".rmf" file into a
 * temporary directory, loads it, sets variables and rows, and checks the design and variables it
 * holds. A load that fails, or a file that is faulty, leaves the previous design in place.
 * Reloading clears the variables. showReport is checked through the modal preview it opens.
 */
#include "printing/report_grid.h"

#include "printing/report_preview.h"
#include "printing/report_template_text.h"
#include "support/sample_report.h"
#include "testing/pdf_text.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace casemoor {
namespace {

using testing::numberedRows;
using testing::pdfText;
using testing::sampleTemplate;

class GridReportTest : public ::testing::Test {
protected:
    // Writes the text as UTF-8 under the temporary directory and returns the full path; a file
    // that cannot be opened fails the test but still returns the path.
    QString write(const QString& name, const QString& text)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }
    QString writeSample(const QString& name) { return write(name, writeReportTemplate(sampleTemplate())); }

    QTemporaryDir dir_;
    GridReport report_;
};

TEST_F(GridReportTest, AddsTheSuffixWhenTheNameHasNone)
{
    writeSample(QStringLiteral("1.rmf"));
    // The name is given without ".rmf", and the load still finds "1.rmf".
    EXPECT_TRUE(report_.loadFromFile(dir_.filePath(QStringLiteral("1"))));
    EXPECT_EQ(report_.design(), sampleTemplate());
}

TEST_F(GridReportTest, MissingFileKeepsTheDesignHeld)
{
    EXPECT_FALSE(report_.loadFromFile(dir_.filePath(QStringLiteral("none.rmf"))));
    EXPECT_EQ(report_.design(), ReportTemplate{});
    report_.loadFromFile(writeSample(QStringLiteral("1.rmf")));
    report_.setVariable(QStringLiteral("nian1"), QStringLiteral("2010"));
    // "2" resolves to "2.rmf", which does not exist, so the load fails and both the design and the
    // one variable set before it stay.
    EXPECT_FALSE(report_.loadFromFile(dir_.filePath(QStringLiteral("2"))));
    EXPECT_EQ(report_.design(), sampleTemplate());
    EXPECT_EQ(report_.variables().size(), 1u);
}

TEST_F(GridReportTest, FaultyFileIsAnErrorAndKeepsTheDesign)
{
    report_.loadFromFile(writeSample(QStringLiteral("1.rmf")));
    const QString bad = write(QStringLiteral("bad.rmf"), QStringLiteral("casemoor-report version=1\ntitle x=1\n"));
    EXPECT_THROW(report_.loadFromFile(bad), ReportTemplateError);
    EXPECT_EQ(report_.design(), sampleTemplate());
}

TEST_F(GridReportTest, ReloadingForgetsTheVariablesOfTheLastPreview)
{
    const QString path = writeSample(QStringLiteral("1.rmf"));
    report_.loadFromFile(path);
    report_.setVariable(QStringLiteral("dwfzr"), QStringLiteral("甲"));
    // A second setVariable for the same name replaces the value instead of adding an entry.
    report_.setVariable(QStringLiteral("dwfzr"), QStringLiteral("乙"));
    EXPECT_EQ(report_.variables().at(QStringLiteral("dwfzr")), QStringLiteral("乙"));
    report_.loadFromFile(path);
    EXPECT_TRUE(report_.variables().empty());
}

TEST_F(GridReportTest, ShowReportOpensTheModalPreviewOnThePreparedPages)
{
    report_.loadFromFile(writeSample(QStringLiteral("1.rmf")));
    report_.setVariable(QStringLiteral("nian1"), QStringLiteral("2012"));
    report_.setRows(numberedRows(45));
    const QString pdf = dir_.filePath(QStringLiteral("shown.pdf"));
    int pages = 0;
    // showReport blocks in the preview's modal loop, so this check is queued to run inside that
    // loop. It reads the page count, exports the pages shown and rejects the dialog so that
    // showReport returns.
    QTimer::singleShot(0, [&] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        pages = preview->layout().pageCount();
        EXPECT_TRUE(preview->exportPdf(pdf));
        preview->reject();
    });
    report_.showReport();
    // 45 rows split as 26 + 19 on A4 portrait, as the layout tests trace.
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("2012年样本统计报表")));
}

} // namespace
} // namespace casemoor
