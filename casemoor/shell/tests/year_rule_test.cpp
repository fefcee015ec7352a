// Every window that writes under a year reads it by one rule: the entry
// dialog, the summary, the analysis dialog and the hand-filled import. The
// main window's year box, which only chooses the lists shown, reads a number.
#include "database/database.h"
#include "exchange/hand_filled_import_window.h"
#include "exchange/summary_window.h"
#include "model/report_kind.h"
#include "model/report_year.h"
#include "reports/analysis_dialog.h"
#include "reports/entry_dialog.h"
#include "reports/entry_window.h"
#include "shell/main_window.h"
#include "testing/registered_agency.h"
#include "testing/scratch_database.h"
#include "upward/workbook_templates.h"
#include "widgets/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace casemoor;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

const QString kYearMessage = u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s;
// Four digits typed with an input method in full-width mode.
const QString kHalfWidthTail =
    u"须用半角数字输入（如 2010），所输入的年份中有全角数字；请把输入法切换到半角后重新输入！"_s;
const QString kHalfWidthMessage = u"报表年度"_s + kHalfWidthTail;

bool hasFullWidthDigit(const QString& text)
{
    return text.contains(QRegularExpression(u"[\uFF10-\uFF19]"_s));
}
const QString kSubordinate = u"河北省石家庄市长安区人民政府法制办公室"_s;

// The year a window went on with (empty when it stopped) and the texts of
// the messages it showed, one a line.
struct Seen {
    QString year;
    std::string told;
};

// Clicks `button`; a window the click leaves open modally is read by `look`
// and closed.
void clickClosing(QAbstractButton* button, const std::function<void()>& look = {})
{
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (look)
                    look();
                w->close();
            }
        },
        Qt::QueuedConnection);
    button->click();
    QCoreApplication::processEvents();
}

// The years stored in report rows by a window's click, removed again so the
// next case starts from the same database.
QString takeStoredYears(const QString& column, const QString& value)
{
    const QString years =
        db::selectValue(u"select group_concat(distinct reporttime) from reconsidertable where %1 = ?"_s.arg(column),
                        {value})
            .toString();
    db::run(u"delete from reconsidertable"_s);
    db::run(u"delete from lowers"_s);
    db::run(u"delete from lowerapper where username = ?"_s, {kSubordinate});
    return years;
}

class YearRule : public ::testing::Test {
public:
    void SetUp() override
    {
        registerAgency(u"admin"_s, u"secret"_s);
        db::run(u"update userright set expand = ?, expand1 = ?"_s, {u"张三"_s, u"李四"_s});
        db::run(u"insert into lowerapper (username, usertype, appeartime, reporttype) values (?, ?, ?, ?)"_s,
                {u"已上报机关"_s, u"政府"_s, u"2010"_s, u"复议"_s});
        // The program's blank report form, imported as filled by hand.
        templateFile_ = workbookTemplatePath(reconsiderationKind(), WorkbookTemplateRole::Report);
        ASSERT_TRUE(QFile::exists(templateFile_)) << templateFile_.toStdString();
    }

    // Each probe sets its window's year to `text` and confirms it.
    Seen mainWindow(const QString& text)
    {
        TForm1 window;
        window.cbb1->setEditText(u"1999"_s); // so that every text is a change
        script_.clear();
        window.cbb1->setEditText(text);
        const bool listed = window.qry1->rowCount() == 1;
        return {listed ? window.qry1->text(0, u"appeartime"_s) : QString(), told()};
    }

    Seen entryDialog(const QString& text)
    {
        TForm6 dialog;
        QString year;
        confirmYear(dialog, Form6, dialog.cbb3, dialog.btn1, text,
                    [&] { year = Form8 ? Form8->edt2->text() : QString(); });
        return {year, told()};
    }

    Seen summary(const QString& text)
    {
        TForm11 window;
        confirmYear(window, Form11, window.cbb3, window.btn1, text);
        return {takeStoredYears(u"username"_s, u"汇总"_s), told()};
    }

    Seen analysisDialog(const QString& text)
    {
        TForm17 dialog;
        dialog.rb1->setChecked(true); // one agency type: its totals are stored
        confirmYear(dialog, Form17, dialog.cbb3, dialog.btn1, text);
        return {takeStoredYears(u"expand2"_s, u"1"_s), told()};
    }

    Seen handFilledImport(const QString& text)
    {
        TForm23 window;
        window.cbb5->setCurrentText(u"长安区"_s);
        window.cbb9->setCurrentText(u"人民政府法制办公室"_s);
        window.edt8->setText(u"王五"_s);
        window.edt9->setText(u"赵六"_s);
        window.edt2->setText(templateFile_);
        confirmYear(window, Form23, window.cbb2, window.btn2, text);
        return {takeStoredYears(u"username"_s, kSubordinate), told()};
    }

private:
    // Sets `year` to `text` and clicks `ok` while `global` names the window,
    // where the windows it opens read it.
    template <class Window>
    void confirmYear(Window& window, Window*& global, QComboBox* year, QAbstractButton* ok, const QString& text,
                     const std::function<void()>& look = {})
    {
        global = &window;
        year->setCurrentText(text);
        script_.clear();
        clickClosing(ok, look);
        global = nullptr;
    }

