// Entry limits, offscreen: what typing, pasting, deleting and undoing leave
// in a limited edit, above all one showing a stored text over the limit.
#include "testing/typing.h"
#include "widgets/dialogs.h"
#include "widgets/text_field_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <vector>

using namespace casemoor;
using namespace casemoor::testing;
using namespace Qt::StringLiterals;

namespace {

QString digits(int n)
{
    return QString(n, u'1');
}

// A Step is one user or program action on the edit; text is what to type, paste or set.
struct Step {
    enum Kind { Type, Backspace, Paste, Undo, SetText } kind;
    QString text = {};
    int selectionStart = -1; // Paste over [start, start + length) when set
    int selectionLength = 0;
};

void perform(QLineEdit& edit, const Step& step)
{
    switch (step.kind) {
    case Step::Type:
        typeKeys(&edit, step.text);
        break;
    case Step::Backspace:
        pressKey(&edit, Qt::Key_Backspace);
        break;
    case Step::Paste:
        // Without a selection, the paste goes at the end with any selection cleared.
        if (step.selectionStart >= 0)
            edit.setSelection(step.selectionStart, step.selectionLength);
        else
            edit.end(false);
        QApplication::clipboard()->setText(step.text);
        // paste() is the menu path, not Ctrl+V, so the validator sees no typed key and tells any
        // refusal.
        edit.paste();
        break;
    case Step::Undo:
        edit.undo();
        break;
    case Step::SetText:
        edit.setText(step.text);
        break;
    }
}

struct LimitCase {
    const char* what;
    QString shown; // set by the program, as a window shows a stored value
    std::vector<Step> steps;
    QString expected;
};

// The telephone field allows 40 characters.
TEST(TextFieldLimits, EditsCannotPassTheLimitAndAStoredLongerTextIsNeverCut)
{
    // With a limit of 40, 35 digits plus abcde makes 40 and enters, while abcdef would make 41 and
    // is refused whole. Over a 5-character selection of 40 digits, abcde makes 40; abc over a
    // 2-character selection makes 41 and is refused. A stored 50 digits raises the bound to 50, so
    // after two backspaces, xyz types only xy. Setting 25 digits later brings the bound back to
    // 40.
    const LimitCase cases[] = {
        {"typing stops at the limit", QString(), {{Step::Type, digits(45)}}, digits(40)},
        {"a paste up to the limit enters", digits(35), {{Step::Paste, u"abcde"_s}}, digits(35) + u"abcde"_s},
        {"a paste past the limit enters not at all", digits(35), {{Step::Paste, u"abcdef"_s}}, digits(35)},
        {"a paste replacing a selection may end at the limit",
         digits(40),
         {{Step::Paste, u"abcde"_s, 0, 5}},
         u"abcde"_s + digits(35)},
        {"a paste replacing a selection may not pass the limit",
         digits(40),
         {{Step::Paste, u"abc"_s, 0, 2}},
         digits(40)},
        {"a stored text over the limit is shown whole", digits(50), {}, digits(50)},
        {"deleting shortens it", digits(50), {{Step::Backspace}, {Step::Backspace}, {Step::Backspace}}, digits(47)},
        {"typing into it adds nothing", digits(50), {{Step::Type, u"x"_s}}, digits(50)},
        {"a paste into it adds nothing", digits(50), {{Step::Paste, u"x"_s}}, digits(50)},
        {"a paste over a selection in it may not lengthen it", digits(50), {{Step::Paste, u"abc"_s, 0, 2}}, digits(50)},
        {"a paste over a selection in it may shorten it",
         digits(50),
         {{Step::Paste, u"a"_s, 0, 2}},
         u"a"_s + digits(48)},
        {"after deleting, typing cannot pass the length it was shown with",
         digits(50),
         {{Step::Backspace}, {Step::Backspace}, {Step::Type, u"xyz"_s}},
         digits(48) + u"xy"_s},
        {"an undo back to the stored text leaves typing refused",
         digits(50),
         {{Step::Backspace}, {Step::Undo}, {Step::Type, u"xy"_s}},
         digits(50)},
        {"an undo to a longer text leaves typing refused",
         digits(50),
         {{Step::Backspace}, {Step::Backspace}, {Step::Undo}, {Step::Type, u"xy"_s}},
         digits(50)},
        {"a shorter text shown later brings the limit back",
         digits(50),
         {{Step::SetText, digits(25)}, {Step::Type, digits(45)}},
         digits(40)},
    };
    // One script serves all the cases; its records are not checked here.
    dialogs::ScriptedDialogs script; // the message a refused paste shows
    for (const LimitCase& c : cases) {
        QLineEdit edit;
        limitTextFields({{&edit, TextField::Phone}});
        // The text is set after the limit, as a window shows a stored value, so the validator
        // takes it as the program's text.
        edit.setText(c.shown);
        for (const Step& step : c.steps)
            perform(edit, step);
        // The texts are compared as std::string so that a failure prints both of them.
        EXPECT_EQ(edit.text().toStdString(), c.expected.toStdString()) << c.what;
    }
}

// A paste past the limit is refused and told; a key typed at the limit just
// stops.
TEST(TextFieldLimits, APastePastTheLimitIsToldAndAKeyAtTheLimitIsNot)
{
    dialogs::ScriptedDialogs script;
    QLineEdit edit;
    limitTextFields({{&edit, TextField::Phone}});
    edit.setText(digits(35));
    // Of seven typed letters only five enter, making 40, and nothing is told since each is one
    // typed character. The backspace makes 39, so a one-letter paste fits.
    perform(edit, {Step::Type, u"abcdefg"_s});
    perform(edit, {Step::Backspace});
    perform(edit, {Step::Paste, u"a"_s});
    // A zero-delay timer posts the message, so events must run before the script can record it.
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), digits(35) + u"abcda"_s);
    EXPECT_TRUE(script.shown().empty());

    edit.setText(digits(35));
    // Thirteen characters on 35 would make 48, so the paste is refused and told once.
    perform(edit, {Step::Paste, u"0311-86001234"_s});
    QApplication::processEvents();
    EXPECT_EQ(edit.text(), digits(35));
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
    EXPECT_EQ(script.lastText(), u"粘贴后电话将超过 40 个字，未粘贴。"_s);
}

