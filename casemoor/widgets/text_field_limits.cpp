#include "widgets/text_field_limits.h"

#include "widgets/dialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace casemoor {

namespace {

// QLineEdit::setMaxLength would cut a longer text the program sets, and the
// cut text would then be saved without a word. This refuses only edits: a
// typed or pasted text may not pass the limit, nor the length of the text the
// program last set. Every text an undo or redo can bring back stays within
// that bound, so the edit never keeps a refused text. A key that types one
// character at the limit just stops, as it does with a maximum length; every
// other refused insertion (a paste by key, menu or mouse, a drop, an input
// method's phrase) is told, whatever its length.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, TextField field)
        : QValidator(edit),
          edit_(edit),
          field_(field),
          limit_(textFieldRule(field).maxLength)
    {
        edit->installEventFilter(this);
        // An editable combo box takes the keys and hands them to its line
        // edit directly, past the edit's event filters.
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget()); combo && combo->lineEdit() == edit)
            combo->installEventFilter(this);
    }

    State validate(QString& input, int& /*pos*/) const override
    {
        // setText empties the edit's history, so an unmodified text is the
        // program's (or an undo back to it).
        if (!edit_->isModified())
            shown_ = input.size();
        const bool typed = std::exchange(typedKey_, false);
        if (input.size() <= std::max<qsizetype>(limit_, shown_))
            return Acceptable;
        if (!typed)
            tellTooLong();
        return Invalid;
    }

protected:
    // Remembers whether the user's latest input was one typed character; the
    // edit validates the change it makes while that input is delivered.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            typedKey_ = typesOneCharacter(static_cast<QKeyEvent*>(event)->text());
            break;
        case QEvent::InputMethod:
            typedKey_ = typesOneCharacter(static_cast<QInputMethodEvent*>(event)->commitString());
            break;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
        case QEvent::DragEnter:
        case QEvent::Drop:
        case QEvent::FocusOut:
            typedKey_ = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Ctrl+V brings a control character, not text.
    static bool typesOneCharacter(const QString& text)
    {
        const QList<uint> points = text.toUcs4();
        return points.size() == 1 && !isControlCharacter(points.front());
    }

    // After the edit has finished refusing: a message box inside the
    // validation would run events in the middle of the edit's change.
    void tellTooLong() const
    {
        if (telling_)
            return;
        telling_ = true;
        QTimer::singleShot(0, edit_, [self = QPointer<const LengthLimit>(this)] {
            if (!self)
                return;
            self->telling_ = false;
            dialogs::error(pasteTooLongMessage(self->field_));
        });
    }

    QLineEdit* edit_;
    TextField field_;
    int limit_;
    mutable qsizetype shown_ = 0;
    mutable bool typedKey_ = false;
    mutable bool telling_ = false;
};

} // namespace

void limitTextFields(std::initializer_list<LimitedWidget> widgets)
{
    for (const LimitedWidget& w : widgets) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(w.widget);
        if (auto* combo = qobject_cast<QComboBox*>(w.widget))
            edit = combo->lineEdit();
        if (edit)
            edit->setValidator(new LengthLimit(edit, w.field));
    }
}

} // namespace casemoor