    std::string told() const
    {
        const std::vector<QString> texts = script_.texts();
        return QStringList(texts.begin(), texts.end()).join(u'\n').toStdString();
    }

    ScratchDatabase scratch_;
    dialogs::ScriptedDialogs script_;
    QString templateFile_;
};

// What each window tells for a year that is missing, still being typed, or
// wrong (%1: the text as typed), and after a year it went on with.
struct YearWindowCase {
    const char* name;
    Seen (YearRule::*probe)(const QString&);
    QString missing;
    QString unfinished;
    QString wrong;
    QString accepted;
};

// What the window tells for a text the rule reads as `input`.
std::string expectedTold(const YearWindowCase& w, YearInput input, const QString& text)
{
    const bool fullWidth = hasFullWidthDigit(text);
    const QString message = input == YearInput::Year         ? w.accepted
                            : input == YearInput::Missing    ? w.missing
                            : input == YearInput::Unfinished ? w.unfinished
                            : fullWidth                      ? kHalfWidthMessage
                                                             : w.wrong;
    return (message.contains(u"%1"_s) ? message.arg(text) : message).toStdString();
}

TEST_F(YearRule, EveryWritingWindowTrimsAlikeAndTakesFourAsciiDigitsFrom1000)
{
    const YearWindowCase windows[] = {
        {"entry dialog", &YearRule::entryDialog, u"必填项请您填写完整！"_s, kYearMessage, kYearMessage,
         reconsiderationKind().activationMessage(u"2010"_s)},
        {"summary", &YearRule::summary, QString(), kYearMessage, kYearMessage, QString()},
        {"analysis dialog", &YearRule::analysisDialog, u"必填项必须选择！"_s, kYearMessage, kYearMessage, QString()},
        {"hand-filled import", &YearRule::handFilledImport, u"数据录入信息不完整！"_s, kYearMessage, kYearMessage,
         u"导入成功！"_s},
    };
    const struct {
        QString text;
        YearInput input;
    } inputs[] = {
        {u"2010"_s, YearInput::Year},      {u" 2010"_s, YearInput::Year},   {u"2010 "_s, YearInput::Year},
        {u"\t2010"_s, YearInput::Year},    {QString(), YearInput::Missing}, {u"  "_s, YearInput::Missing},
        {u"201"_s, YearInput::Unfinished}, {u"20100"_s, YearInput::Wrong},  {u"02010"_s, YearInput::Wrong},
        {u"２０１０"_s, YearInput::Wrong}, {u"20 10"_s, YearInput::Wrong},  {u"-201"_s, YearInput::Wrong},
        {u" 2０1０ "_s, YearInput::Wrong}, {u"2010年"_s, YearInput::Wrong}, {u"0201"_s, YearInput::Wrong},
        {u" 0201 "_s, YearInput::Wrong},   {u"+2010"_s, YearInput::Wrong},
    };
    for (const auto& input : inputs) {
        ASSERT_EQ(readReportYear(input.text).input, input.input) << input.text.toStdString();
        for (const YearWindowCase& w : windows) {
            SCOPED_TRACE(std::string(w.name) + " \"" + input.text.toStdString() + "\"");
            const Seen seen = (this->*w.probe)(input.text);
            EXPECT_EQ(seen.year, input.input == YearInput::Year ? u"2010"_s : QString());
            EXPECT_EQ(seen.told, expectedTold(w, input.input, input.text));
        }
    }
}

// The box reads its text as a whole number: leading zeros and a plus sign
// vanish, any number shows that year's lists, and only text that is no
// number is told, once the sign alone has been followed by more.
TEST_F(YearRule, MainWindowShowsTheListsOfTheNumberTyped)
{
    const QString noNumber = u"“%1”不是有效的报表年度，请输入四位数字的年份。"_s;
    const QString fullWidth = u"“%1”不是有效的报表年度：年份"_s + kHalfWidthTail;
    const struct {
        QString text;
        QString listed; // the year of the one report row when it is shown
        bool told;
    } cases[] = {
        {u"2010"_s, u"2010"_s, false},       {u"02010"_s, u"2010"_s, false},   {u"+2010"_s, u"2010"_s, false},
        {u" +02010\t"_s, u"2010"_s, false},  {u"2011"_s, QString(), false},    {u"0201"_s, QString(), false},
        {u"-2010"_s, QString(), false},      {u"20100"_s, QString(), false},   {u"201"_s, QString(), false},
        {QString(), QString(), false},       {u"  "_s, QString(), false},      {u"+"_s, QString(), false},
        {u"-"_s, QString(), false},          {u"２０１０"_s, QString(), true}, {u"20 10"_s, QString(), true},
        {u"2010年"_s, QString(), true},      {u"+-2010"_s, QString(), true},   {u"2010.0"_s, QString(), true},
        {u"99999999999"_s, QString(), true}, {u"201０"_s, QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("\"" + c.text.toStdString() + "\"");
        const Seen seen = mainWindow(c.text);
        EXPECT_EQ(seen.year, c.listed);
        const QString& told = hasFullWidthDigit(c.text) ? fullWidth : noNumber;
        EXPECT_EQ(seen.told, c.told ? told.arg(c.text).toStdString() : std::string());
    }
}

} // namespace
