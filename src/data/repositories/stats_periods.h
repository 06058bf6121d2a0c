#pragma once

#include "data/repositories/local_periods.h"

#include <optional>
#include <utility>
#include <vector>

class Db;

// The reports of a window in creation order, each with the index of its period.
struct DatedReports {
    std::vector<std::pair<qint64, int>> reports;  // id, period
    qint64 first_id = 0;
    qint64 last_id = 0;
};

// The reports created within `periods` (contiguous, oldest first, at least one); a stamp that is
// not text belongs to no period.
DatedReports reports_by_period(Db& conn, const QList<LocalPeriod>& periods);

// The period that holds every report of the database, found from the oldest and newest stamps
// alone; none when reports lie outside the periods or in more than one. A young laboratory's
// windows often hold all its reports, and then each figure is the all-time one, which the
// indexes count without reading the reports.
std::optional<qsizetype> period_of_every_report(Db& conn, const QList<LocalPeriod>& periods);
