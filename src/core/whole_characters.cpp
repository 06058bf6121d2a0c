/*
 * Cuts text only at the grapheme boundaries QTextBoundaryFinder reports, with positions counted in
 * UTF-16 units.
 */
#include "core/whole_characters.h"

#include <QTextBoundaryFinder>

#include <algorithm>

QString first_character(const QString& text)
{
    if (text.isEmpty()) return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = finder.toNextBoundary();
    return text.left(end > 0 ? end : text.size());
}

QString cut_at_whole_characters(const QString& text, qsizetype units)
{
    if (text.size() <= units) return text;
    if (units <= 0) return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(units);
    // A limit inside a character moves back to its start, so a first character longer than the
    // limit gives empty text.
    const qsizetype end = finder.isAtBoundary() ? units : finder.toPreviousBoundary();
    return text.left(std::max<qsizetype>(0, end));
}
