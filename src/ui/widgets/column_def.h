#pragma once

#include <QString>

#include <utility>

// One column of a ListTable. `align` is "right", "center" or anything else for left, compared
// exactly. `mode` is carried for the pages' own bookkeeping, except CONTENT_WIDTH: such a column
// keeps its width (at least its header's) whatever the viewport, and the other columns share the
// rest, so dates, phones and buttons are never cut while names take what is left; on a viewport
// too narrow for them all it gives back the room it holds beyond its header and cells. Such a column
// with `fits` set is as wide as its widest cell or its header, but no wider than a cell showing
// `fits` needs: labels of a known shape take only the room they use, and names get the rest.
// A shared column with `fits` set keeps the width a cell showing `fits` needs until the view is
// too narrow for it beside the others' headers; then it yields first, down to its own header.
// CONTENT_WIDTH_YIELDING is CONTENT_WIDTH for a text that may wrap or end in "…": on a view too
// narrow for every header, such a column gives up its sample's room down to its header next, and
// where the headers wrap, its cells' room down to its wrapped header, giving after the others.
struct ColumnDef {
    inline static const QString CONTENT_WIDTH = QStringLiteral("content");
    inline static const QString CONTENT_WIDTH_YIELDING = QStringLiteral("content, yielding");

    ColumnDef(QString column_name, int column_width = 120, QString column_align = QStringLiteral("left"),
              QString column_mode = {}, QString column_fits = {})
        : name(std::move(column_name)), width(column_width), align(std::move(column_align)),
          mode(std::move(column_mode)), fits(std::move(column_fits))
    {}

    bool keeps_width() const { return mode == CONTENT_WIDTH || mode == CONTENT_WIDTH_YIELDING; }

    QString name;
    int width;
    QString align;
    QString mode;
    QString fits;
};
