#include "ui/busy_work.h"

#include <QApplication>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <stdexcept>

class BusyWorkTest : public QObject {
    Q_OBJECT

private slots:
    // The work waits for a timer of this thread: it can only finish when this thread keeps
    // running its event loop, under the busy cursor, while the work runs elsewhere.
    void the_work_runs_elsewhere_while_this_thread_serves_timers()
    {
        QSemaphore released;
        std::atomic<QThread*> worker{nullptr};
        bool busy_cursor = false;
        QTimer::singleShot(0, [&] {
            busy_cursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            released.release();
        });
        bool waited = false;
        run_busy([&] {
            worker = QThread::currentThread();
            waited = released.tryAcquire(1, 20000);
        });
        QVERIFY(waited);
        QVERIFY(busy_cursor);
        QVERIFY(worker.load() != QThread::currentThread());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void what_the_work_throws_reaches_the_caller()
    {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, run_busy([] { throw std::runtime_error("disk full"); }));
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
};

QTEST_MAIN(BusyWorkTest)
#include "test_busy_work.moc"
