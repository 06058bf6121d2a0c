#pragma once

#include "operations/reports/report_entry.h"
#include "render/results/result_row.h"

#include <QList>

#include <utility>

class QWidget;
class TestResultCard;

// Writes a stored result into the row of its name among `entries` (the row of its own group when
// the name is in several groups of the test) or into the grid cell it stands for; false when no
// entry of its test takes it.
bool write_stored_result(const QList<QWidget*>& entries, qint64 test_id, const ResultRow& stored);

// A stored report's results waiting for the rows they go into: a card's rows take theirs when the
// card is built, and what no row takes is left over for custom rows.
class StoredResults {
public:
    void add(const QList<TestResults>& groups);
    void clear();

    // Writes the test's results into its card's `entries`, and its interpretation into `card`.
    void write_into(qint64 test_id, const QList<QWidget*>& entries, TestResultCard* card);
    // The results no card took, in stored order, each with its test's id; none are kept.
    QList<std::pair<qint64, ResultRow>> take_left();

private:
    struct Waiting {
        qint64 test_id;
        ResultRow row;
        bool written = false;
    };
    QList<Waiting> waiting_;
};
