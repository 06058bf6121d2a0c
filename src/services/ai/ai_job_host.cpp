/*
 * Runs each job on its own thread and winds it down by signals: stop_requested aborts the job,
 * ended quits the thread, and finished has both deleted.
 */
#include "services/ai/ai_job_host.h"

AiJobHost::~AiJobHost()
{
    stop_all();
    for (const QPointer<QThread>& thread : std::as_const(threads_)) {
        if (!thread) continue;
        thread->quit();
        thread->wait();
        delete thread.data();
    }
}

void AiJobHost::launch(AiJob* job)
{
    auto* thread = new QThread;
    job->moveToThread(thread);
    connect(thread, &QThread::started, job, &AiJob::begin);
    connect(this, &AiJobHost::stop_requested, job, &AiJob::abort);
    // A job blocked in a call cannot take the queued abort, so the token is triggered from the
    // host's side. The lambda shares ownership of it, so the token outlives the job if need be.
    const QMetaObject::Connection stopping =
        connect(this, &AiJobHost::stop_requested, this, [token = job->shared_stop_token()] { token->trigger(); });
    connect(thread, &QThread::finished, this, [this, stopping] { disconnect(stopping); });
    connect(job, &AiJob::ended, thread, &QThread::quit);
    connect(thread, &QThread::finished, job, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    threads_.removeAll(nullptr);
    threads_.append(thread);
    thread->start();
}

int AiJobHost::supersede()
{
    stop_all();
    return ++current_run_;
}

void AiJobHost::stop_all() { emit stop_requested(); }
