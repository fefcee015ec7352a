// A full name at the budget of 71 characters, and a longer one stored before
// the limits, save every file they name: the upward report, the report
// workbook and the PDF at their proposed names, and the analysis workbook.
#include "base/file_name_check.h"
#include "base/typed_text.h"
#include "database/database.h"
#include "exchange/upward_report_export.h"
#include "printing/report_preview.h"
#include "reports/analysis_workbook.h"
#include "reports/report_output_window.h"
#include "spreadsheet/workbook_reader.h"
#include "support/exchange_fixture.h"
#include "upward/upward_report_workbook.h"
#include "widgets/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

class LongFullNameFilesTest : public ExchangeFixture {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // The report workbook at the name the save dialog proposes.
    void saveReportWorkbookAtItsProposedName(const ReportKind& kind, const QString& name)
    {
        const QString proposed = proposedReportFileName(kind, u"2010"_s, name);
        script_.answerSaveAs(path(proposed));
        ASSERT_TRUE(saveReportWorkbook(kind, {u"2010"_s, name, EntryAgencyKind::Own}));
        EXPECT_EQ(readUpwardReportHeader(readWorkbook(path(proposed))).username, name);
    }

    // The preview's PDF at the name its export proposes.
    void exportPdfAtItsProposedName(const ReportKind& kind, const QString& name)
    {
        const QString pdf = QFileInfo(proposedReportFileName(kind, u"2010"_s, name)).completeBaseName() + u".pdf"_s;
        script_.clear();
        script_.answerSaveAs(path(pdf));
        ReportOutputWindow window(kind, [&] { return OutputSource{u"2010"_s, name, EntryAgencyKind::Own}; });
        QTimer::singleShot(0, [] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            if (!preview)
                return;
            for (QAction* action : preview->findChildren<QAction*>())
                if (action->text() == u"导出PDF"_s)
                    action->trigger();
            preview->reject();
        });
        window.btn2Click();
        ASSERT_FALSE(script_.shown().empty());
        EXPECT_TRUE(script_.shown().front().text.endsWith(pdf));
        EXPECT_EQ(script_.lastText(), u"文件已保存：\n"_s + QDir::toNativeSeparators(path(pdf)));
        EXPECT_GT(QFileInfo(path(pdf)).size(), 0);
    }

    dialogs::ScriptedDialogs script_;
    QTemporaryDir dir_;
};

TEST_F(LongFullNameFilesTest, EveryFileTheNameNamesIsSaved)
{
    const QString budget = QString(kFullNameBudget, QChar(0x5C40));
    const QString longer = QString(90, QChar(0x5C40)); // stored before the limits
    for (const QString& name : {budget, longer}) {
        SCOPED_TRACE(name.size());
        db::run(u"update userright set username = ?"_s, {name});
        for (const ReportKind* kind : allReportKinds()) {
            const auto upward = exportUpwardReport(*kind, u"2010"_s, dir_.path(), QDate(2011, 1, 7));
            ASSERT_TRUE(upward);
            const QString fileName = QFileInfo(*upward).fileName();
            EXPECT_LE(fileName.toUtf8().size(), kMaxFileNameBytes);
            EXPECT_TRUE(fileName.startsWith(u"2010年"_s + name.left(60)));
            EXPECT_TRUE(fileName.endsWith(kind->title + u".xlsx"_s));
            // The name is whole up to the budget; the import reads it from the header.
            EXPECT_EQ(fileName.contains(name), name.size() <= kFullNameBudget);
            EXPECT_EQ(readUpwardReportHeader(readWorkbook(*upward)).username, name);

            saveReportWorkbookAtItsProposedName(*kind, name);
            exportPdfAtItsProposedName(*kind, name);

            Workbook analysis = newAnalysisWorkbook(*kind);
            writeAnalysisWorkbook(analysis, *kind, u"2010"_s, {});
            const QString analysisName = analysisWorkbookFileName(*kind, {u"2010"_s, u"政府"_s}, u"合计"_s);
            analysis.saveAs(path(analysisName));
            EXPECT_TRUE(QFileInfo::exists(path(analysisName)));
        }
    }
    // Nothing is left beside the files: the short names written first were renamed.
    for (const QString& file : QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_FALSE(file.startsWith(u'.')) << file.toStdString();
}

} // namespace
