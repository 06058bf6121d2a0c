/*
 * Forwards the dashboard's two reads to the stats repository on the caller's own connection.
 */
#include "operations/dashboard/dashboard_load.h"

#include "data/repositories/stats.h"

Record load_dashboard(Db& conn, const DashboardGroups& groups) { return load_dashboard_figures(conn, groups); }

Records load_doctor_hierarchy(Db& conn) { return get_doctors_hierarchy(conn); }
