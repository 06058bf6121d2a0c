/*
 * Keeps the edited value of each column that differs; columns found only in `read` are ignored.
 */
#include "data/changed_columns.h"

Record changed_columns(const Record& edited, const Record& read)
{
    Record changed;
    for (auto column = edited.cbegin(); column != edited.cend(); ++column) {
        if (column.value() != read.value(column.key())) changed.insert(column.key(), column.value());
    }
    return changed;
}
