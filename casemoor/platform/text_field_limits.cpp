/*
 * Limits the text each widget accepts to its field's maxLength. A combo box is limited through its
 * line edit, and a widget with no line edit is skipped.
 */
#include "platform/text_field_limits.h"

#include <QComboBox>
#include <QLineEdit>

namespace casemoor {

void limitTextFields(std::initializer_list<LimitedWidget> widgets)
{
    for (const LimitedWidget& w : widgets) {
        QLineEdit* edit = qobject_cast<QLineEdit*>(w.widget);
        if (auto* combo = qobject_cast<QComboBox*>(w.widget))
            edit = combo->lineEdit();
        if (edit)
            edit->setMaxLength(textFieldRule(w.field).maxLength);
    }
}

} // namespace casemoor
