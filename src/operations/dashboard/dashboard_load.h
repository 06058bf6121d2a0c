#pragma once

#include "data/dashboard_groups.h"
#include "data/record.h"

class Db;

// What the dashboard and its doctor hierarchy window read.

// The overview and the chart groups asked for, as one load.
Record load_dashboard(Db& conn, const DashboardGroups& groups);
// The clinics with their doctors and what each brought in.
Records load_doctor_hierarchy(Db& conn);
