#pragma once

// The chart groups a dashboard load reads besides the overview.
struct DashboardGroups {
    bool revenue = false;     // daily revenue, income and growth
    bool reports = false;     // monthly reports and reports by test
    bool categories = false;  // the test category distribution

    bool operator==(const DashboardGroups&) const = default;
};
