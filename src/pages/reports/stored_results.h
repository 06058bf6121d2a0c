#pragma once

#include "operations/reports/report_entry.h"
#include "render/results/result_row.h"

#include <QList>

#include <utility>

class QWidget;
class TestResultCard;

// A stored report's results waiting for the rows they go into: a card's rows take theirs when the
// card is built, and what no row takes is left over for custom rows. A row, or a grid cell, takes
// one stored result: the first of its test, name and group that shows none yet, or for a name
// the test has in one row only, that row whatever its group.
class StoredResults {
public:
    void add(const QList<TestResults>& groups);
    void clear();

    // Writes the test's results into its card's `entries`, and its interpretation into `card`.
    void write_into(qint64 test_id, const QList<QWidget*>& entries, TestResultCard* card);
    // Writes what a row of `entries` takes now, and hands back the results no row took, in stored
    // order, each with its test's id; none are kept.
    QList<std::pair<qint64, ResultRow>> take_left(const QList<QWidget*>& entries);

private:
    struct Waiting {
        qint64 test_id;
        ResultRow row;
        bool written = false;
    };
    QList<Waiting> waiting_;
};
