#pragma once

#include "operations/dashboard/dashboard_figures.h"

#include <QList>
#include <QStringList>

// The "Reports by Test" chart's figures from the tests' monthly counts: the tests with the
// most reports over all the months (ties by name), the months ascending, and each test's count
// per month, 0 where it has no row.
struct TestBars {
    QStringList tests;
    QStringList months;
    QList<QList<qint64>> counts;  // [test][month]
};

TestBars test_bars(const QList<TestMonthCount>& rows, qsizetype most_tests = 6);
