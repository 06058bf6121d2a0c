#pragma once

#include "data/dashboard_groups.h"
#include "data/record.h"

class Db;

// Read-only figures behind the dashboard. A report is worth the current catalogue prices of its
// linked tests (its first test's price when none is linked) and belongs to the local day and
// month of its creation; the windows start at local midnight of the day N days back and hold
// every later report. "Today" is the local date of stats_now() (stats_clock.h).

// Counts of patients, reports, doctors, clinics, pathologists, samples, diagnostic_tests,
// test_categories, collection_centers, sample_collectors, the total revenue (integer 0 without
// reports) and today_actions (activity entries of the local day). The patient and report counts
// and the revenue pass their errors on; any other count that fails is 0.
Record get_overview(Db& conn);
// {date, revenue} per local day with reports, oldest first.
Records get_daily_revenue(Db& conn, int days = 30);
// {month, count} per local month, oldest first.
Records get_monthly_reports(Db& conn, int months = 12);
// {month, test_name, count} per test name: a report counts for each test it is priced by, by month
// and then by count descending (ties by name).
Records get_monthly_reports_by_test(Db& conn, int months = 6);
// {category, count} of all reports by their first test's category ("Uncategorized" when none),
// count descending.
Records get_test_category_distribution(Db& conn);
// {month, income} per local month, oldest first.
Records get_income_data(Db& conn, int months = 12);
// {month, growth_pct} for each month of get_income_data: the change against the month before it
// in that list, in percent to one decimal (the first month 0.0; 100.0 after a month of 0 income
// when income returns).
Records get_growth_trend(Db& conn, int months = 12);
// The growth trend of income rows already read with get_income_data, for a caller that shows both.
Records growth_trend_of(const Records& income);
// The newest activity entries {username, action, module, details, timestamp}; empty on any error.
Records get_staff_activity_summary(Db& conn, int limit = 50);
// One row per doctor by name {id, name, specialty, qualification, contact, patients, revenue,
// status}: distinct patients of the doctor's samples and the revenue of the reports linked to
// them, each report once. Errors reach the caller.
Records get_doctors_hierarchy(Db& conn);

// What one dashboard load shows: "overview" always and, for the groups asked, "daily_revenue"
// (30 days), "income" and "growth" (12 months), "monthly_reports" (12 months), "reports_by_test"
// (6 months) and "categories", each a Records as its function above gives it. The reports are
// counted by test once for all those periods (period_tally.h), which only changes the order in
// which a sum of money is added up.
Record load_dashboard_figures(Db& conn, const DashboardGroups& groups);
