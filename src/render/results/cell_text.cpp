#include "render/results/cell_text.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>

namespace {

// Tables repeat most of their cells' texts (units, ranges, results), and each row is measured
// to size its columns, to paginate and again to paint: what was worked out of late is kept,
// per thread.
constexpr qsizetype kKept = 4096;

// A font's key, worked out again only when the font changes: a table asks with few fonts.
const QString& key_of(const QFont& font)
{
    thread_local QFont last;
    thread_local QString key;
    if (key.isEmpty() || !(font == last)) {
        last = font;
        key = font.key();
    }
    return key;
}

struct TextInFont {
    QString text;
    QString font;

    bool operator==(const TextInFont& other) const { return text == other.text && font == other.font; }
};

size_t qHash(const TextInFont& key, size_t seed = 0) { return qHashMulti(seed, key.text, key.font); }

double advance_of(const QString& text, const QFont& font)
{
    thread_local QHash<TextInFont, double> kept;
    TextInFont key{text, key_of(font)};
    if (const auto found = kept.constFind(key); found != kept.constEnd()) return *found;
    if (kept.size() >= kKept) kept.clear();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    kept.insert(std::move(key), advance);
    return advance;
}

// Whether a text layout would surely keep the paragraph on one line of `width`: it has no
// character at which a layout may break a line whatever its width, no space at either end
// (which a layout counts differently from a plain run), and is narrower than the line by more
// than its last glyph may overhang and what rounding may add.
bool surely_fits(const QString& paragraph, const QFont& font, const QFontMetricsF& metrics, double width)
{
    if (paragraph.isEmpty() || paragraph.front().isSpace() || paragraph.back().isSpace()) return false;
    for (const QChar c : paragraph) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) return false;
    }
    constexpr double kRounding = 1.0;
    const double overhang = std::max(0.0, -metrics.rightBearing(paragraph.back()));
    return advance_of(paragraph, font) + overhang + kRounding <= width;
}

CellText wrapped(const QString& text, const QFont& font, double width)
{
    const QFontMetricsF metrics(font);
    CellText cell;
    cell.line_height = metrics.height();
    const double line_width = std::max(1.0, width);
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        if (surely_fits(paragraph, font, metrics, line_width)) {
            cell.lines.append(paragraph);
            continue;
        }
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

}  // namespace

CellText wrap_cell_text(const QString& text, const QFont& font, double width)
{
    thread_local QHash<WrapKey, CellText> kept;
    WrapKey key{text, key_of(font), width};
    if (const auto found = kept.constFind(key); found != kept.constEnd()) return *found;
    if (kept.size() >= kKept) kept.clear();
    const CellText cell = wrapped(text, font, width);
    kept.insert(std::move(key), cell);
    return cell;
}

double widest_line(const CellText& cell, const QFont& font)
{
    double widest = 0;
    for (const QString& line : cell.lines) widest = std::max(widest, advance_of(line, font));
    return widest;
}
