#pragma once
// Small helpers for building windows in code: named controls (objectName =
// member name) and label/field/note rows in a grid.
#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace casemoor {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text);
QLineEdit* namedEdit(QWidget* parent, const char* name, bool password = false);
// A password edit that shows each typed character as "*".
void hideAsPassword(QLineEdit* edit);
QComboBox* namedCombo(QWidget* parent, const char* name);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
QWidget* namedPage(QWidget* parent, const char* name);
// A window's heading: bold, larger than the body text.
QLabel* titleLabel(QWidget* parent, const char* name, const QString& text);

// Appends a row: the caption (with a red "*" when required), the field, an
// optional second field beside it, and a grey note.
void addFieldRow(QGridLayout* grid, const QString& caption, bool required, QWidget* field,
                 QWidget* besideField = nullptr, const QString& note = {});
// A red "* 为必填项" line.
QLabel* requiredNote(QWidget* parent);
// Radio buttons side by side on `panel`, exclusive among themselves only.
QWidget* radioRow(QWidget* panel, std::initializer_list<QAbstractButton*> buttons);
// A row of buttons, centred.
QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons);

} // namespace casemoor
