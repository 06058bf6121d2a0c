#pragma once

#include <QString>
#include <QWidget>
#include <QtTest>

// Types `text` key by key into the widget that has it; a character no key of the keyboard gives
// ("≥", "µ") arrives as a key event carrying it, as a compose key hands it over.
inline void type_text(QWidget* input, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(input, c.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Click, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
}
