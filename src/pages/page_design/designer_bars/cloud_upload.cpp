/*
 * Sends one design to the cloud and reports the outcome in a box. The name is asked for first,
 * then the request runs off the user-interface thread while the window waits. A refusal goes
 * through failure_reason() and readable_reason(), which boil the backend's answer down to a short
 * line of text, while an exception ends in a box of its own.
 */
#include "pages/page_design/designer_bars/cloud_upload.h"

#include "core/uploads.h"
#include "core/whole_characters.h"
#include "operations/report_templates/template_design.h"
#include "services/backend/api_client.h"
#include "services/templates/template_uploads.h"
#include "ui/busy_work.h"
#include "ui/input_dialog.h"
#include "ui/message_box.h"

#include <QRegularExpression>

#include <exception>

namespace {

constexpr int kLongestReason = 300;

// The backend may answer a refusal with its JSON error body or a whole HTML page; the box shows
// the sentence in it.
QString readable_reason(QString reason)
{
    // With exceptions turned off, text that is not JSON yields a discarded value, which is no
    // object and so falls through to the HTML check.
    const Json body = Json::parse(reason.toStdString(), nullptr, false);
    if (body.is_object()) {
        // The first member holding a string wins. With {"error": {}, "message": "Quota reached"}
        // the object under "error" is passed over and "Quota reached" is shown. If none holds a
        // string, the raw JSON stays.
        for (const char* member : {"detail", "error", "message"}) {
            const auto found = body.find(member);
            if (found != body.end() && found->is_string()) {
                reason = QString::fromStdString(found->get<std::string>());
                break;
            }
        }
    } else if (reason.trimmed().startsWith(QLatin1Char('<'))) {
        // These elements go together with their content, before the bare tags do; otherwise their
        // CSS or script would remain as text. The inverted greediness stops each match at its
        // first closing tag, and \b keeps <header> from matching as <head>.
        // "<style>p{}</style><p>Busy</p>" ends as "Busy" once simplified.
        static const QRegularExpression unseen(QStringLiteral("<(head|style|script)\\b.*</\\1\\s*>"),
                                               QRegularExpression::CaseInsensitiveOption
                                                   | QRegularExpression::DotMatchesEverythingOption
                                                   | QRegularExpression::InvertedGreedinessOption);
        static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
        reason.replace(unseen, QStringLiteral(" ")).replace(markup, QStringLiteral(" "));
    }
    reason = reason.simplified();
    // One place is kept for the ellipsis: 299 and 1 make the limit of 300.
    if (reason.size() > kLongestReason) reason = cut_at_whole_characters(reason, kLongestReason - 1) + QChar(0x2026);
    return reason;
}

QString failure_reason(const BackendResult& result)
{
    const auto error = result.data.find("error");
    if (error == result.data.end()) return QStringLiteral("Unknown error");
    // An error that is not a string is dumped to JSON text, which readable_reason() parses again:
    // {"detail": "Name taken"} still shows as "Name taken".
    return readable_reason(QString::fromStdString(error->is_string() ? error->get<std::string>() : error->dump()));
}

}  // namespace

void upload_design_to_cloud(QWidget* parent, const CloudUpload& upload)
{
    const auto [name, confirmed] =
        show_input(parent, QStringLiteral("Upload to Cloud"), upload.name_label, upload.default_name);
    if (!confirmed || name.isEmpty()) return;
    try {
        const QString thumbnail = resolve_stored_path(upload.thumbnail_path);
        const bool update = !upload.cloud_id.isEmpty();
        // Filled through the reference inside run_busy() and read only after that call has
        // returned.
        BackendResult result;
        // The backend client blocks its caller, which must not be the user-interface thread.
        run_busy([&] {
            APIClient& api = APIClient::instance();
            // An update sends the name and design under the existing id; the template type goes
            // along only for a new upload.
            result = update ? update_cloud_template(
                         api, upload.cloud_id, Json{{"name", name.toStdString()}, {"settings_json", upload.design}},
                         thumbnail)
                            : upload_template(api, upload.template_type, name, upload.design, thumbnail);
        });
        if (!result.ok) {
            show_error(parent, QStringLiteral("Upload Failed"),
                       QStringLiteral("Could not sync template to cloud:\n") + failure_reason(result));
            return;
        }
        show_info(parent, QStringLiteral("Success"),
                  QStringLiteral("Template '%1' %2 successfully!")
                      .arg(name, update ? QStringLiteral("updated") : QStringLiteral("uploaded")));
    } catch (const std::exception& error) {
        show_error(parent, QStringLiteral("Error"),
                   QStringLiteral("Cloud sync failed: ") + QString::fromUtf8(error.what()));
    }
}

QString cloud_id_of(const std::optional<TemplateDesign>& stored)
{
    // Trimmed, so an id of nothing but spaces counts as none and leads to a new upload.
    return stored ? stored->cloud_id.trimmed() : QString();
}
