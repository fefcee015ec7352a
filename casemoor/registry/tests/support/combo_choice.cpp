/*
 * Selects the combo entry with exactly the given text, failing the test when absent.
 */
#include "support/combo_choice.h"

#include <gtest/gtest.h>

void choose(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
}
