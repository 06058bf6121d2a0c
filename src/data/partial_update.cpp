#include "data/partial_update.h"

#include "data/connection.h"

void PartialUpdate::set_value(const QString& column, const QVariant& value)
{
    assignments_.append(column + QStringLiteral(" = ?"));
    params_.append(value);
}

void PartialUpdate::set_given(const Record& data, const QString& column)
{
    const auto given = data.constFind(column);
    if (given != data.constEnd()) set_value(column, given.value());
}

void PartialUpdate::set_given(const Record& data, const ColumnDefaults& columns)
{
    for (const ColumnDefault& column : columns) set_given(data, column.column);
}

bool PartialUpdate::run(Db& conn, qint64 id)
{
    if (assignments_.isEmpty()) return false;
    QVariantList params = params_;
    params.append(id);
    return conn.execute(
               QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table_, assignments_.join(QStringLiteral(", "))),
               params)
           > 0;
}
