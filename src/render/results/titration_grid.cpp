#include "render/results/titration_grid.h"

#include "render/results/result_table_style.h"
#include "render/settings_values.h"

#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

struct Antigen {
    QString label;
    QHash<QString, QString> values;  // dilution label -> "+" or "-"
};

struct Grid {
    QStringList dilutions;
    QList<Antigen> antigens;
};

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

Grid group_rows(const Records& rows)
{
    Grid grid;
    for (const Record& row : rows) {
        const QString group = value_text(row.value(QStringLiteral("parameter_group"))).trimmed();
        const QString name = value_text(row.value(QStringLiteral("parameter_name")));
        const QString dilution = dilution_of(name);
        if (!dilution.isEmpty() && !grid.dilutions.contains(dilution)) {
            grid.dilutions << dilution;
        }
        const QString label = group.isEmpty() ? name : group;
        auto antigen = std::find_if(grid.antigens.begin(), grid.antigens.end(),
                                    [&](const Antigen& a) { return a.label == label; });
        if (antigen == grid.antigens.end()) {
            grid.antigens << Antigen{label, {}};
            antigen = grid.antigens.end() - 1;
        }
        const QVariant value = row.value(QStringLiteral("result_value"));
        antigen->values.insert(dilution, is_absent(value) ? QStringLiteral("-") : value_text(value));
    }
    if (grid.dilutions.isEmpty()) {
        grid.dilutions << QStringLiteral("Result");
    }
    return grid;
}

}  // namespace

double paint_titration_grid(QPainter& painter, const ResultTableStyle& style, double x0, double y, double w,
                            const Records& rows)
{
    const Grid grid = group_rows(rows);
    const double antigen_w = 0.3 * w;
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
        paint_column_separator(painter, style, cx, y, style.th_height);
        cx += dilution_w;
    }
    y += style.th_height + style.th_mb;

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
            const bool positive = value == QLatin1String("+");
            painter.setPen(QPen(positive ? style.high_text_c : style.tcolor));
            painter.setFont(positive ? style.row_bold_font : style.row_font);
            draw_cell_text(painter, cx + style.row_pad_h, y + style.row_pad_v, dilution_w - 2 * style.row_pad_h, cell_h,
                           Qt::AlignCenter, value);
            paint_column_separator(painter, style, cx, y, style.row_h);
            cx += dilution_w;
        }
        y += style.row_h + style.row_spacing;
    }
    return y;
}
