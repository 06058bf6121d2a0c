/*
 * Sorts the rows that have a stored place, then inserts the others, working on indexes so that
 * each row's shown position stays known.
 */
#include "pages/diagnostic_tests/parameter_order.h"

#include <algorithm>

QList<TestParameterRow> in_saved_order(const QList<ShownParameter>& shown)
{
    // Indexes into `shown`, in the order they are written.
    QList<qsizetype> order;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].stored_place) order.append(i);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&shown](qsizetype a, qsizetype b) { return *shown[a].stored_place < *shown[b].stored_place; });
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i].stored_place) continue;
        // Stays -1 when no earlier row is written, which inserts at the front. With order [2, 0]
        // and i = 1, index 0 is found at 1, so the row goes in at 2.
        qsizetype after = -1;
        for (qsizetype written = 0; written < order.size(); ++written) {
            if (order[written] < i) after = written;
        }
        order.insert(after + 1, i);
    }
    QList<TestParameterRow> rows;
    for (const qsizetype i : order) rows.append(shown[i].data);
    return rows;
}
