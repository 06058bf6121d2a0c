#include "unwired/services/facade/stats_service.h"

#include "data/per_call_connection.h"
#include "data/repositories/stats.h"

Record StatsService::overview() const { return get_overview(*get_connection()); }
