#pragma once
// Gives entry widgets the maximum length of the field they fill, so an
// over-long text cannot be typed or pasted; a paste that would pass it, by
// however little, says so with the field's name and maximum. A text the program puts there (a
// stored value from before the limits, an imported row) is shown whole, never
// cut: it may be shortened but not lengthened, and the save check refuses it
// while it is still too long.
#include "base/typed_text.h"

#include <initializer_list>

class QWidget;

namespace casemoor {

struct LimitedWidget {
    QWidget* widget; // a QLineEdit, or an editable QComboBox (its line edit)
    TextField field;
};

// Call after a combo box has been made editable: its line edit is new then.
void limitTextFields(std::initializer_list<LimitedWidget> widgets);

} // namespace casemoor
