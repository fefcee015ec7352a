#include "widgets/text_field_limits.h"

#include "widgets/dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace casemoor {

namespace {

// QLineEdit::setMaxLength would cut a longer text the program sets, and the
// cut text would then be saved without a word. This refuses only edits: a
// typed or pasted text may not pass the limit, nor the length of the text the
// program last set. Every text an undo or redo can bring back stays within
// that bound, so the edit never keeps a refused text. A refused paste (or any
// insertion of several characters at once) is told with the field's length
// message, which a save would show; a key typed at the limit just stops.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, TextField field)
        : QValidator(edit),
          edit_(edit),
          field_(field),
          limit_(textFieldRule(field).maxLength)
    {}

    State validate(QString& input, int& /*pos*/) const override
    {
        // setText empties the edit's history, so an unmodified text is the
        // program's (or an undo back to it).
        if (!edit_->isModified())
            shown_ = input.size();
        if (input.size() <= std::max<qsizetype>(limit_, shown_)) {
            accepted_ = input.size();
            return Acceptable;
        }
        // The edit already holds `input` here; the last accepted length tells
        // one key from a paste.
        if (input.size() > accepted_ + 1)
            tellTooLong();
        return Invalid;
    }

private:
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
            dialogs::error(tooLongMessage(self->field_));
        });
    }

    QLineEdit* edit_;
    TextField field_;
    int limit_;
    mutable qsizetype shown_ = 0;
    mutable qsizetype accepted_ = 0;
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
