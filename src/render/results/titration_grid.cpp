/*
 * Turns the rows of a titration test into a grid of antigens against dilutions, paints it, and
 * gives the y position below each of its bands. Rows are first grouped by antigen and dilution and
 * the significance note is read from the first row's configuration; then header, antigen rows and
 * note are painted from top to bottom. The painter advances through the same band functions that
 * callers can use, so a height worked out beforehand matches the painted one. The count and note
 * queries share the grouping and note reading with the painter, but nothing is cached, so each
 * call works through the rows again.
 */
#include "render/results/titration_grid.h"

#include "data/json_text.h"
#include "render/results/report_numbers.h"
#include "render/results/result_design.h"
#include "render/results/result_row.h"
#include "render/results/result_table_style.h"
#include "render/settings_values.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// The test's note on significance ("≥ 1:80 — clinically significant") and the lowest dilution
// it makes significant, when the note names one.
struct Significance {
    QString note;
    // Empty when the note holds no number; every "+" is then marked.
    std::optional<double> threshold;
    bool strict = false;  // "> 1:80": 1:80 itself is not significant
};

// The configuration may arrive as a ready map or as JSON text. Text that is empty, is not a JSON
// object, or has no string under the key gives an empty note.
QString configured_note(const QVariant& config)
{
    if (config.typeId() == QMetaType::QVariantMap) {
        return ResultDesign::from_config(config.toMap()).significant_titre.trimmed();
    }
    const QString text = value_text(config).trimmed();
    if (text.isEmpty()) return {};
    try {
        const Json document = json_loads(text);
        // A document that is not an object takes end() too, so one test below covers both it and a
        // missing key.
        const auto note = document.is_object() ? document.find("significant_titre") : document.end();
        if (note == document.end() || !note->is_string()) return {};
        return QString::fromStdString(note->get<std::string>()).trimmed();
    } catch (const std::exception&) {
        return {};  // a configuration that does not read has no note
    }
}

