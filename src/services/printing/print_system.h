#pragma once

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <stdexcept>

// The print spooler refused a queue, a job or its document; what() is the spooler's reason.
class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One job on a print queue. Its document, a PDF, is written to it as a device while it is made;
// finish() ends the document and checks that the spooler kept the job.
class PrintJob : public QIODevice {
public:
    // Throws PrintError when the spooler did not take the document or dropped the job. A job
    // held on a stopped queue is kept, not dropped.
    virtual void finish() = 0;
    virtual int id() const = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
};

struct PrintJobRequest {
    QString queue;
    // The job's name in the queue.
    QString title;
    int copies = 1;
};

// The platform's print system, as far as printing a report needs it.
class PrintSystem {
public:
    virtual ~PrintSystem() = default;

    // Why the queue takes no jobs now (stopped queues still take them); nothing when it does.
    virtual std::optional<QString> refusal(const QString& queue) = 0;

    // A new job asking for colour, open for its document. Throws PrintError when the spooler
    // does not create it.
    virtual std::unique_ptr<PrintJob> start_job(const PrintJobRequest& request) = 0;
};

// The print system of this computer: CUPS, at the server its settings (or CUPS_SERVER) name.
PrintSystem& platform_print_system();
