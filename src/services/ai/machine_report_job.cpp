/*
 * Checks the file and the settings, then asks either the vendor's backend in one blocking call or
 * the chosen provider through post(), whose reply comes back in on_reply_finished(). Both answers
 * meet in finish_with(), which keeps the tests for emit_success(). failure_ holds the stage of a
 * failure and goes out with emit_error(), so it has to be set before end_with_error() is called.
 */
#include "services/ai/machine_report_job.h"

#include "services/ai/ai_messages.h"
#include "services/ai/machine_report_reply.h"
#include "services/ai/machine_report_request.h"
#include "services/backend/api_client.h"
#include "services/backend/json_members.h"

#include <QFile>
#include <QNetworkReply>

namespace {

QString pdf_refused(const QString& provider_value)
{
    return provider_display_name(provider_value)
           + QStringLiteral(
               " does not support PDF extraction.\n\nPDF extraction is only supported by Google Gemini.\n"
               "Please either:\n  • Upload an Image (JPG/PNG) instead, or\n"
               "  • Switch your Custom AI provider to Gemini in Settings.");
}

// The backend's own "error" text when it gave one; a bare status page or an unknown body means
// nothing to the user.
QString builtin_failure(const BackendResult& result)
{
    const QString error = string_member(result.data, "error");
    return error.isEmpty() ? QStringLiteral("Failed to connect to Built-in AI.") : error;
}

}  // namespace

MachineReportJob::MachineReportJob(int tag, QString file_path, AiConfig config, int transfer_timeout_ms)
    : AiProviderCall(transfer_timeout_ms), tag_(tag), file_path_(std::move(file_path)), config_(std::move(config))
{}

void MachineReportJob::begin()
{
    QFile file(file_path_);
    if (!file.open(QIODevice::ReadOnly)) {
        end_with_error(QStringLiteral("The file \"%1\" cannot be read: %2").arg(file_path_, file.errorString()));
        return;
    }
    // Checked before anything is read or sent: a provider refuses such files anyway.
    if (file.size() > kMaxMachineReportBytes) {
        // A file of exactly 20971520 bytes passes; one byte more ends here, before its content is
        // loaded.
        end_with_error(QStringLiteral("The file is larger than 20 MB. Please choose a smaller image or PDF."));
        return;
    }
    const QString mime_type = machine_report_mime_type(file_path_);
    const bool is_pdf = mime_type == QLatin1String("application/pdf");
    // The mode is settled before the key and the provider, because the built-in mode uses neither:
    // a missing key must not stop a scan through the backend.
    switch (resolve_ai_mode(config_.mode)) {
    case AiMode::Off:
        end_with_error(
            QStringLiteral("AI features are currently disabled.\n\nPlease enable Built-in AI or Custom AI in "
                           "Settings → AI Configuration."));
        return;
    case AiMode::Unknown: end_with_error(QStringLiteral("Invalid AI Mode.")); return;
    case AiMode::Builtin: extract_through_backend(mime_type, file.readAll().toBase64()); return;
    case AiMode::Custom: break;
    }
    // Tested ahead of the empty key, so that a known problem with the key is shown instead of the
    // general message that it is missing.
    if (!config_.key_problem.isEmpty()) {
        end_with_error(config_.key_problem);
        return;
    }
    if (config_.api_key.isEmpty()) {
        end_with_error(QStringLiteral("API Key is missing in AI Configuration. Please configure it in Settings."));
        return;
    }
    const QString provider_value = config_.provider.toLower();
    const std::optional<AiProvider> provider = provider_from_value(provider_value);
    // An unrecognised provider is an empty optional, which also differs from Gemini. A PDF with
    // provider "foo" therefore gets the PDF message here, while an image with "foo" goes on to the
    // unsupported-provider message below.
    if (is_pdf && provider != AiProvider::Gemini) {
        end_with_error(pdf_refused(provider_value));
        return;
    }
    if (!provider) {
        end_with_error(QStringLiteral("Provider '%1' is not supported for vision extraction.").arg(provider_value));
        return;
    }
    // Kept in the object because on_reply_finished() needs it later to know which reply layout and
    // error prefix apply.
    provider_ = *provider;
    const QString model = model_for(provider_, config_.model);
    post(provider_, config_.endpoint, extraction_path(provider_, model), config_.api_key,
         extraction_body(provider_, model, mime_type, file.readAll().toBase64()));
}

void MachineReportJob::extract_through_backend(const QString& mime_type, const QByteArray& file_base64)
{
    const BackendResult result =
        APIClient::instance().ai_extract(mime_type, file_base64, extraction_prompt(), &stop_token());
    // The stop token is looked at before the result, since a stopped call can also come back as a
    // failure and would then be shown to the user as an error.
    if (stop_token().triggered()) {
        abort();
        return;
    }
    if (!result.ok) {
        end_with_error(builtin_failure(result));
        return;
    }
    const QString answer = string_member(result.data, "result");
    // A missing or empty "result" is read as "{}", so the scan succeeds with an empty map of
    // tests.
    finish_with(read_extracted_tests(answer.isEmpty() ? QStringLiteral("{}") : answer));
}

void MachineReportJob::finish_with(ExtractionReading reading)
{
    if (!reading.error.isEmpty()) {
        failure_ = ScanFailure::Answer;
        end_with_error(reading.error);
        return;
    }
    tests_ = std::move(reading.tests);
    end_with_success();
}

void MachineReportJob::on_reply_finished()
{
    const QByteArray body = reply()->readAll();
    const int status = reply()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Error statuses are handled first because Qt reports them as network errors too; the check
    // below would otherwise hide the provider's own message. Without any HTTP reply the attribute
    // is invalid and status is 0.
    if (status >= 400) {
        failure_ = ScanFailure::Server;
        end_with_error(extraction_status_error(provider_, body));
        return;
    }
    if (const QString failure = failure_description(); !failure.isEmpty()) {
        // A redirect is the provider's answer; anything else never reached it or never came back.
        failure_ = status >= 300 ? ScanFailure::Server : ScanFailure::Network;
        // A 302 counts as Server, while status 0, or a 200 whose transfer broke off, counts as
        // Network.
        end_with_error(failure);
        return;
    }
    finish_with(read_extraction_reply(provider_, body));
}

void MachineReportJob::emit_error(const QString& message) { emit finished_error(tag_, message, failure_); }

void MachineReportJob::emit_success() { emit finished_success(tag_, tests_); }
