#include "ui/async_data_loader.h"

#include "core/logging.h"

#include <QThreadPool>
#include <QWidget>

#include <exception>

namespace {

Logger loader_log() { return get_logger(QStringLiteral("src.ui.async_data_loader")); }

QString current_exception_text()
{
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

DataWorker::DataWorker(LoadJob load_job, std::shared_ptr<WorkerSignals> sink)
    : job(std::move(load_job)), worker_signals(std::move(sink))
{
    setAutoDelete(true);
}

void DataWorker::run()
{
    QVariant value;
    try {
        value = job();
    } catch (...) {
        const QString message = current_exception_text();
        loader_log().error(QStringLiteral("AsyncDataLoader worker error: ") + message);
        emit worker_signals->error(message);
        return;
    }
    emit worker_signals->finished(value);
}

AsyncDataLoader::AsyncDataLoader(QWidget* parent_widget)
    : _parent(parent_widget), has_parent_(parent_widget != nullptr), _pool(QThreadPool::globalInstance()),
      receiver_(std::make_unique<QObject>())
{}

AsyncDataLoader::~AsyncDataLoader() = default;

void AsyncDataLoader::load(LoadJob job, ResultCallback on_result, ErrorCallback on_error)
{
    if (!job) {
        loader_log().error(QStringLiteral("AsyncDataLoader: Could not resolve DB path from connection."));
        return;
    }
    Request request{std::move(job), std::move(on_result), std::move(on_error)};
    // A request made while another waits (also from inside a delivery, when nothing runs for
    // the moment) takes the waiting one's place; it never starts ahead of it.
    if (_loading || pending_) {
        pending_ = std::move(request);
        return;
    }
    start(std::move(request));
}

void AsyncDataLoader::start(Request request)
{
    _loading = true;
    // The signals object receives no events, so it belongs to no thread and whichever side drops
    // the last reference deletes it at once; a deferred delete posted as the program closes
    // would never run.
    auto* sink = new WorkerSignals;
    sink->moveToThread(nullptr);
    std::shared_ptr<WorkerSignals> worker_signals(sink);
    _active_signals = worker_signals;
    QObject::connect(
        worker_signals.get(), &WorkerSignals::finished, receiver_.get(),
        [this, callback = std::move(request.on_result)](const QVariant& data) { _on_finished(data, callback); },
        Qt::QueuedConnection);
    QObject::connect(
        worker_signals.get(), &WorkerSignals::error, receiver_.get(),
        [this, callback = std::move(request.on_error)](const QString& message) { _on_error(message, callback); },
        Qt::QueuedConnection);
    _pool->start(new DataWorker(std::move(request.job), std::move(worker_signals)));
}

bool AsyncDataLoader::begin_delivery()
{
    _loading = false;
    _active_signals.reset();
    if (has_parent_ && _parent.isNull()) {
        pending_.reset();
        return false;
    }
    return true;
}

void AsyncDataLoader::start_pending()
{
    if (_loading || !pending_) return;
    Request next = std::move(*pending_);
    pending_.reset();
    start(std::move(next));
}

void AsyncDataLoader::_on_finished(const QVariant& data, const ResultCallback& callback)
{
    if (!begin_delivery()) return;
    const QPointer<QObject> alive = receiver_.get();
    try {
        if (callback) callback(data);
    } catch (...) {
        loader_log().error(QStringLiteral("AsyncDataLoader on_result callback error: ") + current_exception_text());
    }
    if (alive) start_pending();
}

void AsyncDataLoader::_on_error(const QString& msg, const ErrorCallback& callback)
{
    const bool deliver = begin_delivery();
    loader_log().error(QStringLiteral("AsyncDataLoader error: ") + msg);
    if (!deliver) return;
    const QPointer<QObject> alive = receiver_.get();
    try {
        if (callback) callback(msg);
    } catch (...) {
        // An error callback that fails has nothing further to report to.
    }
    if (alive) start_pending();
}
