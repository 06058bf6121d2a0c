#include "services/backend/api_client.h"

#include "services/ai/ai_providers.h"
#include "services/backend/backend_config.h"
#include "services/backend/http_session.h"
#include "services/backend/token_store.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QUuid>

namespace {

using FormFields = QList<QPair<QString, QByteArray>>;

QByteArray json_text(const Json& value)
{
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// A text member as it is, anything else as its JSON text.
QByteArray field_value(const Json& value)
{
    if (value.is_string()) return QByteArray::fromStdString(value.get<std::string>());
    return json_text(value);
}

QByteArray url_encoded(const FormFields& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty()) body += '&';
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(QString::fromUtf8(value));
    }
    return body;
}

QByteArray image_type_of(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png")) return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "image/jpeg";
    if (suffix == QLatin1String("gif")) return "image/gif";
    if (suffix == QLatin1String("webp")) return "image/webp";
    return "application/octet-stream";
}

// A quoted name of a part header: the quote and line breaks would end it early.
QByteArray quoted_part_name(const QString& name)
{
    QByteArray text = name.toUtf8();
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

struct Multipart {
    QByteArray content_type;
    QByteArray body;
};

Multipart multipart(const FormFields& fields, const QString& file_name, const QByteArray& file_type,
                    const QByteArray& file_bytes)
{
    const QByteArray boundary = "----corvun" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    for (const auto& [name, value] : fields) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quoted_part_name(name) + "\r\n\r\n";
        body += value + "\r\n";
    }
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"thumbnail\"; filename="
            + quoted_part_name(file_name) + "\r\nContent-Type: " + file_type + "\r\n\r\n";
    body += file_bytes + "\r\n--" + boundary + "--\r\n";
    return {"multipart/form-data; boundary=" + boundary, body};
}

// The id as one path segment: a "/" or ".." in it could not reach another endpoint.
QString id_segment(const QString& template_id) { return QString::fromLatin1(QUrl::toPercentEncoding(template_id)); }

QList<QPair<QString, QString>> type_query(const QString& template_type)
{
    if (template_type.isEmpty()) return {};
    return {{QStringLiteral("type"), template_type}};
}

}  // namespace

BackendResult APIClient::send_form(const QByteArray& method, const QString& endpoint, const FormFields& fields,
                                   const QString& thumbnail_path)
{
    if (!BackendConfig::is_configured()) return backend_failure(kBackendNotConfigured);
    HttpCall call;
    call.method = method;
    call.url = QUrl(BackendConfig::get_api_url(endpoint));
    const QString token = TokenStore::get_access_token();
    if (!token.isEmpty() && is_sendable_key(token)) call.headers.append({"Authorization", "Bearer " + token.toUtf8()});
    if (!thumbnail_path.isEmpty() && QFileInfo(thumbnail_path).isFile()) {
        QFile file(thumbnail_path);
        if (!file.open(QIODevice::ReadOnly)) {
            return backend_failure(
                QStringLiteral("The thumbnail %1 cannot be read: %2").arg(thumbnail_path, file.errorString()));
        }
        const Multipart form =
            multipart(fields, QFileInfo(thumbnail_path).fileName(), image_type_of(thumbnail_path), file.readAll());
        call.headers.append({"Content-Type", form.content_type});
        call.body = form.body;
    } else {
        call.headers.append({QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded")});
        call.body = url_encoded(fields);
    }
    call.connect_timeout_ms = BackendConfig::timeout_ms();
    call.read_timeout_ms = call.connect_timeout_ms;
    const HttpReply reply = session_.exchange(call);
    if (reply.failure) return backend_failure(reply.failure->description);
    online_ = true;
    if (reply.status >= 200 && reply.status <= 299) {
        const Json body = Json::parse(reply.body.begin(), reply.body.end(), nullptr, false);
        if (body.is_discarded()) return backend_failure(QStringLiteral("The reply is not valid JSON."));
        return {true, body};
    }
    return backend_failure(QString::fromUtf8(reply.body));
}

BackendResult APIClient::upload_template(const QString& name, const QString& template_type, const Json& settings_json,
                                         const QString& thumbnail_path)
{
    const FormFields fields{{QStringLiteral("name"), name.toUtf8()},
                            {QStringLiteral("template_type"), template_type.toUtf8()},
                            {QStringLiteral("settings_json"), json_text(settings_json)}};
    return send_form("POST", QStringLiteral("/templates/upload/"), fields, thumbnail_path);
}

BackendResult APIClient::get_my_templates(const QString& template_type)
{
    return _request("GET", QStringLiteral("/templates/my/"), std::nullopt, type_query(template_type));
}

BackendResult APIClient::sync_templates(const QString& template_type)
{
    return _request("GET", QStringLiteral("/templates/sync/"), std::nullopt, type_query(template_type));
}

BackendResult APIClient::update_cloud_template(const QString& template_id, const Json& data,
                                               const QString& thumbnail_path)
{
    FormFields fields;
    if (data.is_object()) {
        for (const auto& [key, value] : data.items()) fields.append({QString::fromStdString(key), field_value(value)});
    }
    return send_form("PUT", QStringLiteral("/templates/") + id_segment(template_id) + QStringLiteral("/update/"),
                     fields, thumbnail_path);
}

BackendResult APIClient::delete_cloud_template(const QString& template_id)
{
    return _request("DELETE", QStringLiteral("/templates/") + id_segment(template_id) + QStringLiteral("/delete/"));
}
