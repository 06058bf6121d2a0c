#pragma once

#include "services/ai/ai_job_host.h"
#include "services/ai/ai_settings.h"
#include "services/ai/machine_report_job.h"

#include <QObject>
#include <QVariantMap>

// The machine report scan as the test form sees it. Each scan is tagged: starting another,
// cancel() (the form loaded another test) or destroying this object drops the earlier scan's
// result, and only the latest scan's outcome arrives, on the user-interface thread.
class MachineReportExtraction : public QObject {
    Q_OBJECT

public:
    explicit MachineReportExtraction(QObject* parent = nullptr,
                                     int transfer_timeout_ms = MachineReportJob::kDefaultTimeoutMs);

    // Returns the scan's tag.
    int start(const QString& file_path, const AiConfig& config);
    void cancel();

signals:
    void finished_success(const QVariantMap& tests);
    void finished_error(const QString& message, ScanFailure failure);

private:
    AiJobHost host_;
    int transfer_timeout_ms_;
};
