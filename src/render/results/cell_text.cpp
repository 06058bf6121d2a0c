#include "render/results/cell_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

CellText wrapped(const QString& text, const QFont& font, double width)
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
            cell.lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (cell.lines.size() == before) {
            cell.lines.append(QString());
        }
    }
    return cell;
}

struct WrapKey {
    QString text;
    QString font;
    double width;

    bool operator==(const WrapKey& other) const
    {
        return width == other.width && text == other.text && font == other.font;
    }
};

size_t qHash(const WrapKey& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font, key.width); }

// Tables repeat most of their cells' texts (units, ranges, results), and each row is laid out
// to paginate and again to paint: the wraps of late are kept, per thread.
constexpr qsizetype kKeptWraps = 4096;

}  // namespace

CellText wrap_cell_text(const QString& text, const QFont& font, double width)
{
    thread_local QHash<WrapKey, CellText> kept;
    WrapKey key{text, font.key(), width};
    if (const auto found = kept.constFind(key); found != kept.constEnd()) return *found;
    if (kept.size() >= kKeptWraps) kept.clear();
    const CellText cell = wrapped(text, font, width);
    kept.insert(std::move(key), cell);
    return cell;
}

double widest_line(const CellText& cell, const QFont& font)
{
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QString& line : cell.lines) widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}
