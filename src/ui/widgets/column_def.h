#pragma once

#include <QString>

#include <utility>

// One column of a DataTable. `align` is "right", "center" or anything else for left, compared
// exactly; `mode` is carried for the pages' own bookkeeping and never read by the table.
struct ColumnDef {
    ColumnDef(QString column_name, int column_width = 120, QString column_align = QStringLiteral("left"),
              QString column_mode = {})
        : name(std::move(column_name)), width(column_width), align(std::move(column_align)),
          mode(std::move(column_mode))
    {}

    QString name;
    int width;
    QString align;
    QString mode;
};
