/*
 * Splits a laid-out text document between pages. `line_cuts` lists the heights where a cut falls
 * between lines, `last_cut_within` picks the furthest one that fits the room left, and
 * `draw_text_slice` paints the resulting range. A slice travels between these steps as two keys in
 * a settings map.
 */
#include "render/page/text_slice.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

double TextSlice::height(const QTextDocument& document) const { return to.value_or(document.size().height()) - from; }

TextSlice TextSlice::of(const QVariantMap& map, const QString& key)
{
    TextSlice slice;
    slice.from = map.value(key + QStringLiteral("_from"), 0.0).toDouble();
    const QString to = key + QStringLiteral("_to");
    if (map.contains(to)) slice.to = map.value(to).toDouble();
    return slice;
}

void TextSlice::store_in(QVariantMap& map, const QString& key) const
{
    map.insert(key + QStringLiteral("_from"), from);
    const QString to_key = key + QStringLiteral("_to");
    if (to) {
        map.insert(to_key, *to);
    } else {
        // A stale end left by an earlier slice would otherwise be read back by `of` and cut the
        // text short.
        map.remove(to_key);
    }
}

QList<double> line_cuts(const QTextDocument& document)
{
    QList<double> cuts;
    const QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* lines = block.layout();
        if (!lines) continue;
        const double top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            cuts.append(top + lines->lineAt(i).y());
        }
    }
    std::sort(cuts.begin(), cuts.end());
    // A cut at the first line's top would leave nothing above it. Lines at 4, 18 and 32 in a
    // document 50 high give the cuts 18, 32 and 50.
    if (!cuts.isEmpty()) cuts.removeFirst();
    const double end = document.size().height();
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](double cut) { return cut <= 0 || cut >= end; }),
               cuts.end());
    cuts.append(end);
    return cuts;
}

std::optional<double> last_cut_within(const QList<double>& cuts, double from, double room)
{
    std::optional<double> best;
    for (const double cut : cuts) {
        if (cut <= from) continue;
        // Stopping here relies on ascending cuts. With cuts 18, 32 and 50, `from` 18 and room 20,
        // 32 fits (14) and 50 does not (32), so 32 is returned.
        if (cut - from > room) break;
        best = cut;
    }
    return best;
}

void draw_text_slice(QPainter& painter, const QTextDocument& document, const TextSlice& slice, const QPointF& at,
                     const std::optional<QColor>& text_color)
{
    const double to = slice.to.value_or(document.size().height());
    painter.save();
    // Moves document height `from` onto `at.y()`; the clip below is therefore given in document
    // units.
    painter.translate(at.x(), at.y() - slice.from);
    const QRectF visible(0, slice.from, document.size().width(), to - slice.from);
    painter.setClipRect(visible, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = visible;
    if (text_color) context.palette.setColor(QPalette::Text, *text_color);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
}
