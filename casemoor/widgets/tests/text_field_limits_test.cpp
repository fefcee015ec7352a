// Entry limits, offscreen: what typing, pasting, deleting and undoing leave
// in a limited edit, above all one showing a stored text over the limit.
#include "testing/typing.h"
#include "widgets/text_field_limits.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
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
        if (step.selectionStart >= 0)
            edit.setSelection(step.selectionStart, step.selectionLength);
        else
            edit.end(false);
        QApplication::clipboard()->setText(step.text);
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

// The telephone field allows 20 characters.
TEST(TextFieldLimits, EditsCannotPassTheLimitAndAStoredLongerTextIsNeverCut)
{
    const LimitCase cases[] = {
        {"typing stops at the limit", QString(), {{Step::Type, digits(25)}}, digits(20)},
        {"a paste up to the limit enters", digits(15), {{Step::Paste, u"abcde"_s}}, digits(15) + u"abcde"_s},
        {"a paste past the limit enters not at all", digits(15), {{Step::Paste, u"abcdef"_s}}, digits(15)},
        {"a paste replacing a selection may end at the limit",
         digits(20),
         {{Step::Paste, u"abcde"_s, 0, 5}},
         u"abcde"_s + digits(15)},
        {"a paste replacing a selection may not pass the limit",
         digits(20),
         {{Step::Paste, u"abc"_s, 0, 2}},
         digits(20)},
        {"a stored text over the limit is shown whole", digits(30), {}, digits(30)},
        {"deleting shortens it", digits(30), {{Step::Backspace}, {Step::Backspace}, {Step::Backspace}}, digits(27)},
        {"typing into it adds nothing", digits(30), {{Step::Type, u"x"_s}}, digits(30)},
        {"a paste into it adds nothing", digits(30), {{Step::Paste, u"x"_s}}, digits(30)},
        {"a paste over a selection in it may not lengthen it", digits(30), {{Step::Paste, u"abc"_s, 0, 2}}, digits(30)},
        {"a paste over a selection in it may shorten it",
         digits(30),
         {{Step::Paste, u"a"_s, 0, 2}},
         u"a"_s + digits(28)},
        {"after deleting, typing cannot pass the length it was shown with",
         digits(30),
         {{Step::Backspace}, {Step::Backspace}, {Step::Type, u"xyz"_s}},
         digits(28) + u"xy"_s},
        {"an undo back to the stored text leaves typing refused",
         digits(30),
         {{Step::Backspace}, {Step::Undo}, {Step::Type, u"xy"_s}},
         digits(30)},
        {"an undo to a longer text leaves typing refused",
         digits(30),
         {{Step::Backspace}, {Step::Backspace}, {Step::Undo}, {Step::Type, u"xy"_s}},
         digits(30)},
        {"a shorter text shown later brings the limit back",
         digits(30),
         {{Step::SetText, digits(5)}, {Step::Type, digits(25)}},
         digits(20)},
    };
    for (const LimitCase& c : cases) {
        QLineEdit edit;
        limitTextFields({{&edit, TextField::Phone}});
        edit.setText(c.shown);
        for (const Step& step : c.steps)
            perform(edit, step);
        EXPECT_EQ(edit.text().toStdString(), c.expected.toStdString()) << c.what;
    }
}

TEST(TextFieldLimits, APasswordEditIsLimitedToo)
{
    QLineEdit edit;
    edit.setEchoMode(QLineEdit::Password);
    limitTextFields({{&edit, TextField::Password}});
    EXPECT_EQ(longestTypedLength(&edit), 64);
}

// An editable combo box shows a stored name over the limit whole when it is
// chosen, and typing neither adds to it nor passes the limit in a new name.
TEST(TextFieldLimits, AnEditableComboBoxIsLimitedThroughItsLineEdit)
{
    const QString stored = QString(30, QChar(0x4E2D));
    QComboBox combo;
    combo.setEditable(true);
    combo.addItems({u"法制办公室"_s, stored});
    limitTextFields({{&combo, TextField::AgencyName}});
    EXPECT_EQ(longestTypedLength(combo.lineEdit()), 23);
    combo.setCurrentIndex(1);
    EXPECT_EQ(combo.currentText(), stored);
    typeKeys(combo.lineEdit(), u"局"_s);
    EXPECT_EQ(combo.currentText(), stored);
    pressKey(combo.lineEdit(), Qt::Key_Backspace);
    EXPECT_EQ(combo.currentText(), stored.left(29));
}

} // namespace
