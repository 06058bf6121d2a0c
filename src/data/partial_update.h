#pragma once

#include "data/input_map.h"
#include "data/record.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

class Db;

// An UPDATE of one row by id that assigns only the columns whose value was given. Column names
// come from the calling code's own literals, never from input.
class PartialUpdate {
public:
    explicit PartialUpdate(QString table) : table_(std::move(table)) {}

    template <typename T>
    void set(const QString& column, const std::optional<T>& value)
    {
        if (value) set_value(column, QVariant::fromValue(*value));
    }
    // Assigns `value`, null included.
    void set_value(const QString& column, const QVariant& value);
    // Assigns the value `data` holds under the column's name as passed, null and empty text
    // included; when the key is absent the column keeps its stored value.
    void set_given(const Record& data, const QString& column);
    void set_given(const Record& data, const ColumnDefaults& columns);

    // Runs the update without committing; true when a row with that id was updated, false when
    // none has it or, with nothing run, when no value was given.
    bool run(Db& conn, qint64 id);

private:
    QString table_;
    QStringList assignments_;
    QVariantList params_;
};
