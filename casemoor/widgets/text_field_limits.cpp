#include "widgets/text_field_limits.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace casemoor {

namespace {

// QLineEdit::setMaxLength would cut a longer text the program sets, and the
// cut text would then be saved without a word. This refuses only edits: a
// typed or pasted text may not pass the limit, nor the length of the text the
// program last set. Every text an undo or redo can bring back stays within
// that bound, so the edit never keeps a refused text.
class LengthLimit : public QValidator {
public:
    LengthLimit(QLineEdit* edit, int limit) : QValidator(edit), edit_(edit), limit_(limit) {}

    State validate(QString& input, int& /*pos*/) const override
    {
        // setText empties the edit's history, so an unmodified text is the
        // program's (or an undo back to it).
        if (!edit_->isModified())
            shown_ = input.size();
        return input.size() > std::max<qsizetype>(limit_, shown_) ? Invalid : Acceptable;
    }

private:
    QLineEdit* edit_;
    int limit_;
    mutable qsizetype shown_ = 0;
};

} // namespace

void limitTextFields(std::initializer_list<LimitedWidget> widgets)
{
    for (const LimitedWidget& w : widgets) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(w.widget);
        if (auto* combo = qobject_cast<QComboBox*>(w.widget))
            edit = combo->lineEdit();
        if (edit)
            edit->setValidator(new LengthLimit(edit, textFieldRule(w.field).maxLength));
    }
}

} // namespace casemoor
