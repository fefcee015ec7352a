/*
 * Tests the main window `TForm1` against a scratch database filled through small insert helpers,
 * with dialogs scripted. The window is built only after its rows are in place, because building it
 * fills both tabs. Later changes reach the lists only through FormCreate or a change notice. The
 * tests cover which subordinates each tab lists as reported or not reported and in what order, how
 * a typed year is read, column room, deleting a report, the print preview captured as PDF text,
 * the exit question and the status line.
 */
#include "shell/main_window.h"

#include "database/database.h"
#include "model/category_list.h"
#include "printing/report_preview.h"
#include "testing/fitted_list.h"
#include "testing/pdf_text.h"
#include "testing/report_row.h"
#include "testing/scratch_database.h"
#include "widgets/change_notice.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QStatusTipEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

using namespace casemoor;
using casemoor::testing::expectFittedList;
using casemoor::testing::showsWhole;

namespace {

// Values of `reporttype` in `lowerapper`; the reconsideration tab lists receipts of the first, the
// litigation tab those of the second.
const QString kFy = QStringLiteral("复议");
const QString kYs = QStringLiteral("应诉");

// Builds a parameterised insert from the map and binds the values by position. Because std::map
// orders by key, columns are listed alphabetically, and names and values stay paired.
void insert(const QString& table, const std::map<QString, QVariant>& values)
{
    QStringList names;
    QStringList marks;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        names << name;
        marks << QStringLiteral("?");
        bound << value;
    }
    db::run(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u','), marks.join(u',')), bound);
}

// A QVariant of type int that holds no value, used wherever a test needs SQL NULL in a column,
// such as a missing `expand3` code.
QVariant null()
{
    return QVariant(QMetaType::fromType<int>());
}

void addSubordinate(const QString& name, const QString& type, const QVariant& code)
{
    insert(QStringLiteral("lowers"), {{QStringLiteral("username"), name},
                                      {QStringLiteral("usertype"), type},
                                      {QStringLiteral("expand3"), code},
                                      {QStringLiteral("phone"), QStringLiteral("0311-1")}});
}

// Inserts one receipt into `lowerapper`, the row that makes the subordinate count as having
// delivered `kind` for `year`. The default fill time "2011-1-7" is what the list and the preview
// are expected to show unchanged.
void addReceipt(const QString& name, const QString& type, const QVariant& code, const QString& year,
                const QString& kind, const QString& head = QStringLiteral("张三"))
{
    insert(QStringLiteral("lowerapper"), {{QStringLiteral("username"), name},
                                          {QStringLiteral("usertype"), type},
                                          {QStringLiteral("expand3"), code},
                                          {QStringLiteral("appeartime"), year},
                                          {QStringLiteral("reporttype"), kind},
                                          {QStringLiteral("unitspeople"), head},
                                          {QStringLiteral("fillpeople"), QStringLiteral(" 李四 ")},
                                          {QStringLiteral("phone"), QStringLiteral("0311-86000000")},
                                          {QStringLiteral("filltime"), QStringLiteral("2011-1-7")}});
}

// A finished row of the category at `category` in the category list.
casemoor::testing::ReportRow reportRow(const QString& table, const QString& name, const QString& year, int category)
{
    return casemoor::testing::ReportRow(table, name, category).year(year);
}

int count(const QString& sql, const QVariantList& values = {})
{
    return db::selectValue(sql, values).toInt();
}

// Reads the `username` column row by row, so comparing two results checks both membership and
// order.
QStringList names(const RecordListModel* list)
{
    QStringList out;
    for (int row = 0; row < list->rowCount(); ++row)
        out << list->text(row, QStringLiteral("username"));
    return out;
}

class MainWindowTest : public ::testing::Test {
protected:
    // Call open() only after inserting rows, since the constructor runs the first refresh.
    void open() { window_ = std::make_unique<TForm1>(); }

    ScratchDatabase scratch_;
    dialogs::ScriptedDialogs dialogs_;
    std::unique_ptr<TForm1> window_;
};

