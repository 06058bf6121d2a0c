#pragma once

#include "operations/reports/report_entry.h"
#include "render/results/result_row.h"

#include <QHash>
#include <QList>
#include <QVariant>

class QWidget;
class TestResultCard;

// What a result section's rows, grids and cards hold at one time, in section order, before it is
// grouped by test: kept as it is, it is the state a later reading is compared with.
struct HeldResults {
    struct Result {
        QVariant test_id;
        QString test_name;
        ResultRow row;
        bool operator==(const Result&) const = default;
    };
    // A card's interpretation: its name and text while switched on and written, else both empty.
    struct Note {
        qint64 test_id = 0;
        QString name;
        QString text;
        bool operator==(const Note&) const = default;
    };

    QList<Result> results;
    QList<Note> notes;

    void append(const HeldResults& more);
    bool operator==(const HeldResults&) const = default;
};

// What these rows and grids (other entries are passed over) and these cards hold now.
HeldResults held_results_of(const QList<QWidget*>& entries, const QList<TestResultCard*>& cards);

// The filled results grouped by test in their first order, each group with its test's design type
// (a reference range when the test is not in `report_types`); a test's interpretation goes on the
// result it was stored with, else on its first, and a test without a filled result has no group.
QList<TestResults> grouped_results(const HeldResults& held, const QHash<qint64, QString>& report_types);
