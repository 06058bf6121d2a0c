/*
 * Reads a stored text as a web base address and gives it back in encoded form, or the fallback as
 * soon as a step fails.
 */
#include "operations/settings/web_address_setting.h"

#include "data/repositories/settings.h"

#include <QUrl>

#include <exception>
#include <optional>

QString web_address_setting(Db& conn, const QString& key, const QString& fallback)
{
    std::optional<QString> stored;
    try {
        stored = get_setting(conn, key);
    } catch (const std::exception&) {
        return fallback;
    }
    const QUrl address(stored.value_or(QString()).trimmed(), QUrl::StrictMode);
    const bool web = address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http");
    if (!web || address.host().isEmpty() || address.hasQuery() || address.hasFragment()) return fallback;
    // A loop, since one chop is not enough: a path "/api//" has to end as "/api".
    QString text = address.toString(QUrl::FullyEncoded);
    while (text.endsWith(QLatin1Char('/'))) text.chop(1);
    return text;
}
