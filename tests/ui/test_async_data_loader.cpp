#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "operations/common/off_thread_read.h"
#include "support/temp_app_data.h"
#include "ui/async_data_loader.h"

#include <QDir>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QWidget>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

struct NotAStdException {};

int count_rows(Db& conn) { return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM items")).toInt(); }

// Runs `fetch` after the gate is opened, so a test can act while a job is in flight.
FetchFunction gated(QSemaphore& gate, FetchFunction fetch)
{
    return [&gate, fetch = std::move(fetch)](Db& conn) {
        gate.acquire();
        return fetch(conn);
    };
}

// A read on the loader as a service hands it over: bound to the database file `db` works on.
void load_on(AsyncDataLoader& loader, Db& db, ConnectionRead read, ResultCallback on_result,
             ErrorCallback on_error = {})
{
    loader.load(off_thread_read(db, std::move(read)), std::move(on_result), std::move(on_error));
}

// A list page as the pages hold it: the loader is a member, created with the page as parent.
class ListPage : public QWidget {
public:
    AsyncDataLoader _data_loader{this};
};

}  // namespace

class AsyncDataLoaderTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TempAppData> data_;
    std::unique_ptr<Db> shared_;
    QString log_path_;

    QStringList log_lines() const
    {
        return QString::fromUtf8(read_file(log_path_)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList loader_log_messages() const
    {
        QStringList messages;
        const QString marker = QStringLiteral("] src.ui.async_data_loader: ");
        for (const QString& line : log_lines()) {
            const qsizetype at = line.indexOf(marker);
            if (at >= 0 && line.contains(QStringLiteral("[ERROR   ]"))) messages << line.mid(at + marker.size());
        }
        return messages;
    }

private slots:
    void init()
    {
        data_ = std::make_unique<TempAppData>();
        log_path_ = QDir(data_->root()).filePath(QStringLiteral("test.log"));
        configure_logging(log_path_, false);
        shared_ = Db::open(QDir(data_->root()).filePath(QStringLiteral("lab.db")), Db::Threading::Serialized);
        shared_->execute_script(
            QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE items (id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO items (name) VALUES ('first')"));
        shared_->commit();
    }

    void cleanup()
    {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared_.reset();
        shutdown_logging();
        data_.reset();
    }

    void fetch_runs_on_a_pool_thread_with_its_own_connection()
    {
        AsyncDataLoader loader;
        shared_->execute(QStringLiteral("INSERT INTO items (name) VALUES ('committed')"));
        shared_->commit();
        shared_->execute(QStringLiteral("INSERT INTO items (name) VALUES ('pending')"));

        QThread* fetch_thread = nullptr;
        Db* fetch_conn = nullptr;
        QString fetch_path;
        QThread* result_thread = nullptr;
        QVariant result;
        int calls = 0;
        load_on(
            loader, *shared_,
            [&](Db& conn) {
                fetch_thread = QThread::currentThread();
                fetch_conn = &conn;
                fetch_path = conn.path();
                return QVariant(count_rows(conn));
            },
            [&](const QVariant& value) {
                result_thread = QThread::currentThread();
                result = value;
                ++calls;
            });
        QVERIFY(loader.is_loading());
        QTRY_COMPARE(calls, 1);
        QVERIFY(!loader.is_loading());

        QVERIFY(fetch_thread != QCoreApplication::instance()->thread());
        QVERIFY(fetch_conn != shared_.get());
        QCOMPARE(QFileInfo(fetch_path).canonicalFilePath(), QFileInfo(shared_->path()).canonicalFilePath());
        QCOMPARE(result_thread, QCoreApplication::instance()->thread());
        // The job's own connection sees committed rows only.
        QCOMPARE(result.toInt(), 2);
        shared_->rollback();
    }

    void result_reaches_the_callback_unchanged_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("empty map") << QVariant(QVariantMap());
        QTest::newRow("empty list") << QVariant(QVariantList());
        QTest::newRow("map of row lists") << QVariant(
            QVariantMap{{QStringLiteral("clinics_list"), QVariantList{QVariantMap{{QStringLiteral("id"), 1}}}},
                        {QStringLiteral("currency"), QStringLiteral("Rs.")}});
    }

    void result_reaches_the_callback_unchanged()
    {
        QFETCH(QVariant, value);
        AsyncDataLoader loader;
        std::optional<QVariant> received;
        load_on(
            loader, *shared_, [value](Db&) { return value; }, [&](const QVariant& v) { received = v; });
        QTRY_VERIFY(received.has_value());
        QCOMPARE(received->typeId(), value.typeId());
        QCOMPARE(*received, value);
    }

    void failures_come_back_as_text_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing table") << 0 << QStringLiteral("no such table: nowhere");
        QTest::newRow("user-readable error") << 1 << QStringLiteral("Clinic list is not available");
        QTest::newRow("not a standard exception") << 2 << QStringLiteral("unknown error");
    }

    void failures_come_back_as_text()
    {
        QFETCH(int, kind);
        QFETCH(QString, message);
        AsyncDataLoader loader;
        const FetchFunction failing = [kind](Db& conn) -> QVariant {
            if (kind == 0) return conn.query(QStringLiteral("SELECT * FROM nowhere")).size();
            if (kind == 1) throw DataError(QStringLiteral("Clinic list is not available"));
            throw NotAStdException{};
        };
        QStringList errors;
        bool result_called = false;
        load_on(
            loader, *shared_, failing, [&](const QVariant&) { result_called = true; },
            [&](const QString& text) { errors << text; });
        QTRY_COMPARE(errors.size(), 1);
        QCOMPARE(errors.first(), message);
        QVERIFY(!result_called);
        QVERIFY(!loader.is_loading());
        QCOMPARE(loader_log_messages(), QStringList({QStringLiteral("AsyncDataLoader worker error: ") + message,
                                                     QStringLiteral("AsyncDataLoader error: ") + message}));

        // The loader takes the next request.
        QVariant next;
        load_on(
            loader, *shared_, [](Db& conn) { return QVariant(count_rows(conn)); },
            [&](const QVariant& v) { next = v; });
        QTRY_COMPARE(next.toInt(), 1);
    }

    void an_in_memory_database_is_refused()
    {
        AsyncDataLoader loader;
        const std::unique_ptr<Db> memory = Db::open(QStringLiteral(":memory:"));
        bool fetched = false;
        bool called = false;
        load_on(
            loader, *memory,
            [&](Db&) {
                fetched = true;
                return QVariant();
            },
            [&](const QVariant&) { called = true; }, [&](const QString&) { called = true; });
        QVERIFY(!loader.is_loading());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!fetched);
        QVERIFY(!called);
        QCOMPARE(loader_log_messages(),
                 QStringList{QStringLiteral("AsyncDataLoader: Could not resolve DB path from connection.")});
    }

    void failing_callbacks_leave_the_loader_usable_data()
    {
        QTest::addColumn<bool>("fetch_fails");
        QTest::addColumn<QStringList>("expected_log");
        QTest::newRow("result callback") << false
                                         << QStringList{QStringLiteral(
                                                "AsyncDataLoader on_result callback error: table is gone")};
        QTest::newRow("error callback") << true
                                        << QStringList{QStringLiteral("AsyncDataLoader worker error: fetch failed"),
                                                       QStringLiteral("AsyncDataLoader error: fetch failed")};
    }

    void failing_callbacks_leave_the_loader_usable()
    {
        QFETCH(bool, fetch_fails);
        QFETCH(QStringList, expected_log);
        AsyncDataLoader loader;
        int deliveries = 0;
        load_on(
            loader, *shared_,
            [fetch_fails](Db&) -> QVariant {
                if (fetch_fails) throw DataError(QStringLiteral("fetch failed"));
                return 1;
            },
            [&](const QVariant&) {
                ++deliveries;
                throw DatabaseError(QStringLiteral("table is gone"));
            },
            [&](const QString&) {
                ++deliveries;
                throw DataError(QStringLiteral("not shown anywhere"));
            });
        QTRY_COMPARE(deliveries, 1);
        QVERIFY(!loader.is_loading());
        QCOMPARE(loader_log_messages(), expected_log);

        bool next = false;
        load_on(
            loader, *shared_, [](Db&) { return QVariant(2); }, [&](const QVariant&) { next = true; });
        QTRY_VERIFY(next);
    }

    void a_reload_asked_for_during_a_load_is_delivered()
    {
        AsyncDataLoader loader;
        QSemaphore gate;
        QStringList fetched;
        QList<int> delivered;
        const auto fetch_as = [&](const QString& name) {
            return [&fetched, name](Db& conn) {
                fetched << name;
                return QVariant(count_rows(conn));
            };
        };
        const auto deliver = [&](const QVariant& v) { delivered << v.toInt(); };

        load_on(loader, *shared_, gated(gate, fetch_as(QStringLiteral("before save"))), deliver);
        // The user saves twice while the first list is still being read.
        shared_->execute(QStringLiteral("INSERT INTO items (name) VALUES ('second')"));
        shared_->commit();
        load_on(loader, *shared_, fetch_as(QStringLiteral("after first save")), deliver);
        shared_->execute(QStringLiteral("INSERT INTO items (name) VALUES ('third')"));
        shared_->commit();
        load_on(loader, *shared_, fetch_as(QStringLiteral("after second save")), deliver);
        QVERIFY(loader.is_loading());

        gate.release();
        QTRY_COMPARE(delivered.size(), 2);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!loader.is_loading());
        // Only the latest waiting request runs, after the first one was delivered.
        QCOMPARE(fetched, QStringList({QStringLiteral("before save"), QStringLiteral("after second save")}));
        QCOMPARE(delivered.last(), 3);
    }

    void a_load_asked_for_in_a_callback_replaces_the_waiting_one_data()
    {
        QTest::addColumn<bool>("first_fails");
        QTest::newRow("asked in the result callback") << false;
        QTest::newRow("asked in the error callback") << true;
    }

    // The page reloads on A's delivery while B still waits: B is stale, and the newest request
    // must neither run ahead of it nor be overwritten by it afterwards.
    void a_load_asked_for_in_a_callback_replaces_the_waiting_one()
    {
        QFETCH(bool, first_fails);
        AsyncDataLoader loader;
        QSemaphore gate;
        QStringList fetched;
        QStringList delivered;
        const auto fetch_as = [&fetched](const QString& name) {
            return [&fetched, name](Db&) {
                fetched << name;
                return QVariant(name);
            };
        };
        const ResultCallback deliver = [&](const QVariant& v) { delivered << v.toString(); };
        const auto ask_for_c = [&] { load_on(loader, *shared_, fetch_as(QStringLiteral("C")), deliver); };

        FetchFunction first = [&](Db& conn) -> QVariant {
            if (first_fails) throw DataError(QStringLiteral("A failed"));
            return fetch_as(QStringLiteral("A"))(conn);
        };
        load_on(
            loader, *shared_, gated(gate, first),
            [&](const QVariant& v) {
                deliver(v);
                ask_for_c();
            },
            [&](const QString&) {
                delivered << QStringLiteral("A failed");
                ask_for_c();
            });
        load_on(loader, *shared_, fetch_as(QStringLiteral("B")), deliver);

        gate.release();
        QTRY_COMPARE(delivered.size(), 2);
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCOMPARE(delivered,
                 QStringList({first_fails ? QStringLiteral("A failed") : QStringLiteral("A"), QStringLiteral("C")}));
        QVERIFY(!fetched.contains(QStringLiteral("B")));
        QVERIFY(!loader.is_loading());
    }

    void a_load_made_in_the_result_callback_starts_a_new_job()
    {
        AsyncDataLoader loader;
        QList<int> delivered;
        std::function<void(const QVariant&)> on_result = [&](const QVariant& v) {
            delivered << v.toInt();
            if (delivered.size() == 1) {
                load_on(
                    loader, *shared_, [](Db&) { return QVariant(2); }, on_result);
                QVERIFY(loader.is_loading());
            }
        };
        load_on(
            loader, *shared_, [](Db&) { return QVariant(1); }, on_result);
        QTRY_COMPARE(delivered, QList<int>({1, 2}));
        QVERIFY(!loader.is_loading());
    }

    void twelve_loaders_at_once_all_deliver()
    {
        QThreadPool* pool = QThreadPool::globalInstance();
        const int saved_threads = pool->maxThreadCount();
        pool->setMaxThreadCount(2);
        std::vector<std::unique_ptr<AsyncDataLoader>> loaders;
        QList<int> delivered;
        for (int page = 0; page < 12; ++page) {
            loaders.push_back(std::make_unique<AsyncDataLoader>());
            load_on(
                *loaders.back(), *shared_, [page](Db& conn) { return QVariant(page * 100 + count_rows(conn)); },
                [&](const QVariant& v) { delivered << v.toInt(); });
        }
        QTRY_COMPARE(delivered.size(), 12);
        pool->setMaxThreadCount(saved_threads);
        std::sort(delivered.begin(), delivered.end());
        for (int page = 0; page < 12; ++page) QCOMPARE(delivered[page], page * 100 + 1);
        for (const auto& loader : loaders) QVERIFY(!loader->is_loading());
    }

    void a_destroyed_page_receives_nothing_data()
    {
        QTest::addColumn<bool>("fetch_fails");
        QTest::newRow("result") << false;
        QTest::newRow("error") << true;
    }

    void a_destroyed_page_receives_nothing()
    {
        QFETCH(bool, fetch_fails);
        QSemaphore gate;
        bool called = false;
        const FetchFunction fetch = gated(gate, [fetch_fails](Db&) -> QVariant {
            if (fetch_fails) throw DataError(QStringLiteral("gone"));
            return 1;
        });
        const ResultCallback on_result = [&](const QVariant&) { called = true; };
        const ErrorCallback on_error = [&](const QString&) { called = true; };

        // The page takes its loader with it.
        auto page = std::make_unique<ListPage>();
        load_on(page->_data_loader, *shared_, fetch, on_result, on_error);
        page.reset();
        gate.release();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!called);

        // A loader that outlives its page drops the delivery and the waiting request, and is idle.
        auto owner = std::make_unique<QWidget>();
        AsyncDataLoader loader(owner.get());
        bool waiting_fetched = false;
        load_on(loader, *shared_, fetch, on_result, on_error);
        load_on(
            loader, *shared_,
            [&](Db&) {
                waiting_fetched = true;
                return QVariant();
            },
            on_result, on_error);
        owner.reset();
        gate.release();
        QThreadPool::globalInstance()->waitForDone();
        QTRY_VERIFY(!loader.is_loading());
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QVERIFY(!called);
        QVERIFY(!waiting_fetched);
    }
};

QTEST_MAIN(AsyncDataLoaderTest)
#include "test_async_data_loader.moc"
