#pragma once
// Test aid: text arriving key by key, as a user types it.
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

namespace casemoor::testing {

inline void typeKeys(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
    }
}

inline void pressKey(QWidget* target, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// How many characters typing leaves in the emptied edit; its text is put
// back afterwards.
inline qsizetype longestTypedLength(QLineEdit* edit)
{
    const QString before = edit->text();
    edit->clear();
    typeKeys(edit, QString(200, u'x'));
    const qsizetype length = edit->text().size();
    edit->setText(before);
    return length;
}

} // namespace casemoor::testing
