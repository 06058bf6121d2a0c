#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPointer>
#include <QtTest>

// Types into a searchable picker as a person does and takes the first entry its search offers.
inline void pick_by_typing(QComboBox* combo, const QString& typed)
{
    const QPointer<QCompleter> before = combo->completer();
    combo->lineEdit()->setFocus();
    QTest::keyClicks(combo->lineEdit(), typed);
    QVERIFY(QTest::qWaitFor(
        [combo, before] { return combo->completer() != before.data() && combo->completer()->popup()->isVisible(); },
        3000));
    QTest::keyClick(combo->completer()->popup(), Qt::Key_Down);
    QTest::keyClick(combo->completer()->popup(), Qt::Key_Return);
}
