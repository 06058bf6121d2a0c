/*
 * Converts three pairs of hexadecimal digits to decimal, so "#1A2B3C" gives "26, 43, 60";
 * characters after the sixth digit are ignored.
 */
#include "ui/hex_rgb.h"

#include <QStringList>

#include <stdexcept>

QString hex_to_rgb(const QString& hex_color)
{
    QString digits = hex_color;
    while (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
    QStringList parts;
    for (int start = 0; start < 6; start += 2) {
        bool ok = false;
        const QString pair = digits.mid(start, 2);
        // A lone digit would parse as a number, so a short pair skips the parsing and leaves ok
        // false.
        const int value = pair.size() == 2 ? pair.toInt(&ok, 16) : 0;
        if (!ok) throw std::invalid_argument("not a #RRGGBB colour: " + hex_color.toStdString());
        parts << QString::number(value);
    }
    return parts.join(QStringLiteral(", "));
}
