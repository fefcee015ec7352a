// The analysis dialog and windows and the participation lists, offscreen.
#include "database/database.h"
#include "model/category_list.h"
#include "reports/analysis_dialog.h"
#include "reports/analysis_window.h"
#include "reports/participation_window.h"
#include "reports/ruled_header.h"
#include "support/grid_cells.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"
#include "widgets/dialogs.h"
#include "widgets/modal_window.h"

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;

namespace {

class AnalysisWindowTest : public ReportFixture {
protected:
    AnalysisWindowTest()
    {
        // Three agencies of two types. One government agency has both a total row and a 公安 row,
        // the other has only a 公安 row, and the department agency has only a total row.
        addFinished(u"市政府甲"_s, u"政府"_s, u"合计"_s, 2);
        addFinished(u"市政府甲"_s, u"政府"_s, u"公安"_s, 2);
        addFinished(u"市政府乙"_s, u"政府"_s, u"公安"_s, 5);
        addFinished(u"公安局"_s, u"部门"_s, u"合计"_s, 7);
    }

    static void addFinished(const QString& name, const QString& type, const QString& category, int sqjz)
    {
        finishedRow(litigationKind(), name, type, category).value(u"sqjz"_s, sqjz).insert();
    }

    // A finished 2010 row of one agency, labelled with its name.
    static casemoor::testing::ReportRow finishedRow(const ReportKind& kind, const QString& name, const QString& type,
                                                    const QString& category)
    {
        // The label is the agency's name, so the grid's expand4 column shows which agency each row
        // is for.
        return casemoor::testing::ReportRow(kind, name, category).agencyType(type).label(name);
    }

    static QStringList gridLabels(const AnalysisWindow& w)
    {
        QStringList labels;
        for (int r = 0; r < w.gridRows().rowCount(); ++r)
            labels << w.gridRows().text(r, u"expand4"_s);
        return labels;
    }

    dialogs::ScriptedDialogs script;
};

TEST_F(AnalysisWindowTest, OneTypeBuildsTotalsAndShowsTheTotalCategory)
{
    // With one type given, opening the window writes 45 rows under that type's name. It shows the
    // total category: only the agency that has a total row, followed by the type total. No dialog
    // is shown.
    AnalysisWindow w(litigationKind(), {u"2010"_s, u"政府"_s});
    EXPECT_EQ(w.objectName(), u"Form19"_s);
    EXPECT_EQ(w.windowTitle(), u"数据分析行政应诉案件信息"_s);
    EXPECT_EQ(w.Label151->text(), u"2010年度行政应诉案件统计报表(政府)"_s);
    EXPECT_EQ(w.Label153->text(), u"当前显示：合计"_s);
    EXPECT_EQ(gridLabels(w), (QStringList{u"市政府甲"_s, u"政府总计"_s}));
    EXPECT_EQ(rows(litigationKind(), u"政府"_s).size(), 45u);
    EXPECT_TRUE(script.shown().empty());
}

TEST_F(AnalysisWindowTest, PanelClickShowsThatCategory)
{
    AnalysisWindow w(litigationKind(), {u"2010"_s, u"政府"_s});
    ASSERT_EQ(w.categoryPanels.size(), 45u);
    EXPECT_EQ(w.categoryPanels.back()->objectName(), u"pnl47"_s);
    EXPECT_EQ(w.categoryPanels.front()->objectName(), u"pnl2"_s);
    EXPECT_TRUE(w.edt2->text().isEmpty());
    // A panel click shows that category: both government agencies, then a type total of 2 + 5 = 7.
    w.pnl2Click(w.panel(u"公安"_s));
    EXPECT_EQ(w.edt2->text(), u"公安"_s);
    EXPECT_EQ(w.Label153->text(), u"当前显示：公安"_s);
    EXPECT_EQ(gridLabels(w), (QStringList{u"市政府甲"_s, u"市政府乙"_s, u"政府总计"_s}));
    EXPECT_EQ(w.gridRows().text(2, u"sqjz"_s), u"7"_s);
}

TEST_F(AnalysisWindowTest, BothTypesWritesNothingAndEndsWithTheSummary)
{
    // Without a type, nothing is written and each agency's total row is listed. A summary row,
    // once present, comes last.
    AnalysisWindow before(litigationKind(), {u"2010"_s, std::nullopt});
    EXPECT_EQ(before.Label151->text(), u"2010年度行政应诉案件统计报表(政府、部门)"_s);
    EXPECT_EQ(gridLabels(before), (QStringList{u"公安局"_s, u"市政府甲"_s}));
    EXPECT_TRUE(rows(litigationKind(), u"政府"_s).empty());

    casemoor::testing::ReportRow(litigationKind(), u"汇总"_s, u"合计"_s).summary().insert();
    AnalysisWindow after(litigationKind(), {u"2010"_s, std::nullopt});
    EXPECT_EQ(gridLabels(after).last(), u"汇总数据"_s);
}

TEST_F(AnalysisWindowTest, DialogHoldsTypeAndYear)
{
    // The dialog opens with no type chosen and the year 2010. rb1 and rb2 pick the type while rb3
    // stays checked, so rb3 belongs to another group.
    TForm17 dialog;
    EXPECT_FALSE(dialog.analysisScope().agencyType);
    EXPECT_EQ(dialog.analysisScope().year, u"2010"_s);
    dialog.rb2->setChecked(true);
    EXPECT_EQ(dialog.analysisScope().agencyType, u"部门"_s);
    dialog.rb1->setChecked(true);
    EXPECT_EQ(dialog.analysisScope().agencyType, u"政府"_s);
    EXPECT_TRUE(dialog.rb3->isChecked());

    dialog.cbb3->setCurrentText(QString());
    dialog.btn1Click();
    EXPECT_EQ(script.lastText(), u"必填项必须选择！"_s);
}

TEST_F(AnalysisWindowTest, TwinWindowsReadTheDialog)
{
    TForm17 dialog;
    dialog.rb1->setChecked(true);
    dialog.cbb3->setCurrentText(u"2010"_s);
    TForm17* previous = Form17;
    // TForm18 reads the dialog through the global Form17 while it is being built, so Form17 points
    // at the local dialog only for the construction and is restored at once.
    Form17 = &dialog;
    TForm18 reconsideration;
    Form17 = previous;
    EXPECT_EQ(reconsideration.objectName(), u"Form18"_s);
    EXPECT_EQ(reconsideration.Label151->text(), u"2010年度行政复议案件统计报表(政府)"_s);
    // Building the window writes the 45 reconsideration total rows of the chosen type.
    EXPECT_EQ(rows(reconsiderationKind(), u"政府"_s).size(), 45u);
}

// Every value shows in full under its header cell, also after a category
// click has reset the grid; the amount needs a wider column than a count.
TEST_F(AnalysisWindowTest, GridShowsLargeValuesInFullUnderTheirHeaderCells)
{
    finishedRow(reconsiderationKind(), u"市政府甲"_s, u"政府"_s, u"公安"_s)
        .values({{u"sqjz"_s, 9999}, {u"pcse"_s, 150000.5}})
        .insert();
    finishedRow(litigationKind(), u"市政府丙"_s, u"政府"_s, u"公安"_s).value(u"sqjz"_s, 9999).insert();
    for (const ReportKind* kind : {&reconsiderationKind(), &litigationKind()}) {
        AnalysisWindow w(*kind, {u"2010"_s, std::nullopt});
        w.pnl2Click(w.panel(u"公安"_s));
        const auto* header = w.findChild<RuledHeader*>();
        ASSERT_NE(header, nullptr);
        for (int i = 0; i < kind->valueCount(); ++i) {
            const ValueColumn& c = kind->columns[static_cast<std::size_t>(i)];
            // Grid column 0 holds the labels, so value column i sits at grid column i + 1. It must
            // be exactly as wide as header column i, and every cell in it, 9999 and 150000.5
            // included, must fit.
            EXPECT_EQ(w.dbgrd1->columnWidth(i + 1), header->columnWidth(i)) << c.name.toStdString();
            for (int r = 0; r < w.gridRows().rowCount(); ++r)
                EXPECT_LE(neededWidth(*w.dbgrd1, r, i + 1), w.dbgrd1->columnWidth(i + 1)) << c.name.toStdString();
        }
    }
}

class ParticipationTest : public ReportFixture {
protected:
    static void receive(const QString& name, const QString& type, const QString& kindText)
    {
        // Inserts a 2010 registration of an agency for the kind named by kindText.
        db::run(u"insert into lowerapper (username, usertype, appeartime, reporttype) "
                u"values (?,?,?,?)"_s,
                {name, type, u"2010"_s, kindText});
    }

