/*
 * Parses the content and checks its members one after another, returning the first problem found
 * or an empty text. No key is required, so an empty object is accepted.
 */
#include "services/backup/api_config_check.h"

#include <QHostAddress>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace {

bool is_loopback(const QString& host)
{
    // QHostAddress parses addresses and looks up no names, so "localhost" is compared as text;
    // another host name gives a null address and does not count as loopback.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QString address_problem(const std::string& key, const nlohmann::json& value)
{
    if (!value.is_string()) return QString::fromStdString(key) + QStringLiteral(" is not text");
    const QUrl url(QString::fromStdString(value.get<std::string>()), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool secure = scheme == QLatin1String("https") && !url.host().isEmpty();
    const bool local = scheme == QLatin1String("http") && is_loopback(url.host());
    if (!url.isValid() || !(secure || local))
        return QString::fromStdString(key) + QStringLiteral(" is not an https address");
    return {};
}

}  // namespace

QString api_config_problem(const QByteArray& content)
{
    // With exceptions off, malformed or empty content comes back as a discarded value instead of
    // throwing.
    const nlohmann::json config =
        nlohmann::json::parse(content.constData(), content.constData() + content.size(), nullptr, false);
    if (config.is_discarded() || !config.is_object()) return QStringLiteral("it is not a JSON object");
    for (const auto& [key, value] : config.items()) {
        if (key == "base_url" || key == "frontend_url") {
            const QString problem = address_problem(key, value);
            if (!problem.isEmpty()) return problem;
        } else if (key == "api_prefix" || key == "hmac_secret") {
            if (!value.is_string()) return QString::fromStdString(key) + QStringLiteral(" is not text");
        } else if (key == "timeout") {
            // The type is tested first because get<double> throws on text. 0 is refused and 0.5
            // accepted.
            if (!value.is_number() || value.get<double>() <= 0)
                return QStringLiteral("timeout is not a positive number");
        } else {
            return QStringLiteral("it holds the unknown key ") + QString::fromStdString(key);
        }
    }
    return {};
}
