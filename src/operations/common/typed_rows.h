#pragma once

#include "data/record.h"

#include <QList>

#include <optional>

// The repository's rows as a service's typed values, each converted by `from`.
template <typename Row>
QList<Row> typed_rows(const Records& rows, Row (*from)(const Record&))
{
    QList<Row> typed;
    typed.reserve(rows.size());
    for (const Record& row : rows) typed << from(row);
    return typed;
}

// A repository's single row as a typed value, none when it is missing.
template <typename Row>
std::optional<Row> typed_row(const std::optional<Record>& row, Row (*from)(const Record&))
{
    if (!row) return std::nullopt;
    return from(*row);
}