    static QStringList items(const QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

TEST_F(ParticipationTest, NothingRegisteredListsEverySubordinateAsMissing)
{
    // With nothing registered, listbox1 stays empty and listbox2 lists every subordinate agency of
    // the fixture.
    ParticipationWindow w(reconsiderationKind(), u"2010"_s);
    EXPECT_EQ(w.objectName(), u"Form25"_s);
    EXPECT_EQ(w.Label1->text(), u"行政复议案件参加汇总机关情况"_s);
    EXPECT_EQ(w.listbox1->count(), 0);
    EXPECT_EQ(items(w.listbox2), (QStringList{u"河北省石家庄市公安局"_s, u"河北省保定市法制局"_s}));
}

TEST_F(ParticipationTest, RegisteredAgenciesOfTheKindTakePart)
{
    receive(u"河北省石家庄市公安局"_s, u"部门"_s, u"应诉"_s);
    receive(u"已删除的机关"_s, u"政府"_s, u"应诉"_s);
    receive(u"河北省保定市法制局"_s, u"政府"_s, u"复议"_s);
    // Registrations of the window's kind fill listbox1, even for a name that is not a subordinate.
    // A registration for the other kind leaves that agency in listbox2.
    ParticipationWindow w(litigationKind(), u"2010"_s);
    EXPECT_EQ(w.windowTitle(), u"行政应诉案件参加汇总机关情况"_s);
    EXPECT_EQ(items(w.listbox1), (QStringList{u"河北省石家庄市公安局"_s, u"已删除的机关"_s}));
    EXPECT_EQ(items(w.listbox2), QStringList{u"河北省保定市法制局"_s});
}

TEST_F(AnalysisWindowTest, AYearThatIsNoYearOpensNothingAndBuildsNothing)
{
    TForm17 dialog;
    dialog.rb1->setChecked(true);
    dialog.cbb3->setCurrentText(u"abc"_s);
    // btn1->click goes through the handler, so the year error shows as an Error dialog. No
    // reconsideration window opens, and no rows with expand2='1' are written.
    dialog.btn1->click();
    EXPECT_EQ(script.lastText(), u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s);
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
    EXPECT_EQ(Form18, nullptr);
    EXPECT_EQ(db::selectValue(u"select count(*) from reconsidertable where expand2='1'"_s).toInt(), 0);
}

} // namespace