// Each kind of limited field and each kind of widget that holds one, full to
// its limit: every refused paste is told with that field's name and limit,
// also one that makes the text a single character too long, or brings a
// single character, whether it comes by Ctrl+V or from a menu; a key typed
// there stops without a word.
TEST(TextFieldLimits, EveryRefusedPasteIsToldInEveryLimitedField)
{
    // Every limited field is tried, so each message is checked with that field's own name and
    // limit.
    const TextField fields[] = {TextField::Province,  TextField::City,    TextField::County, TextField::AgencyName,
                                TextField::FullName,  TextField::Head,    TextField::Filler, TextField::Phone,
                                TextField::LoginName, TextField::Password};
    enum class Holder { LineEdit, PasswordEdit, EditableCombo };
    enum class Action { SelectAllAndPasteOneOver, PasteOverTheLastCharacter, PasteOneCharacter, TypeOneKey };
    const struct {
        const char* what;
        Action action;
        bool byKey; // Ctrl+V sent to the widget that has the focus, else the menu's paste()
        bool told;
    } actions[] = {
        {"select all, paste one over the limit by Ctrl+V", Action::SelectAllAndPasteOneOver, true, true},
        {"select all, paste one over the limit from the menu", Action::SelectAllAndPasteOneOver, false, true},
        {"paste two over the last character by Ctrl+V", Action::PasteOverTheLastCharacter, true, true},
        {"paste two over the last character from the menu", Action::PasteOverTheLastCharacter, false, true},
        {"paste one character at the end by Ctrl+V", Action::PasteOneCharacter, true, true},
        {"paste one character at the end from the menu", Action::PasteOneCharacter, false, true},
        {"type one key at the end", Action::TypeOneKey, true, false},
    };
    dialogs::ScriptedDialogs script;
    for (const TextField field : fields) {
        const int limit = textFieldRule(field).maxLength;
        // limit copies of one character fill the edit exactly to its limit.
        const QString full(limit, QChar(0x4E2D));
        for (const Holder holder : {Holder::LineEdit, Holder::PasswordEdit, Holder::EditableCombo}) {
            for (const auto& a : actions) {
                SCOPED_TRACE(textFieldRule(field).caption.toStdString() + ", holder " +
                             std::to_string(static_cast<int>(holder)) + ": " + a.what);
                QComboBox combo;
                combo.setEditable(true);
                QLineEdit plain;
                // For a combo, the text lives in its line edit, but the limit and the keys go to
                // the combo itself, where a user's focus would be.
                QLineEdit* edit = holder == Holder::EditableCombo ? combo.lineEdit() : &plain;
                QWidget* focus = holder == Holder::EditableCombo ? static_cast<QWidget*>(&combo) : &plain;
                if (holder == Holder::PasswordEdit)
                    plain.setEchoMode(QLineEdit::Password);
                limitTextFields({{focus, field}});
                edit->setText(full);
                switch (a.action) {
                case Action::SelectAllAndPasteOneOver:
                    edit->selectAll();
                    // Each setup makes the paste one character too long: limit+1 over all, two
                    // over one character, or one at the end.
                    QApplication::clipboard()->setText(QString(limit + 1, u'1'));
                    break;
                case Action::PasteOverTheLastCharacter:
                    edit->setSelection(limit - 1, 1);
                    QApplication::clipboard()->setText(u"33"_s);
                    break;
                case Action::PasteOneCharacter:
                case Action::TypeOneKey:
                    edit->end(false);
                    QApplication::clipboard()->setText(u"3"_s);
                    break;
                }
                // The script is cleared for each action, so only that action's messages are
                // compared.
                script.clear();
                if (a.action == Action::TypeOneKey)
                    typeKeys(focus, u"3"_s);
                else if (a.byKey) {
                    // The key event carries the control character a real Ctrl+V brings, which the
                    // validator does not count as a typed character.
                    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
                    QApplication::sendEvent(focus, &paste);
                } else
                    edit->paste();
                QApplication::processEvents();
                // Every action is refused, so the edit still holds exactly the full text.
                EXPECT_EQ(edit->text(), full);
                const std::vector<QString> told = script.texts();
                EXPECT_EQ(told, a.told ? std::vector<QString>{pasteTooLongMessage(field)} : std::vector<QString>{});
            }
        }
    }
}

TEST(TextFieldLimits, APasswordEditIsLimitedToo)
{
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    limitTextFields({{&edit, TextField::Password}});
    // Typing stops at 64 characters even though the echo mode hides the text.
    EXPECT_EQ(longestTypedLength(&edit), 64);
}

// An editable combo box shows a stored name over the limit whole when it is
// chosen, and typing neither adds to it nor passes the limit in a new name.
TEST(TextFieldLimits, AnEditableComboBoxIsLimitedThroughItsLineEdit)
{
    const QString stored = QString(80, QChar(0x4E2D));
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({u"法制办公室"_s, stored});
    limitTextFields({{&combo, TextField::AgencyName}});
    // The limit is given to the combo but takes effect on its line edit.
    EXPECT_EQ(longestTypedLength(combo.lineEdit()), 71);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.currentText(), stored);
    // The 80-character stored name is past the limit of 71, so a typed character is dropped, while
    // a backspace still shortens the name.
    typeKeys(combo.lineEdit(), u"局"_s);
    EXPECT_EQ(combo.currentText(), stored);
    pressKey(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), stored.left(79));
}

} // namespace
