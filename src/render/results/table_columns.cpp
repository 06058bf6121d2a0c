#include "render/results/table_columns.h"

#include "core/errors.h"
#include "data/json_text.h"
#include "render/results/cell_text.h"
#include "render/results/result_row.h"
#include "render/results/result_rows.h"
#include "render/results/result_table_style.h"
#include "render/settings_values.h"

#include <QFontMetricsF>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Reads one switch of the first row's stored configuration (a JSON text or a map); a missing
// or unreadable configuration leaves every switch on.
bool config_allows(const QVariant& raw_config, const char* key)
{
    if (raw_config.typeId() == QMetaType::QString) {
        const QString text = raw_config.toString();
        if (text.isEmpty()) {
            return true;
        }
        try {
            const Json config = json_loads(text);
            if (!config.is_object() || !config.contains(key)) {
                return true;
            }
            return json_truthy(config.at(key));
        } catch (const DataError&) {
            return true;
        }
    }
    const QVariantMap config = raw_config.toMap();
    const QString name = QString::fromLatin1(key);
    return !config.contains(name) || is_truthy(config.value(name));
}

bool any_filled(const QList<ResultRow>& rows, QString ResultRow::*field)
{
    return std::any_of(rows.begin(), rows.end(),
                       [&](const ResultRow& row) { return !(row.*field).trimmed().isEmpty(); });
}

// The widest line of a column's texts in `font`, with the cell's padding.
double one_line_need(const QStringList& texts, const QFont& font, double padding)
{
    double widest = 0;
    for (const QString& text : texts) widest = std::max(widest, widest_line(wrap_cell_text(text, font, 1e9), font));
    return widest + padding;
}

// Each column is widened to print its header whole, from the column whose texts are widest (it
// wraps them), as far as that column keeps its own header whole.
void give_headers_their_room(TableColumns& columns, const std::array<double, 4>& text_need,
                             const std::array<double, 4>& header_need)
{
    const auto widest =
        static_cast<qsizetype>(std::max_element(text_need.begin(), text_need.end()) - text_need.begin());
    for (qsizetype i = 0; i < columns.widths.size(); ++i) {
        const double short_by = header_need.at(static_cast<size_t>(i)) - columns.widths.at(i);
        if (i == widest || short_by <= 0) continue;
        const double lent = std::min(short_by, columns.widths.at(widest) - header_need.at(static_cast<size_t>(widest)));
        if (lent <= 0) return;
        columns.widths[i] += lent;
        columns.widths[widest] -= lent;
    }
}

// The Ref. Range and Units columns take, from the room the other columns leave beyond their
// widest text (and never below their header), what they need to print their own on one line;
// every lender gives in proportion to its room, and where there is not room enough for all,
// each short column gets its share of what there is. Columns whose texts fit keep the design's
// shares; a column narrower than its header then gets its header's room.
void share_by_content(TableColumns& columns, const QList<ResultRow>& rows, const ResultTableStyle& style)
{
    std::array<QStringList, 4> texts;
    for (const ResultRow& row : rows) {
        const QStringList cells = table_cell_texts(row, columns, false);
        for (size_t i = 0; i < texts.size(); ++i) texts.at(i) << cells.value(static_cast<qsizetype>(i));
    }
    const double padding = 2 * style.row_pad_h + 1;
    // A marked result keeps room for the widest badge beside it.
    const double badge = QFontMetricsF(style.badge_font).horizontalAdvance(QStringLiteral("POS")) + 6 + 4;
    const std::array<double, 4> text_need{
        one_line_need(texts[0], style.row_font, padding), one_line_need(texts[1], style.row_bold_font, padding + badge),
        one_line_need(texts[2], style.row_font, padding), one_line_need(texts[3], style.row_font, padding)};
    // The header is drawn in a box cut to whole units, so two more units keep its last letter.
    const QFontMetricsF header_metrics(style.hdr_font);
    std::array<double, 4> header_need{};
    std::array<double, 4> need{};
    for (size_t i = 0; i < need.size(); ++i) {
        header_need.at(i) = std::ceil(header_metrics.horizontalAdvance(columns.headers.at(static_cast<qsizetype>(i))))
                            + 2 * style.th_pad_h + 2;
        need.at(i) = std::max(text_need.at(i), header_need.at(i));
    }
    std::array<double, 4> short_by{};
    std::array<double, 4> room{};
    double wanted = 0;
    double spare = 0;
    for (size_t i = 0; i < need.size(); ++i) {
        const double width = columns.widths.at(static_cast<qsizetype>(i));
        if (i >= 2 && need.at(i) > width) short_by.at(i) = need.at(i) - width;
        if (need.at(i) < width) room.at(i) = width - need.at(i);
        wanted += short_by.at(i);
        spare += room.at(i);
    }
    if (wanted > 0 && spare > 0) {
        const double moved = std::min(wanted, spare);
        for (size_t i = 0; i < need.size(); ++i) {
            columns.widths[static_cast<qsizetype>(i)] += short_by.at(i) * moved / wanted - room.at(i) * moved / spare;
        }
    }
    give_headers_their_room(columns, text_need, header_need);
}

}  // namespace

