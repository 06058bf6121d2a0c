#pragma once

#include <QString>

#include <utility>

// One column of a DataTable. `align` is "right", "center" or anything else for left, compared
// exactly; `mode` is carried for the pages' own bookkeeping and never read by the table.
struct ColumnDef {
    ColumnDef(QString name, int width = 120, QString align = QStringLiteral("left"), QString mode = {})
        : name(std::move(name)), width(width), align(std::move(align)), mode(std::move(mode))
    {
    }

    QString name;
    int width;
    QString align;
    QString mode;
};
