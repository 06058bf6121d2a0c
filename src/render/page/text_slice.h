#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QVariantMap>

#include <optional>

class QPainter;
class QTextDocument;

// The part of a laid-out text document that one page prints: the lines from `from` down to
// `to`, in document units. Long remarks, interpretations and descriptive findings are split
// across pages this way, always between two lines, so every line is printed once and whole.
struct TextSlice {
    double from = 0;
    std::optional<double> to;  // none: to the end of the document

    bool starts_at_top() const { return from <= 0; }
    bool operator==(const TextSlice&) const = default;
    double height(const QTextDocument& document) const;
    // The slice as the keys `<key>_from` / `<key>_to` of a row or settings map ("_slice" for
    // the row's or section's own text); the whole text when the map has none.
    static TextSlice of(const QVariantMap& map, const QString& key = QStringLiteral("_slice"));
    void store_in(QVariantMap& map, const QString& key = QStringLiteral("_slice")) const;
};

// Where a page may cut the document: the top of every line after the first, then the end.
QList<double> line_cuts(const QTextDocument& document);

// The lowest cut above `from` that leaves the slice from `from` at most `room` tall; none when
// not even one line fits.
std::optional<double> last_cut_within(const QList<double>& cuts, double from, double room);

// Paints the slice with its top at `at`, clipped to its whole lines; text without a colour of
// its own takes `text_color`, or the application palette's text colour when none is given.
void draw_text_slice(QPainter& painter, const QTextDocument& document, const TextSlice& slice, const QPointF& at,
                     const std::optional<QColor>& text_color = std::nullopt);