void keep_column_shares(QList<ResultRow>& rows, const ResultTableStyle& style, double width)
{
    const QString report_type = table_report_type(rows);
    if (rows.isEmpty() || width <= 0 || report_type == QLatin1String("pos_neg")) return;
    QList<double> shares;
    for (const double column : table_columns(report_type, rows, style, width).widths) shares << column / width;
    for (ResultRow& row : rows) row.column_shares = shares;
}

QString table_report_type(const QList<ResultRow>& rows)
{
    // A type of no name reads as the default: none of the painters tells it apart.
    if (rows.isEmpty() || rows.first().report_type.isEmpty()) return QStringLiteral("reference_range");
    return rows.first().report_type;
}

TableColumns table_columns(const QString& report_type, const QList<ResultRow>& rows, const ResultTableStyle& style,
                           double width)
{
    TableColumns columns;
    if (report_type != QLatin1String("pos_neg")) {
        double total = style.c1 + style.c2 + style.c3 + style.c4;
        if (total == 0) {
            total = 1;
        }
        columns.headers = {QStringLiteral("Investigation"), QStringLiteral("Result"), QStringLiteral("Ref. Range"),
                           QStringLiteral("Units")};
        const QList<double> kept = rows.isEmpty() ? QList<double>() : rows.first().column_shares;
        if (kept.size() == 4) {
            for (const double share : kept) columns.widths << width * share;
            return columns;
        }
        for (const double share : {style.c1, style.c2, style.c3, style.c4}) {
            columns.widths << width * share / total;
        }
        if (report_type != QLatin1String("descriptive") && report_type != QLatin1String("titration")) {
            share_by_content(columns, rows, style);
        }
        return columns;
    }
    const QVariant raw_config = rows.isEmpty() ? QVariant() : rows.first().report_config;
    columns.show_expected = config_allows(raw_config, "show_expected") && any_filled(rows, &ResultRow::reference_range);
    columns.show_method = config_allows(raw_config, "show_method") && any_filled(rows, &ResultRow::unit);
    columns.headers = {QStringLiteral("Investigation"), QStringLiteral("Result")};
    if (columns.show_expected) {
        columns.headers << QStringLiteral("Expected Normal");
    }
    if (columns.show_method) {
        columns.headers << QStringLiteral("Method");
    }
    QList<double> shares;
    if (columns.show_expected && columns.show_method) {
        shares = {0.36, 0.24, 0.24, 0.16};
    } else if (columns.show_expected || columns.show_method) {
        shares = {0.42, 0.28, 0.30};
    } else {
        shares = {0.55, 0.45};
    }
    for (const double share : shares) {
        columns.widths << width * share;
    }
    return columns;
}
