/*
 * Breaks text at spaces by trying the breaks and measuring the results with a function the caller
 * gives, so the code needs no font of its own.
 */
#include "ui/widgets/two_lines.h"

QString split_in_two_lines(const QString& text, const std::function<int(const QString&)>& width_of)
{
    QString best = text;
    int narrowest = -1;
    for (qsizetype space = text.indexOf(QLatin1Char(' ')); space >= 0;
         space = text.indexOf(QLatin1Char(' '), space + 1)) {
        const QString split = text.left(space) + QLatin1Char('\n') + text.mid(space + 1);
        const int width = width_of(split);
        // Of equally narrow splits the first one stays; -1 means that none has been measured yet.
        if (narrowest < 0 || width < narrowest) {
            narrowest = width;
            best = split;
        }
    }
    return best;
}

QStringList broken_to_width(const QString& text, int width, const std::function<int(const QString&)>& width_of)
{
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The joined line is measured whole, its space included. Runs of spaces shrink to one, and
        // blank text gives an empty list.
        if (!lines.isEmpty() && width_of(lines.back() + QLatin1Char(' ') + word) <= width)
            lines.back() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    return lines;
}
