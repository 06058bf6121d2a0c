/*
 * Reads values out of input maps and builds the SQL fragments and parameter lists that go with
 * them; a missing key is kept apart from a key holding null.
 */
#include "data/input_map.h"

#include <QSet>
#include <QStringList>

MissingKeyError::MissingKeyError(const QString& key)
    : DataError(QStringLiteral("Missing required value: %1").arg(key)), key_(key)
{}

QVariant required_value(const Record& data, const QString& key)
{
    const auto found = data.constFind(key);
    if (found == data.constEnd()) throw MissingKeyError(key);
    return found.value();
}

QVariant value_or(const Record& data, const QString& key, const QVariant& fallback)
{
    const auto found = data.constFind(key);
    return found == data.constEnd() ? fallback : found.value();
}

QVariantList values_or_defaults(const Record& data, const ColumnDefaults& columns)
{
    QVariantList values;
    values.reserve(columns.size());
    for (const ColumnDefault& column : columns) values.append(value_or(data, column.column, column.fallback));
    return values;
}

QString placeholders(qsizetype count) { return QStringList(count, QStringLiteral("?")).join(QLatin1Char(',')); }

// For 7, 3, 7 the result is 7, 3. Size the placeholders from this list and not from the ids passed
// in, or the counts will not match.
QVariantList distinct_ids(const QList<qint64>& ids)
{
    QVariantList params;
    QSet<qint64> seen;
    for (qint64 id : ids) {
        if (seen.contains(id)) continue;
        seen.insert(id);
        params.append(id);
    }
    return params;
}

QString limit_clause(int limit) { return QStringLiteral(" LIMIT ") + QString::number(limit); }

// An empty search gives "%%", which matches every text but not NULL.
QString like_pattern(const QString& search) { return QLatin1Char('%') + search + QLatin1Char('%'); }
