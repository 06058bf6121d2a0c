/*
 * Moves blocking work to a temporary thread and runs a nested event loop until it ends, then hands
 * any exception back to the caller.
 */
#include "ui/busy_work.h"

#include <QApplication>
#include <QEventLoop>
#include <QScopeGuard>
#include <QThread>

#include <exception>
#include <memory>

void run_busy(const std::function<void()>& work)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    std::exception_ptr error;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work();
        } catch (...) {
            // An exception leaving the thread's function would end the program, so it is carried
            // across in `error`, which this thread reads only after wait().
            error = std::current_exception();
        }
    }));
    QEventLoop loop;
    // Queued to the loop, so a thread done before exec() still ends it.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    thread->start();
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // finished is emitted shortly before the thread really ends, and destroying a QThread that
    // still runs is fatal.
    thread->wait();
    if (error) std::rethrow_exception(error);
}
