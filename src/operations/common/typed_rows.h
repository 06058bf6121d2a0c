#pragma once

#include "data/record.h"

#include <QList>

// The repository's rows as a service's typed values, each converted by `from`.
template <typename Row>
QList<Row> typed_rows(const Records& rows, Row (*from)(const Record&))
{
    QList<Row> typed;
    typed.reserve(rows.size());
    for (const Record& row : rows) typed << from(row);
    return typed;
}
