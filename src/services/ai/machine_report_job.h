#pragma once

#include "services/ai/ai_provider_call.h"
#include "services/ai/ai_settings.h"
#include "services/ai/machine_report_reply.h"

#include <QVariantMap>

// Where a scan failed: before the provider was asked (the settings, the file), on the way to it,
// at the provider, which answered with an error, or in its answer, which could not be read.
enum class ScanFailure { Reading, Network, Server, Answer };

// Reads one image or PDF of a machine's printed report through the laboratory's provider, or in
// the built-in mode through the vendor backend's AI proxy, and reports the extracted tests. Every signal carries the
// scan's tag.
class MachineReportJob : public AiProviderCall {
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 90000;

    MachineReportJob(int tag, QString file_path, AiConfig config, int transfer_timeout_ms);
    void begin() override;

signals:
    void finished_success(int tag, const QVariantMap& tests);
    void finished_error(int tag, const QString& message, ScanFailure failure);

private:
    // Blocks the job's thread while the backend answers; the stop token ends it early.
    void extract_through_backend(const QString& mime_type, const QByteArray& file_base64);
    void finish_with(ExtractionReading reading);
    void on_reply_finished() override;
    void emit_error(const QString& message) override;
    void emit_success() override;

    int tag_;
    QString file_path_;
    AiConfig config_;
    AiProvider provider_ = AiProvider::Gemini;
    QVariantMap tests_;
    ScanFailure failure_ = ScanFailure::Reading;
};
