#pragma once

#include "data/repositories/local_periods.h"

#include <QHash>
#include <QList>

#include <vector>

class Db;

enum class DayCounts {
    Worth,      // reports per test they are worth
    FirstTest,  // reports per first test
};

// Report counts per test for each of `periods` (contiguous, oldest first), from the standing day
// counts: a day wholly inside one period is taken whole, a day that a period boundary cuts is
// read report by report. A report belongs to the period whose [start, finish) holds its stamp.
std::vector<QHash<qint64, qint64>> counts_by_period(Db& conn, const QList<LocalPeriod>& periods, DayCounts which);
