#include "render/results/cell_text.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

CellText wrap_cell_text(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    CellText cell;
    cell.line_height = metrics.height();
    const double line_width = std::max(1.0, width);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        const qsizetype before = cell.lines.size();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(line_width);
            const QString part = paragraph.mid(line.textStart(), line.textLength()).trimmed();
            cell.lines.append(part);
            cell.widest = std::max(cell.widest, metrics.horizontalAdvance(part));
        }
        layout.endLayout();
        if (cell.lines.size() == before) {
            cell.lines.append(QString());
        }
    }
    return cell;
}