// Only the first row's configuration is consulted, so the note applies to the whole table.
Significance significance_of(const QList<ResultRow>& rows)
{
    Significance significance;
    if (rows.isEmpty()) return significance;
    significance.note = configured_note(rows.first().report_config);
    // Takes the first number in the prepared note, with a sign only if it stands directly before
    // it, spaces aside. "> 80" gives 80 and strict; ">= 80", "≥ 80" and a bare "80" give 80,
    // itself included.
    static const QRegularExpression threshold(QStringLiteral("(>=?|\u2265)?\\s*(\\d+(?:\\.\\d+)?)"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = threshold.match(numbers_for_reading(significance.note));
    if (m.hasMatch()) {
        significance.threshold = read_number(m.captured(2));
        significance.strict = m.captured(1) == QLatin1String(">");
    }
    return significance;
}

// A dilution column ("1/80", "1:80" or "80") as its dilution; nothing for another label.
std::optional<double> dilution_value(const QString& label)
{
    // Anchored at both ends, so a label with other words in it has no dilution value; "1/80",
    // "1:80" and "80" all give 80.
    static const QRegularExpression dilution(QStringLiteral("^\\s*(?:1\\s*[/:]\\s*)?(\\d+)\\s*$"),
                                             QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch m = dilution.match(label);
    return m.hasMatch() ? read_number(m.captured(1)) : std::nullopt;
}

// A reaction is marked when it reaches the significant titre; without a readable one, as is
// every reaction.
bool is_significant(const Significance& significance, const QString& dilution)
{
    const std::optional<double> value = dilution_value(dilution);
    if (!significance.threshold || !value) return true;
    // Compares the dilution's second number: with a threshold of 80, 1:160 counts either way, 1:80
    // only when the bound is not strict, and 1:40 never.
    return significance.strict ? *value > *significance.threshold : *value >= *significance.threshold;
}

struct Antigen {
    QString label;
    QHash<QString, QString> values;  // dilution label -> "+" or "-"
};

// Both lists keep the order of first occurrence, and all antigens share the one list of columns.
struct Grid {
    QStringList dilutions;
    QList<Antigen> antigens;
};

// Text in the first parentheses wins: "O (1:80)" gives "1:80". Without parentheses the last word
// is taken, so "O 1/80" gives "1/80".
QString dilution_of(const QString& name)
{
    static const QRegularExpression in_parentheses(QStringLiteral("\\((.*?)\\)"));
    const QRegularExpressionMatch m = in_parentheses.match(name);
    if (m.hasMatch()) {
        return m.captured(1).trimmed();
    }
    const QStringList words = name.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.last();
}

Grid group_rows(const QList<ResultRow>& rows)
{
    Grid grid;
    for (const ResultRow& result : rows) {
        const QString group = result.parameter_group.trimmed();
        const QString& name = result.parameter_name;
        const QString dilution = dilution_of(name);
        if (!dilution.isEmpty() && !grid.dilutions.contains(dilution)) {
            grid.dilutions << dilution;
        }
        // A row without a group goes under its full parameter name, so each distinct name gets a
        // grid row of its own.
        const QString label = group.isEmpty() ? name : group;
        auto antigen = std::find_if(grid.antigens.begin(), grid.antigens.end(),
                                    [&](const Antigen& a) { return a.label == label; });
        if (antigen == grid.antigens.end()) {
            grid.antigens << Antigen{label, {}};
            // Appending may reallocate the list and invalidate the iterator, so it is taken
            // afresh.
            antigen = grid.antigens.end() - 1;
        }
        // A later row with the same antigen and dilution replaces the earlier value.
        antigen->values.insert(dilution, result.has_result() ? result.result_value : QStringLiteral("-"));
    }
    if (grid.dilutions.isEmpty()) {
        // Keeps at least one column, as the painter divides the width by their number.
        grid.dilutions << QStringLiteral("Result");
    }
    return grid;
}

// Used both to paint the note and to advance past it, so the two cannot drift apart.
double note_height(const ResultTableStyle& style)
{
    return QFontMetricsF(style.row_font).height() + 2 * style.row_pad_v;
}

}  // namespace

double paint_titration_grid(QPainter& painter, const ResultTableStyle& style, double x0, double y, double w,
                            const QList<ResultRow>& rows)
{
    const Grid grid = group_rows(rows);
    const Significance significance = significance_of(rows);
    const double antigen_w = 0.3 * w;
    // With a width of 500 and four dilutions, the antigen column takes 150 and each dilution 87.5.
    const double dilution_w = (w - antigen_w) / static_cast<double>(grid.dilutions.size());

    paint_header_box(painter, style, QRectF(x0, y, w, style.th_height));
    painter.setFont(style.hdr_font);
    painter.setPen(QPen(style.th_text));
    const double header_text_h = style.th_height - 2 * style.th_pad_v;
    draw_cell_text(painter, x0 + style.th_pad_h, y + style.th_pad_v, antigen_w - 2 * style.th_pad_h, header_text_h,
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Antigen"));
    double cx = x0 + antigen_w;
    for (const QString& dilution : grid.dilutions) {
        draw_cell_text(painter, cx + style.th_pad_h, y + style.th_pad_v, dilution_w - 2 * style.th_pad_h, header_text_h,
                       Qt::AlignCenter, dilution);
        // Drawn at the column's left edge, before cx moves on, so the first one parts the antigen
        // column from the dilutions.
        paint_column_separator(painter, style, cx, y, style.th_height);
        cx += dilution_w;
    }
    y = titration_header_below(style, y);

    const double cell_h = style.row_h - 2 * style.row_pad_v;
    for (qsizetype i = 0; i < grid.antigens.size(); ++i) {
        const Antigen& antigen = grid.antigens[i];
        paint_row_box(painter, style, QRectF(x0, y, w, style.row_h), i % 2 == 0 ? style.row_alt : style.row_bg);
        painter.setFont(style.row_bold_font);
        painter.setPen(QPen(style.tcolor));
        draw_cell_text(painter, x0 + style.row_pad_h, y + style.row_pad_v, antigen_w - 2 * style.row_pad_h, cell_h,
                       Qt::AlignLeft | Qt::AlignVCenter, antigen.label);
        cx = x0 + antigen_w;
        painter.setFont(style.row_font);
        for (const QString& dilution : grid.dilutions) {
            const QString value = antigen.values.value(dilution, QStringLiteral("-"));
            // Only a value of exactly "+" can be marked; a graded "++" prints as plain text.
            const bool marked = value == QLatin1String("+") && is_significant(significance, dilution);
            // Pen and font are set for every cell, so a marked one does not colour its neighbours.
            painter.setPen(QPen(marked ? style.high_text_c : style.tcolor));
            painter.setFont(marked ? style.row_bold_font : style.row_font);
            draw_cell_text(painter, cx + style.row_pad_h, y + style.row_pad_v, dilution_w - 2 * style.row_pad_h, cell_h,
                           Qt::AlignCenter, value);
            paint_column_separator(painter, style, cx, y, style.row_h);
            cx += dilution_w;
        }
        y = titration_row_below(style, y);
    }
    if (!significance.note.isEmpty()) {
        const QString line = QStringLiteral("Significant titre: ") + significance.note;
        painter.setFont(style.row_font);
        painter.setPen(QPen(style.tcolor));
        // Starts at y without row_pad_v, since note_height already includes the padding and the
        // text is centred in it.
        draw_cell_text(painter, x0 + style.row_pad_h, y, w - 2 * style.row_pad_h, note_height(style),
                       Qt::AlignLeft | Qt::AlignVCenter, line);
        y = titration_note_below(style, y);
    }
    return y;
}

double titration_header_below(const ResultTableStyle& style, double y) { return y + (style.th_height + style.th_mb); }

double titration_row_below(const ResultTableStyle& style, double y) { return y + (style.row_h + style.row_spacing); }

double titration_note_below(const ResultTableStyle& style, double y)
{
    return y + (note_height(style) + style.row_spacing);
}

qsizetype titration_antigen_count(const QList<ResultRow>& rows) { return group_rows(rows).antigens.size(); }

// True for any non-empty note, even one without a readable threshold, just as the painter prints
// it.
bool titration_has_note(const QList<ResultRow>& rows) { return !significance_of(rows).note.isEmpty(); }
