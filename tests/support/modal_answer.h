#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

// Answers the next modal dialog from the event loop its exec() runs, so no test waits for a
// person. `answer` gets the dialog once it is shown (a dialog already open when this is called,
// such as the one a nested box stacks on, is not taken). No dialog within 20 s, or a dialog still
// open 20 s after the answer, fails the running test; an open one is then rejected, so a wrong
// answer cannot hang the suite. With `wanted`, only a dialog it accepts is taken (a progress
// dialog shown on the way is passed over).
inline void answer_next_modal(std::function<void(QDialog*)> answer, std::function<bool(QDialog*)> wanted = {})
{
    constexpr int kGiveUpMs = 20000;
    auto* poll = new QTimer(QCoreApplication::instance());
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    // Every dialog open now, not only the topmost: one under it is active again while the
    // program works between two dialogs in an event loop of its own.
    QList<QPointer<QWidget>> already_open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog*>(widget) && widget->isVisible()) already_open.append(widget);
    }
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && !already_open.contains(QPointer<QWidget>(dialog)) && dialog->isVisible()
            && (!wanted || wanted(dialog))) {
            poll->stop();
            poll->deleteLater();
            const QPointer<QDialog> answered = dialog;
            answer(dialog);
            QTimer::singleShot(kGiveUpMs, dialog, [answered] {
                if (!answered || !answered->isVisible()) return;
                QTest::qFail("the dialog stayed open after its answer", __FILE__, __LINE__);
                answered->reject();
            });
            return;
        }
        if (waited->elapsed() > kGiveUpMs) {
            poll->stop();
            poll->deleteLater();
            QTest::qFail("no modal dialog opened", __FILE__, __LINE__);
        }
    });
    poll->start(5);
}

// Clicks the button of `dialog` that shows `text`.
inline void click_button(QDialog* dialog, const QString& text)
{
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no button \"%1\"").arg(text)), __FILE__, __LINE__);
}
