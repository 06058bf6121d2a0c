#include "ui/widgets/spare_room.h"

#include <algorithm>

QList<int> lend_spare_room(QList<int> widths, const QList<int>& needs)
{
    qint64 lacking = 0;
    qint64 spare = 0;
    for (qsizetype i = 0; i < widths.size(); ++i) {
        const int apart = needs[i] - widths[i];
        if (apart > 0) {
            lacking += apart;
        } else {
            spare -= apart;
        }
    }
    const qint64 lent = std::min(lacking, spare);
    if (lent == 0) return widths;
    const QList<int> before = widths;
    // Each side's parts rounded down, the pixels they leave over taken and given one a column.
    const auto share = [&](qint64 whole, int sign) {
        qint64 left = lent;
        for (qsizetype i = 0; i < widths.size(); ++i) {
            const qint64 apart = sign * (needs[i] - before[i]);
            if (apart <= 0) continue;
            const auto part = static_cast<int>(apart * lent / whole);
            widths[i] += sign * part;
            left -= part;
        }
        for (qsizetype i = 0; i < widths.size() && left > 0; ++i) {
            if (sign * (needs[i] - widths[i]) <= 0) continue;
            widths[i] += sign;
            --left;
        }
    };
    share(spare, -1);
    share(lacking, 1);
    return widths;
}
