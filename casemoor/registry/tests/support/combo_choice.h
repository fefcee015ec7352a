#pragma once
// A user's choice in a combo box, for the registry's window tests.
#include <QComboBox>
#include <QString>

// Chooses `text`, which must be offered; fires the box's change handler.
void choose(QComboBox* combo, const QString& text);