// Departments before governments, then by code with NULL first; the codes
// order as numbers (9 before 10 before 999999).
class MainWindowLists : public MainWindowTest {
protected:
    // Six subordinates, four reconsideration receipts and one litigation receipt. For 2010 the
    // reconsideration tab reports three names, the other three are missing, and one receipt is for
    // 2011. The litigation tab has one 2010 receipt, so five are missing.
    void SetUp() override
    {
        addSubordinate(QStringLiteral("政府甲"), QStringLiteral("政府"), null());
        addSubordinate(QStringLiteral("部门十"), QStringLiteral("部门"), 10);
        addSubordinate(QStringLiteral("部门空"), QStringLiteral("部门"), null());
        addSubordinate(QStringLiteral("政府九"), QStringLiteral("政府"), 9);
        addSubordinate(QStringLiteral("部门部委"), QStringLiteral("部门"), 999999);
        addSubordinate(QStringLiteral("部门九"), QStringLiteral("部门"), 9);
        addReceipt(QStringLiteral("政府九"), QStringLiteral("政府"), 9, QStringLiteral("2010"), kFy);
        addReceipt(QStringLiteral("部门部委"), QStringLiteral("部门"), 999999, QStringLiteral("2010"), kFy);
        addReceipt(QStringLiteral("部门空"), QStringLiteral("部门"), null(), QStringLiteral("2010"), kFy);
        addReceipt(QStringLiteral("部门十"), QStringLiteral("部门"), 10, QStringLiteral("2011"), kFy);
        addReceipt(QStringLiteral("政府甲"), QStringLiteral("政府"), null(), QStringLiteral("2010"), kYs);
        open();
    }
};

