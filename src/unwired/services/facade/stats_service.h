#pragma once

#include "data/record.h"

// The dashboard's overview figures, read on a connection of its own per call.
class StatsService {
public:
    // The twelve counts and sums of get_overview (stats.h).
    Record overview() const;
};
