#pragma once

#include "render/results/result_rows.h"
#include "render/results/result_table_style.h"
#include "render/results/table_columns.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// The units a table is split by between pages: its rows, or for titration each antigen's
// rows together.
using TableUnit = QList<ResultRow>;
QList<TableUnit> table_units(const QList<ResultRow>& rows, const QString& report_type);

// The heading of a chunk: the group's title, its "(continued)" title, or none for rows that
// follow their interpretation on its page.
enum class ChunkHeading { Title, Continued, None };

// The heights of the chunks of one test group, added up unit by unit (rows; antigens for
// titration) from each unit's height, measured once, in the painter's own order of additions:
// a chunk comes out to the last bit as tall as measure_table_chunk paints it, without painting.
// The units are the splitter's; it reports every unit it changes or inserts.
class ChunkHeights {
public:
    ChunkHeights(const QVariantMap& settings, const QString& group_name, const QString& report_type, double usable_w,
                 const QList<TableUnit>& units);

    void changed(qsizetype at);
    void inserted(qsizetype at);

    // A chunk's height as it grows by one unit after another from `from`.
    class Sum {
    public:
        Sum(const ChunkHeights& heights, qsizetype from, ChunkHeading heading);
        bool at_end() const;
        void add_next();
        double height() const;

    private:
        // From the top of the chunk, over the units taken so far: the interpretation or the
        // columns changed everything below them.
        void restart();
        void advance(qsizetype unit);

        const ChunkHeights& heights_;
        const qsizetype from_;
        qsizetype end_;
        const ChunkHeading heading_;
        const bool note_;
        QList<ResultRow> rows_;
        bool carrier_seen_ = false;
        std::optional<ResultRow> interpretation_;
        TableColumns columns_;
        QString current_group_;
        double y_ = 0;
    };

    double height(qsizetype from, qsizetype count, ChunkHeading heading) const;

private:
    struct ExtentsByColumns {
        TableColumns columns;
        QList<std::optional<RowExtent>> extents;
    };

    double head(ChunkHeading heading, const std::optional<ResultRow>& interpretation,
                const TableColumns& columns) const;
    RowExtent extent(qsizetype unit, const TableColumns& columns) const;
    qsizetype antigens(qsizetype unit) const;

    const ResultTableStyle style_;
    const QString group_name_;
    const QString report_type_;
    const bool titration_;
    const double table_w_;
    const double margins_;
    const QList<TableUnit>& units_;
    // Each unit's extent for every set of columns met so far (a positive/negative table's
    // columns follow the rows of the chunk), and each titration unit's antigens.
    mutable QList<ExtentsByColumns> extents_;
    mutable QList<std::optional<qsizetype>> antigens_;
};