TEST_F(MainWindowLists, ShowBothKindsOf2010WhenCreated)
{
    EXPECT_EQ(window_->cbb1->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(window_->cbb2->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(window_->pgc1->currentWidget(), window_->ts1);
    // Departments come first: the NULL code sorts before 999999, then the government with code 9.
    // The missing list runs 9, 10, then the government with no code.
    EXPECT_EQ(names(window_->qry1),
              (QStringList{QStringLiteral("部门空"), QStringLiteral("部门部委"), QStringLiteral("政府九")}));
    EXPECT_EQ(names(window_->qry3),
              (QStringList{QStringLiteral("部门九"), QStringLiteral("部门十"), QStringLiteral("政府甲")}));
    EXPECT_EQ(names(window_->qry2), QStringList{QStringLiteral("政府甲")});
    EXPECT_EQ(names(window_->qry4),
              (QStringList{QStringLiteral("部门空"), QStringLiteral("部门九"), QStringLiteral("部门十"),
                           QStringLiteral("部门部委"), QStringLiteral("政府九")}));
    EXPECT_EQ(window_->qry1->text(0, QStringLiteral("filltime")), QStringLiteral("2011-1-7"));
    // The first reported row is current right after creation, so the show and delete buttons work
    // without a click.
    EXPECT_EQ(window_->dbgrd1->currentIndex().row(), 0);
    EXPECT_TRUE(dialogs_.shown().empty());
}

TEST_F(MainWindowLists, FollowTheChosenYearOfEachTab)
{
    window_->cbb1->setEditText(QStringLiteral("2011"));
    EXPECT_EQ(names(window_->qry1), QStringList{QStringLiteral("部门十")});
    // Six subordinates minus the one that reported in 2011 leaves five.
    EXPECT_EQ(names(window_->qry3).size(), 5);
    EXPECT_FALSE(names(window_->qry3).contains(QStringLiteral("部门十")));
    EXPECT_EQ(names(window_->qry2), QStringList{QStringLiteral("政府甲")}); // the other tab stays

    window_->cbb2->setEditText(QStringLiteral("2011"));
    EXPECT_TRUE(window_->qry2->isEmpty());
    EXPECT_EQ(window_->qry4->rowCount(), 6); // nobody reported: every subordinate

    // Surrounding blanks are trimmed, so " 2010 " selects the same three receipts as "2010".
    window_->cbb1->setEditText(QStringLiteral(" 2010 ")); // trimmed, as every window reads a year
    EXPECT_EQ(window_->qry1->rowCount(), 3);
    EXPECT_TRUE(dialogs_.shown().empty());

    window_->FormCreate(); // every refresh returns both tabs to 2010
    EXPECT_EQ(window_->cbb1->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(window_->cbb2->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(names(window_->qry2), QStringList{QStringLiteral("政府甲")});
}

// Other windows announce their changes; the lists follow them.
TEST_F(MainWindowLists, ChangeNoticeRefreshesBothTabs)
{
    window_->cbb1->setEditText(QStringLiteral("2011"));
    addReceipt(QStringLiteral("部门九"), QStringLiteral("部门"), 9, QStringLiteral("2010"), kYs);
    // The window's change listener calls FormCreate, which also resets the reconsideration combo
    // to 2010 and picks up the new litigation receipt.
    announceChange();
    EXPECT_EQ(window_->cbb1->currentText(), QStringLiteral("2010"));
    EXPECT_EQ(window_->qry1->rowCount(), 3);
    EXPECT_EQ(names(window_->qry2), (QStringList{QStringLiteral("部门九"), QStringLiteral("政府甲")}));
    window_.reset();
    // The listener goes away with the window, so this notice must reach nothing.
    announceChange(); // nobody listens any more
}

TEST_F(MainWindowLists, YearThatIsNoNumberEmptiesBothListsOfTheTab)
{
    // A letter l in place of a one, an inner blank and full-width digits are all refused as years.
    for (const QString& text : {QStringLiteral("20l0"), QStringLiteral("20 10"), QStringLiteral("２０１０")}) {
        dialogs_.clear();
        window_->cbb2->setEditText(text);
        EXPECT_TRUE(window_->qry2->isEmpty());
        EXPECT_TRUE(window_->qry4->isEmpty());
        // Exactly one error names the rejected text, and both lists of that tab are emptied rather
        // than left showing the old year.
        ASSERT_EQ(dialogs_.shown().size(), 1u);
        EXPECT_EQ(dialogs_.shown()[0].kind, dialogs::Kind::Error);
        EXPECT_TRUE(dialogs_.lastText().contains(text));
        EXPECT_EQ(window_->qry1->rowCount(), 3); // the other tab is untouched
        window_->cbb2->setEditText(QStringLiteral("2010"));
        EXPECT_EQ(window_->qry2->rowCount(), 1);
        EXPECT_EQ(window_->qry4->rowCount(), 5);
    }
}

// Typing a year digit by digit tells nothing: each number typed on the way
// is a year whose lists are shown, none reported there; blanks or a sign
// alone show nothing.
TEST_F(MainWindowLists, YearStillBeingTypedShowsItsListsWithoutAWord)
{
    // The count of subordinates is the expected size of the not-reported list for any year in
    // which nobody reported.
    const int subordinates = db::selectValue(QStringLiteral("select count(*) from lowers")).toInt();
    const struct {
        QString text;
        int notReported;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("+"), 0},
        {QStringLiteral("2"), subordinates},
        {QStringLiteral("20"), subordinates},
        {QStringLiteral("201"), subordinates},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        window_->cbb1->setEditText(c.text);
        EXPECT_TRUE(window_->qry1->isEmpty());
        EXPECT_EQ(window_->qry3->rowCount(), c.notReported);
    }
    EXPECT_TRUE(dialogs_.shown().empty());
    window_->cbb1->setEditText(QStringLiteral("2010"));
    EXPECT_EQ(window_->qry1->rowCount(), 3);
}

TEST_F(MainWindowLists, ReceiptWithoutNameDoesNotEmptyTheNotReportedList)
{
    // A receipt with no username, type or code. In SQL, a NOT IN over a list that holds NULL is
    // never true, yet the not-reported list must keep its three rows while the reported list grows
    // to four.
    insert(QStringLiteral("lowerapper"),
           {{QStringLiteral("appeartime"), QStringLiteral("2010")}, {QStringLiteral("reporttype"), kFy}});
    window_->FormCreate();
    EXPECT_EQ(window_->qry1->rowCount(), 4);
    EXPECT_EQ(window_->qry3->rowCount(), 3);
}

TEST_F(MainWindowLists, AreReadOnly)
{
    // Read-only both in the view, which has no edit triggers, and in the model, whose flags carry
    // no ItemIsEditable.
    for (QTableView* grid : {window_->dbgrd1, window_->dbgrd2, window_->dbgrd3, window_->dbgrd4}) {
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
        EXPECT_FALSE(grid->model()->flags(grid->model()->index(0, 0)).testFlag(Qt::ItemIsEditable));
    }
}

// A 45-character name shows whole from the smallest screen's width on, and
// no column of either tab is cut while another has room to spare.
TEST_F(MainWindowTest, ListsGiveTheirRoomToTheNames)
{
    // A name of 45 copies of a single character.
    const QString longName = QString(45, QChar(0x653F));
    const QString shortName = QStringLiteral("部门九");
    for (const QString& name : {longName, shortName}) {
        // The suffix makes the subordinate's name differ from the receipts' names, so it appears
        // only in the not-reported lists, alongside the reported name.
        addSubordinate(name + QStringLiteral("未报"), QStringLiteral("政府"), 1);
        addReceipt(name, QStringLiteral("部门"), 2, QStringLiteral("2010"), kFy);
        addReceipt(name, QStringLiteral("部门"), 2, QStringLiteral("2010"), kYs);
    }
    open();
    for (const int width : {820, 1020, 1280}) {
        for (QWidget* tab : {window_->ts1, window_->ts2}) {
            SCOPED_TRACE(std::to_string(width) + (tab == window_->ts1 ? " reconsideration" : " litigation"));
            window_->pgc1->setCurrentWidget(tab);
            // 688 is the main window's designed height. The three widths run from below the 1024
            // screen to a wider one.
            window_->resize(width, 688);
            window_->show();
            QApplication::processEvents();
            QTableView* reported = tab == window_->ts1 ? window_->dbgrd1 : window_->dbgrd2;
            QTableView* missing = tab == window_->ts1 ? window_->dbgrd4 : window_->dbgrd3;
            for (QTableView* grid : {reported, missing})
                expectFittedList(*grid);
            // At 820 only the fair sharing of room is checked; whole names are expected from 1020
            // on.
            if (width >= 1020) {
                EXPECT_TRUE(showsWhole(*reported, 0, longName));
                EXPECT_TRUE(showsWhole(*missing, 0, longName + QStringLiteral("未报")));
            }
        }
    }
}

class MainWindowDelete : public MainWindowTest {
protected:
    // Double and single quotes in the agency name make the deletion fail if a name were pasted
    // into SQL unquoted.
    const QString agency_ = QStringLiteral("河北省\"某'局");
    const QString other_ = QStringLiteral("河北省某厅");
    const QString fy_ = QStringLiteral("reconsidertable");
    const QString ys_ = QStringLiteral("telltable");

    void SetUp() override
    {
        addSubordinate(agency_, QStringLiteral("部门"), 3);
        addSubordinate(other_, QStringLiteral("部门"), 4);
        // Three finished reconsideration rows for 2012, plus one saved-only row. Rows for another
        // year, another agency and the other kind must all survive the delete.
        for (int c : {1, 2, 45})
            reportRow(fy_, agency_, QStringLiteral("2012"), c).insert();
        reportRow(fy_, agency_, QStringLiteral("2012"), 3).savedOnly().insert(); // not generated
        reportRow(fy_, agency_, QStringLiteral("2011"), 1).insert();
        reportRow(fy_, other_, QStringLiteral("2012"), 1).insert();
        reportRow(ys_, agency_, QStringLiteral("2012"), 1).insert();
        addReceipt(agency_, QStringLiteral("部门"), 3, QStringLiteral("2012"), kFy);
        addReceipt(other_, QStringLiteral("部门"), 4, QStringLiteral("2012"), kFy);
        addReceipt(agency_, QStringLiteral("部门"), 3, QStringLiteral("2012"), kYs);
        open();
        window_->cbb1->setEditText(QStringLiteral("2012"));
        // Makes the agency's receipt current by its position in the list rather than by assuming
        // it is first.
        window_->dbgrd1->setCurrentIndex(window_->qry1->index(names(window_->qry1).indexOf(agency_), 0));
    }
    int rows(const QString& table, const QString& name, const QString& year)
    {
        return count(QStringLiteral("select count(*) from %1 where username=? and reporttime=?").arg(table),
                     {name, year});
    }
    int receipts() { return count(QStringLiteral("select count(*) from lowerapper")); }
};

// Deleting asks once. It removes the agency's finished rows for the year from that kind's table
// and its receipt of that kind, then refreshes, which returns the combo to 2010.
TEST_F(MainWindowDelete, RemovesOnlyTheFinishedRowsAndTheReceiptOfTheCurrentReport)
{
    dialogs_.answer(true);
    window_->btnscfyClick();
    ASSERT_EQ(dialogs_.shown().size(), 1u);
    EXPECT_EQ(dialogs_.shown()[0].kind, dialogs::Kind::Confirmation);
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("您确认要删除当前机关的报表信息吗？"));
    EXPECT_EQ(rows(fy_, agency_, QStringLiteral("2012")), 1); // the saved entry row stays
    // The one surviving 2012 row is the saved-only one, whose `expand7` is NULL.
    EXPECT_EQ(count(QStringLiteral("select count(*) from reconsidertable where username=? and reporttime=? "
                                   "and expand7 is null"),
                    {agency_, QStringLiteral("2012")}),
              1);
    EXPECT_EQ(rows(fy_, agency_, QStringLiteral("2011")), 1);
    EXPECT_EQ(rows(fy_, other_, QStringLiteral("2012")), 1);
    EXPECT_EQ(rows(ys_, agency_, QStringLiteral("2012")), 1);
    // Three receipts minus the deleted one leaves two.
    EXPECT_EQ(receipts(), 2);
    EXPECT_EQ(
        count(QStringLiteral("select count(*) from lowerapper where username=? and reporttype=?"), {agency_, kFy}), 0);
    EXPECT_EQ(window_->cbb1->currentText(), QStringLiteral("2010")); // refreshed
}

TEST_F(MainWindowDelete, AnswerNoKeepsEverything)
{
    dialogs_.answer(false);
    window_->btnscfyClick();
    EXPECT_EQ(rows(fy_, agency_, QStringLiteral("2012")), 4);
    EXPECT_EQ(receipts(), 3);
    // Declining does not refresh, so the chosen year stays.
    EXPECT_EQ(window_->cbb1->currentText(), QStringLiteral("2012"));
}

TEST_F(MainWindowDelete, WithoutCurrentRowNothingIsAsked)
{
    // No receipt exists for 2030, so the litigation list has no current row and deletion returns
    // before asking.
    window_->cbb2->setEditText(QStringLiteral("2030"));
    window_->btnsc2Click();
    EXPECT_TRUE(dialogs_.shown().empty());
    EXPECT_EQ(receipts(), 3);
}

// Runs the show handler and captures its preview as PDF text.
class MainWindowShow : public MainWindowTest {
protected:
    // The show handler opens the preview modally and blocks. A zero-delay timer therefore runs
    // inside that modal loop: it exports the active preview to PDF, extracts the text and rejects
    // the dialog, which lets the handler return.
    QString previewText(void (TForm1::*show)())
    {
        QString text;
        QTimer::singleShot(0, [&] {
            auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
            ASSERT_NE(preview, nullptr);
            const QString pdf = dir_.filePath(QStringLiteral("preview.pdf"));
            EXPECT_TRUE(preview->exportPdf(pdf));
            text = casemoor::testing::pdfText(pdf);
            preview->reject();
        });
        (window_.get()->*show)();
        return text;
    }
    // One row for each category in the list, with 8765 in the first category and zero elsewhere,
    // so "8765" appearing in the text proves the rows were printed.
    void addFullReport(const QString& table, const QString& name, const QString& year, const QString& valueColumn)
    {
        for (int c = 1; c <= reports::kCategoryListSize; ++c)
            reportRow(table, name, year, c).value(valueColumn, c == 1 ? 8765 : 0).insert();
    }

    QTemporaryDir dir_;
};

TEST_F(MainWindowShow, PreviewPrintsTheWholeReportAndAllEightVariables)
{
    const QString agency = QStringLiteral("河北省\"某'局");
    const QString table = QStringLiteral("reconsidertable");
    addFullReport(table, agency, QStringLiteral("2010"), QStringLiteral("sqjz"));
    // A saved-only row and a row of another agency for the same year carry values that must not
    // appear in the preview.
    reportRow(table, agency, QStringLiteral("2010"), 1).savedOnly().value(QStringLiteral("sqjz"), 5555).insert();
    reportRow(table, QStringLiteral("别的局"), QStringLiteral("2010"), 1).value(QStringLiteral("sqjz"), 4444).insert();
    // The unit head has quotes and surrounding blanks; the preview is expected to print the quotes
    // as they are.
    addReceipt(agency, QStringLiteral("部门"), 3, QStringLiteral("2010"), kFy, QStringLiteral(" 王\"五' "));
    open();

    const QString text = previewText(&TForm1::btn10Click);
    for (const QString& category : reports::categoryList())
        EXPECT_TRUE(text.contains(category)) << category.toStdString();
    for (const QString& expected :
         {QStringLiteral("2010年度行政复议案件统计报表"), QStringLiteral("统计时段：2010年1月至2010年12月"),
          QStringLiteral("单位负责人： 王\"五'"), QStringLiteral("填表人： 李四"),
          QStringLiteral("联系电话：0311-86000000"), QStringLiteral("填报日期：2011-1-7"), QStringLiteral("8765"),
          QStringLiteral("被申请人")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("5555"))); // not part of the finished report
    EXPECT_FALSE(text.contains(QStringLiteral("4444"))); // another agency
}

TEST_F(MainWindowShow, LitigationUsesItsOwnTemplateAndTable)
{
    const QString agency = QStringLiteral("石家庄市人民政府");
    addFullReport(QStringLiteral("telltable"), agency, QStringLiteral("2011"), QStringLiteral("fyhys"));
    addReceipt(agency, QStringLiteral("政府"), 1, QStringLiteral("2011"), kYs);
    open();
    // Litigation receipts are read from the second tab's year, so it must be switched to 2011
    // before btn9Click.
    window_->cbb2->setEditText(QStringLiteral("2011"));

    const QString text = previewText(&TForm1::btn9Click);
    EXPECT_TRUE(text.contains(QStringLiteral("2011年度行政应诉案件统计报表")));
    EXPECT_TRUE(text.contains(QStringLiteral("本期发生")));
    EXPECT_TRUE(text.contains(QStringLiteral("8765")));
    EXPECT_TRUE(text.contains(QStringLiteral("合计")));
}

TEST_F(MainWindowShow, EmptyListPreviewsTheTemplateWithoutRows)
{
    open();
    // With no receipts there is no current row, yet the preview still opens with the template's
    // title and no data rows.
    const QString text = previewText(&TForm1::btn10Click);
    EXPECT_TRUE(text.contains(QStringLiteral("行政复议案件统计报表")));
    EXPECT_FALSE(text.contains(QStringLiteral("公安")));
}

TEST_F(MainWindowTest, ExitQuestionAnsweredNoKeepsTheWindow)
{
    open();
    window_->show();
    dialogs_.answer(false);
    window_->N41Click();
    EXPECT_EQ(dialogs_.lastText(), QStringLiteral("您确认退出本系统吗？"));
    dialogs_.answer(false);
    // A declined menu exit leaves the exit unconfirmed, so the close box asks again: two questions
    // in all.
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(dialogs_.shown().size(), 2u);
}

// Quitting closes every window; the question that confirmed the exit is the
// only one, whether it came from the menu (toolbar, Alt+Q) or the close box.
TEST_F(MainWindowTest, ExitAsksOnceAndEndsTheProgram)
{
    open();
    for (const bool fromMenu : {true, false}) {
        window_->show();
        // A fresh script for each round, so texts() holds only this round's questions.
        dialogs::ScriptedDialogs script;
        script.answer(true);
        // If the window asked twice, the second answer would decline, leaving the program running
        // until the stuck timer fires.
        script.answer(false); // a second question would keep the program open
        // Posted so that it runs inside the event loop that exec() starts below.
        QTimer::singleShot(0, window_.get(), [&] {
            if (fromMenu)
                window_->N41->trigger();
            else
                window_->close();
        });
        QTimer stuck; // ends the loop if the program stays open
        stuck.setSingleShot(true);
        QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        // After five seconds the loop ends with code 1, which makes the expectation below fail
        // instead of the test hanging.
        stuck.start(5000);
        // exec() returns the code its loop was ended with; 0 means the confirmed exit ended the
        // program.
        EXPECT_EQ(QCoreApplication::exec(), 0) << fromMenu;
        EXPECT_EQ(script.texts(), std::vector<QString>{QStringLiteral("您确认退出本系统吗？")}) << fromMenu;
        EXPECT_FALSE(window_->isVisible());
        // The next round needs a window that has not been closed.
        open();
    }
}

// Menus send empty status tips while the pointer moves over them.
TEST_F(MainWindowTest, StatusLineOutlivesMenuStatusTips)
{
    open();
    window_->show();
    // A non-empty tip followed by the empty one a menu sends on leaving.
    for (const QString& tip : {QStringLiteral("提示"), QString()}) {
        QStatusTipEvent event(tip);
        QCoreApplication::sendEvent(window_.get(), &event);
    }
    // The title text may sit either in the temporary message or in a visible permanent label, and
    // either place passes.
    QStringList shown{window_->stat1->currentMessage()};
    for (const QLabel* label : window_->stat1->findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_TRUE(shown.contains(QStringLiteral("行政复议、行政应诉案件统计报送系统"))) << shown.join(u'|').toStdString();
}

} // namespace
