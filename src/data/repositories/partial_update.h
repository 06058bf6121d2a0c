#pragma once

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
        if (!value) return;
        assignments_.append(column + QStringLiteral(" = ?"));
        params_.append(QVariant::fromValue(*value));
    }

    // Runs the update and commits; false, with nothing run or committed, when no value was given.
    bool run_and_commit(Db& conn, qint64 id);

private:
    QString table_;
    QStringList assignments_;
    QVariantList params_;
};
