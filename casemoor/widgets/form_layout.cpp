/*
 * Builds form controls in code: each named helper creates a widget through `named`, so its
 * objectName is the given name, then applies the look the forms share. addFieldRow places a row in
 * a four-column grid, with the caption in column 0, the field in 1, an optional second field in 2
 * and the note in 3. radioRow and buttonRow lay out groups of buttons side by side.
 */
#include "widgets/form_layout.h"

#include "widgets/named_widget.h"

#include <QButtonGroup>
#include <QHBoxLayout>

namespace casemoor {

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text)
{
    return named<QLabel>(QLatin1String(name), text, parent);
}

QLineEdit* namedEdit(QWidget* parent, const char* name, bool password)
{
    auto* edit = named<QLineEdit>(QLatin1String(name), parent);
    if (password)
        hideAsPassword(edit);
    return edit;
}

void hideAsPassword(QLineEdit* edit)
{
    edit->setEchoMode(QLineEdit::Password);
    // The style sheet property takes the echo character as a code point, which Password echo mode
    // then shows for every typed character.
    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
}

QComboBox* namedCombo(QWidget* parent, const char* name)
{
    auto* combo = named<QComboBox>(QLatin1String(name), parent);
    combo->setMinimumWidth(200);
    return combo;
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = named<QPushButton>(QLatin1String(name), caption, parent);
    // A button that is not auto-default does not become the dialog's default when it takes focus,
    // so Enter does not press whichever button was last focused.
    button->setAutoDefault(false);
    return button;
}

QWidget* namedPage(QWidget* parent, const char* name)
{
    return named<QWidget>(QLatin1String(name), parent);
}

QLabel* titleLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = namedLabel(parent, name, text);
    QFont font = label->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

void addFieldRow(QGridLayout* grid, const QString& caption, bool required, QWidget* field, QWidget* besideField,
                 const QString& note)
{
    const int row = grid->rowCount();
    // The label has no parent here; adding it to the grid reparents it to the grid's widget.
    auto* label = new QLabel(required ? QStringLiteral("<span style='color:red'>*</span> ") + caption : caption);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    if (besideField)
        grid->addWidget(besideField, row, 2);
    // An empty note adds no label, so column 3 of that row stays free.
    if (!note.isEmpty()) {
        auto* hint = new QLabel(note);
        hint->setStyleSheet(QStringLiteral("color: #666666"));
        grid->addWidget(hint, row, 3);
    }
}

QLabel* requiredNote(QWidget* parent)
{
    auto* label = new QLabel(QStringLiteral("* 为必填项"), parent);
    label->setStyleSheet(QStringLiteral("color: red"));
    return label;
}

QWidget* radioRow(QWidget* panel, std::initializer_list<QAbstractButton*> buttons)
{
    // Giving `panel` to the layout's constructor installs the layout on it, so `panel` must not
    // already have one.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // The group is owned by `panel` and holds only these buttons, so exclusivity ends at this row.
    auto* group = new QButtonGroup(panel);
    for (auto* button : buttons) {
        row->addWidget(button);
        group->addButton(button);
    }
    // The trailing stretch keeps the buttons packed at the left.
    row->addStretch();
    return panel;
}

QHBoxLayout* buttonRow(std::initializer_list<QPushButton*> buttons)
{
    // The layout has no parent; the caller must add it to another layout.
    auto* row = new QHBoxLayout;
    // Equal stretches on both sides centre the buttons.
    row->addStretch();
    for (auto* button : buttons)
        row->addWidget(button);
    row->addStretch();
    return row;
}

} // namespace casemoor
