/*
 * Checks run_on_bounded_workers by giving it factories whose work functions record what happens to
 * them. In the table-driven test the workers share their counters, so these are atomics or sit
 * behind the mutex; they are read once the call returns, which relies on the call waiting for its
 * workers. The second test throws from one index and checks both the error and how little work was
 * done.
 */
#include "core/errors.h"
#include "render/output/bounded_workers.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <atomic>

class BoundedWorkersTest : public QObject {
    Q_OBJECT

private slots:
    void every_index_runs_once_within_the_thread_bound_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("max_threads");
        QTest::newRow("nothing to do") << 0 << 8;
        QTest::newRow("one index") << 1 << 8;
        QTest::newRow("fewer indices than threads") << 3 << 8;
        QTest::newRow("more indices than threads") << 40 << 8;
        QTest::newRow("one thread") << 9 << 1;
        // A bound of 0 must still run all four indices: it counts as max(1, 0) = 1, so one thread
        // does the work.
        QTest::newRow("no threads asked for") << 4 << 0;
    }

    void every_index_runs_once_within_the_thread_bound()
    {
        QFETCH(int, count);
        QFETCH(int, max_threads);
        QMutex mutex;
        QList<int> runs(count, 0);
        QSet<QThread*> threads;
        std::atomic<int> states{0};
        std::atomic<int> busy{0};
        std::atomic<int> most_busy{0};
        run_on_bounded_workers(count, max_threads, [&]() -> IndexWork {
            ++states;
            return [&](qsizetype index) {
                const int now = ++busy;
                // A failed compare_exchange_weak reloads `seen`, so the loop ends once `now` is
                // stored or another thread has recorded a value at least as high.
                for (int seen = most_busy; now > seen && !most_busy.compare_exchange_weak(seen, now);) {
                }
                QThread::usleep(200);
                {
                    const QMutexLocker lock(&mutex);
                    ++runs[index];
                    threads.insert(QThread::currentThread());
                }
                --busy;
            };
        });
        QCOMPARE(runs, QList<int>(count, 1));
        const int bound = std::max(1, max_threads);
        QVERIFY(most_busy <= bound);
        QVERIFY(states <= bound);
        QVERIFY(threads.size() <= states);
        // The calling thread must take a share of the work itself; with count 0 no index runs and
        // the set stays empty.
        if (count > 0) QVERIFY(threads.contains(QThread::currentThread()));
    }

    void the_first_error_stops_the_work_and_reaches_the_caller()
    {
        std::atomic<int> done{0};
        const auto failing = [&]() -> IndexWork {
            return [&](qsizetype index) {
                if (index == 5) throw DataError(QStringLiteral("page 6 cannot be painted"));
                QThread::usleep(500);
                ++done;
            };
        };
        try {
            run_on_bounded_workers(1000, 4, failing);
            QFAIL("the error was swallowed");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("page 6 cannot be painted"));
        }
        // Indices already in flight may still finish after the throw, so the limit is loose: under
        // 100 of 1000.
        QVERIFY2(done < 100, qPrintable(QString::number(done)));
    }
};

QTEST_GUILESS_MAIN(BoundedWorkersTest)
#include "test_bounded_workers.moc"
