#pragma once

class Db;

// Earlier versions kept the dashboard's counts in tables of their own (stats_*) with triggers on
// the clinical tables. Drops exactly those objects: a table or trigger goes only when both its
// name and its stored SQL are one that an earlier version created, so an object of the
// laboratory's own is kept whatever its name. All or nothing; a failure is logged and leaves the
// file as it was, to be tried again at the next opening.
void drop_retired_dashboard_counts(Db& conn);
