#pragma once

#include <QString>

#include <utility>

// One column of a ListTable. `align` is "right", "center" or anything else for left, compared
// exactly. `width` is the column's share of the view beside the others'. `mode` is carried for
// the pages' own bookkeeping, except CONTENT_WIDTH: such a column is as wide as its header and
// its cells (dates, phones, badges and buttons are never cut), and NAME: a text that keeps at
// least its share of the whole view while its cells need it; every other column is a text that
// shares what the content columns leave (see fit_column_widths). A CONTENT_WIDTH column with
// `fits` set is as wide as its widest cell over the rows shown so far, but no wider than a cell
// showing `fits` needs: labels of a known shape take only the room they use.
struct ColumnDef {
    inline static const QString CONTENT_WIDTH = QStringLiteral("content");
    inline static const QString NAME = QStringLiteral("name");

    ColumnDef(QString column_name, int column_width = 120, QString column_align = QStringLiteral("left"),
              QString column_mode = {}, QString column_fits = {})
        : name(std::move(column_name)), width(column_width), align(std::move(column_align)),
          mode(std::move(column_mode)), fits(std::move(column_fits))
    {}

    bool keeps_width() const { return mode == CONTENT_WIDTH; }

    QString name;
    int width;
    QString align;
    QString mode;
    QString fits;
};
