#pragma once

#include "data/connection.h"

#include <QObject>
#include <QPointer>
#include <QRunnable>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QThreadPool;
class QWidget;

// Runs on a pool thread with the job's own connection; the value must not refer to that
// connection, which is closed before the value is handed over.
using FetchFunction = std::function<QVariant(Db&)>;
using ResultCallback = std::function<void(const QVariant&)>;
using ErrorCallback = std::function<void(const QString&)>;

// The hand-over of one request from the pool thread back to the user-interface thread.
class WorkerSignals : public QObject {
    Q_OBJECT

signals:
    void finished(const QVariant& data);
    void error(const QString& message);
};

// One request's job: its own connection to db_path, the fetch, then one of the two signals.
class DataWorker : public QRunnable {
public:
    DataWorker(QString path, FetchFunction fetch, std::shared_ptr<WorkerSignals> sink);
    void run() override;

    QString db_path;
    FetchFunction fetch_fn;
    // Shared with the loader until delivery ("signals" is taken by Qt).
    std::shared_ptr<WorkerSignals> worker_signals;
};

// Reads a page's rows off the user-interface thread and delivers them, or the error text, back
// on it. One job runs at a time; a request made meanwhile waits (only the latest is kept) and
// starts once the running one has been delivered, so deliveries come in the order asked.
class AsyncDataLoader {
public:
    explicit AsyncDataLoader(QWidget* parent_widget = nullptr);
    ~AsyncDataLoader();
    AsyncDataLoader(const AsyncDataLoader&) = delete;
    AsyncDataLoader& operator=(const AsyncDataLoader&) = delete;

    bool is_loading() const { return _loading; }
    void load(Db& db_conn, FetchFunction fetch_fn, ResultCallback on_result, ErrorCallback on_error = {});

    // The main database file of the connection; empty for an in-memory database or on any error.
    static QString _get_db_path(Db& conn);

private:
    struct Request {
        QString db_path;
        FetchFunction fetch_fn;
        ResultCallback on_result;
        ErrorCallback on_error;
    };

    void start(Request request);
    // Resets the state; false when the owning page is gone and the delivery must be dropped.
    bool begin_delivery();
    void start_pending();
    void _on_finished(const QVariant& data, const ResultCallback& callback);
    void _on_error(const QString& msg, const ErrorCallback& callback);

    QPointer<QWidget> _parent;
    bool has_parent_;
    QThreadPool* _pool;
    bool _loading = false;
    std::shared_ptr<WorkerSignals> _active_signals;
    std::optional<Request> pending_;
    // Receives the deliveries; dying with the loader, it takes undelivered results with it.
    std::unique_ptr<QObject> receiver_;
};
