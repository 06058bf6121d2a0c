/*
 * Runs each scan as a job under a tag from host_ and relays the job's outcome only while that tag
 * is current. A superseded job's signal may still arrive, but the check stops it there.
 */
#include "services/ai/machine_report_extraction.h"

MachineReportExtraction::MachineReportExtraction(QObject* parent, int transfer_timeout_ms)
    : QObject(parent), transfer_timeout_ms_(transfer_timeout_ms)
{}

int MachineReportExtraction::start(const QString& file_path, const AiConfig& config)
{
    const int tag = host_.supersede();
    auto* job = new MachineReportJob(tag, file_path, config, transfer_timeout_ms_);
    connect(job, &MachineReportJob::finished_success, this, [this](int from, const QVariantMap& tests) {
        if (host_.is_current(from)) emit finished_success(tests);
    });
    connect(job, &MachineReportJob::finished_error, this,
            [this](int from, const QString& message, ScanFailure failure) {
                if (host_.is_current(from)) emit finished_error(message, failure);
            });
    // Launched after both connections exist, so an outcome reported at once still finds its
    // listener.
    host_.launch(job);
    return tag;
}

void MachineReportExtraction::cancel() { host_.supersede(); }
