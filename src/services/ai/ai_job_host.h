#pragma once

#include "services/backend/http_abort.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <memory>

// One call to an AI service, run on a thread of its own so that waiting on the network never
// holds up the window.
class AiJob : public QObject {
    Q_OBJECT

public:
    // Runs on the job's thread; ends by emitting ended() once.
    virtual void begin() = 0;
    // Stops the call without a result; runs on the job's thread.
    virtual void abort() = 0;
    // Triggered from the host's thread the moment the job is stopped, so that a call blocking
    // the job's thread (one through the backend client) ends at once rather than at its time-out.
    HttpAbort& stop_token() { return *stop_token_; }
    std::shared_ptr<HttpAbort> shared_stop_token() const { return stop_token_; }

signals:
    void ended();

private:
    std::shared_ptr<HttpAbort> stop_token_ = std::make_shared<HttpAbort>();
};

// Gives each job its thread and keeps the thread until the job has wound down, so a job that
// was stopped or superseded is never destroyed while it still runs. Nothing is left running
// when the host is destroyed.
class AiJobHost : public QObject {
    Q_OBJECT

public:
    explicit AiJobHost(QObject* parent = nullptr) : QObject(parent) {}
    ~AiJobHost() override;

    // Takes ownership of `job` (which has no parent) and starts it.
    void launch(AiJob* job);
    // Stops every running job and hands out the number of the run that replaces them; results
    // carrying an older number are to be dropped.
    int supersede();
    bool is_current(int run) const { return run == current_run_; }

signals:
    void stop_requested();

private:
    void stop_all();

    QList<QPointer<QThread>> threads_;
    int current_run_ = 0;
};
