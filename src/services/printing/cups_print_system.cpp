/*
 * Sends a PDF to a CUPS queue over IPP. The check for a refusal uses the default connection, while
 * each job gets a connection of its own, which passes from start_job() to the job object. The
 * order is fixed: create the job, start its document, write the bytes, then finish(). CUPS keeps
 * its last error per thread and later calls replace it, so each failure text is read right after
 * the call that failed.
 */
#include "services/printing/print_system.h"

#include <cups/cups.h>

namespace {

QString last_cups_error() { return QString::fromUtf8(cupsLastErrorString()); }

// A request's target, the queue's own URI on the server in use.
QByteArray queue_uri(const QString& queue)
{
    char uri[HTTP_MAX_URI];
    // HTTP_URI_CODING_ALL percent-encodes what a URI cannot hold as it is, so a "%" in a queue
    // name becomes "%25".
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    return QByteArray(uri);
}

// The attributes of an IPP request's answer; nothing, with cupsLastErrorString() set, when the
// server refused the request.
struct IppAnswer {
    // Owned by this struct and freed once by the destructor, which accepts null. An answer
    // therefore stays the local it was made as and is not copied.
    ipp_t* ipp = nullptr;
    ~IppAnswer() { ippDelete(ipp); }
    // The success statuses end at IPP_STATUS_OK_CONFLICTING, so an answer with ignored or
    // substituted attributes still passes. The status is the thread's last one, so ask before
    // making another CUPS request.
    bool ok() const { return ipp && cupsLastError() <= IPP_STATUS_OK_CONFLICTING; }
    QString text(const char* name) const
    {
        // IPP_TAG_ZERO matches an attribute of any value type, so text with or without a language
        // is found.
        ipp_attribute_t* attribute = ippFindAttribute(ipp, name, IPP_TAG_ZERO);
        return attribute ? QString::fromUtf8(ippGetString(attribute, 0, nullptr)) : QString();
    }
    ipp_attribute_t* find(const char* name, ipp_tag_t tag) const { return ippFindAttribute(ipp, name, tag); }
};

class CupsPrintJob final : public PrintJob {
public:
    // Takes over the connection and a job already created on it; the caller must not close `http`
    // afterwards.
    CupsPrintJob(http_t* http, QByteArray queue, int job) : http_(http), queue_(std::move(queue)), job_(job)
    {
        setOpenMode(QIODevice::WriteOnly);
    }
    ~CupsPrintJob() override
    {
        // A job whose document never ended is taken back, so it does not wait in the queue.
        if (!finished_) cupsCancelJob2(http_, queue_.constData(), job_, 0);
        // Closed last, because cancelling the job above still needs the connection.
        httpClose(http_);
    }

    int id() const override { return job_; }

    void finish() override
    {
        // Set before the calls that can throw: once finish() has been entered, the destructor only
        // closes the connection and no longer cancels the job.
        finished_ = true;
        if (cupsFinishDocument(http_, queue_.constData()) > IPP_STATUS_OK_CONFLICTING)
            throw PrintError(last_cups_error().toStdString());
        ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                     queue_uri(QString::fromUtf8(queue_)).constData());
        ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job_);
        // cupsDoRequest() frees the request itself, so only the answer is left to own.
        const IppAnswer answer{cupsDoRequest(http_, request, "/")};
        if (!answer.ok()) throw PrintError(last_cups_error().toStdString());
        ipp_attribute_t* state = answer.find("job-state", IPP_TAG_ENUM);
        // An answer without a job state counts as pending; just the canceled and aborted states
        // raise an error.
        const int value = state ? ippGetInteger(state, 0) : IPP_JSTATE_PENDING;
        if (value == IPP_JSTATE_CANCELED || value == IPP_JSTATE_ABORTED) {
            const QString message = answer.text("job-state-message");
            throw PrintError(
                (message.isEmpty() ? QStringLiteral("the print system dropped the job") : message).toStdString());
        }
    }

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        // HTTP_STATUS_CONTINUE means the server is still taking data. Anything else becomes -1,
        // the QIODevice sign of a failed write, with the reason in errorString().
        if (cupsWriteRequestData(http_, data, static_cast<size_t>(size)) != HTTP_STATUS_CONTINUE) {
            setErrorString(last_cups_error());
            return -1;
        }
        return size;
    }

private:
    http_t* http_;
    QByteArray queue_;
    int job_;
    bool finished_ = false;
};

class CupsPrintSystem final : public PrintSystem {
public:
    // A failed request is itself a refusal, with the CUPS error as its reason. If the server
    // leaves out the accepting attribute, the queue counts as open.
    std::optional<QString> refusal(const QString& queue) override
    {
        ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queue_uri(queue).constData());
        static const char* const wanted[] = {"printer-is-accepting-jobs", "printer-state-message"};
        ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, wanted);
        const IppAnswer answer{cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")};
        if (!answer.ok()) return last_cups_error();
        ipp_attribute_t* accepting = answer.find("printer-is-accepting-jobs", IPP_TAG_BOOLEAN);
        if (accepting && !ippGetBoolean(accepting, 0)) {
            const QString message = answer.text("printer-state-message");
            return message.isEmpty() ? QStringLiteral("the printer \"%1\" is not accepting jobs").arg(queue) : message;
        }
        return std::nullopt;
    }

    std::unique_ptr<PrintJob> start_job(const PrintJobRequest& request) override
    {
        // A blocking connection (the 1) that gives up after 30000 ms. Being separate, it can carry
        // the document while refusal() uses the default one.
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 30000, nullptr);
        if (!http) throw PrintError(last_cups_error().toStdString());
        const QByteArray queue = request.queue.toUtf8();
        const QByteArray title = request.title.toUtf8();
        cups_option_t* options = nullptr;
        int count = cupsAddOption("print-color-mode", "color", 0, &options);
        // Each call returns the new number of options, which the next must be given: 1 after the
        // colour mode, 2 after the copies. A request for 0 or fewer copies becomes 1.
        count = cupsAddIntegerOption("copies", std::max(1, request.copies), count, &options);
        const int job = cupsCreateJob(http, queue.constData(), title.constData(), count, options);
        cupsFreeOptions(count, options);
        if (job <= 0) {
            // Taken before the connection closes, while the last error is still that of
            // cupsCreateJob().
            const QString reason = last_cups_error();
            httpClose(http);
            throw PrintError(reason.toStdString());
        }
        // From here the job object owns the connection. If the document cannot be started, the
        // throw destroys the object, which cancels the created job and closes the connection.
        auto opened = std::make_unique<CupsPrintJob>(http, queue, job);
        if (cupsStartDocument(http, queue.constData(), job, title.constData(), CUPS_FORMAT_PDF, 1)
            != HTTP_STATUS_CONTINUE) {
            throw PrintError(last_cups_error().toStdString());
        }
        return opened;
    }
};

}  // namespace

PrintSystem& platform_print_system()
{
    static CupsPrintSystem system;
    return system;
}
