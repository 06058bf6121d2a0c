#pragma once

#include "core/errors.h"
#include "data/record.h"
#include "data/truthiness.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

// An input map lacks a key its function cannot do without; raised before any statement runs.
class MissingKeyError : public DataError {
public:
    explicit MissingKeyError(const QString& key);
    const QString& key() const { return key_; }

private:
    QString key_;
};

// The value under a required key (null when present with a null value); throws MissingKeyError.
QVariant required_value(const Record& data, const QString& key);

// The value under `key` when the map holds the key (null included), else `fallback`.
QVariant value_or(const Record& data, const QString& key, const QVariant& fallback);

// A column an input map may name, with the value a create stores when the key is absent.
struct ColumnDefault {
    QString column;
    QVariant fallback;
};
using ColumnDefaults = QList<ColumnDefault>;

// The value of each column in order: the map's value when it holds the key (null included),
// else the column's fallback.
QVariantList values_or_defaults(const Record& data, const ColumnDefaults& columns);

// An optional argument as a statement parameter: nothing binds null.
template <typename T>
QVariant optional_param(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// The search pattern "%text%", the text neither trimmed nor escaped.
QString like_pattern(const QString& search);

// "?,?,?": one bound parameter for each of `count` values of an IN list.
QString placeholders(qsizetype count);
// The ids in their first order with repeats dropped, as bound parameters.
QVariantList distinct_ids(const QList<qint64>& ids);

// " LIMIT n" with the row limit written as a decimal integer (a negative limit means no limit).
QString limit_clause(int limit);
