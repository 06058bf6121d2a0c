#pragma once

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

// Runs on a pool thread; what it reads it reads on its own (a service's read_off_thread).
using LoadJob = std::function<QVariant()>;
using ResultCallback = std::function<void(const QVariant&)>;
using ErrorCallback = std::function<void(const QString&)>;

// The hand-over of one request from the pool thread back to the user-interface thread.
class WorkerSignals : public QObject {
    Q_OBJECT

signals:
    void finished(const QVariant& data);
    void error(const QString& message);
};

// One request's job on the pool thread, then one of the two signals.
class DataWorker : public QRunnable {
public:
    DataWorker(LoadJob job, std::shared_ptr<WorkerSignals> sink);
    void run() override;

    LoadJob job;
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
    // An empty job (a read with no database file to open) is refused and delivers nothing.
    void load(LoadJob job, ResultCallback on_result, ErrorCallback on_error = {});

private:
    struct Request {
        LoadJob job;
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
