/*
 * Escapes values for Drive's query syntax and for URLs, which need different rules.
 */
#include "services/drive/drive_query.h"

QString drive_query_literal(const QString& value)
{
    QString escaped = value;
    // Backslashes come first. The other way round, the backslash put before a quote would be
    // doubled, and a'b would become a\\'b instead of a\'b.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return escaped;
}

QString drive_path_segment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

QUrl with_query(const QString& base, const QList<QPair<QString, QString>>& pairs)
{
    QString query;
    for (const auto& [key, value] : pairs) {
        if (!query.isEmpty()) query += QLatin1Char('&');
        query += QString::fromLatin1(QUrl::toPercentEncoding(key)) + QLatin1Char('=')
                 + QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    return QUrl(base + QLatin1Char('?') + query, QUrl::StrictMode);
}
