#pragma once

#include "data/record.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

// A figure of a chart under its label: a "yyyy-MM-dd" day, a "yyyy-MM" month or a category.
struct LabelledValue {
    QString label;
    double value = 0;

    bool operator==(const LabelledValue&) const = default;
};

// The reports of one test in one "yyyy-MM" month.
struct TestMonthCount {
    QString month;
    QString test;
    qint64 count = 0;

    bool operator==(const TestMonthCount&) const = default;
};

// One dashboard load: the overview always, and the charts of the groups asked for (the others
// empty).
struct DashboardFigures {
    // The rows of each counted table, by the page that lists them ("patients", "doctors", ...).
    QHash<QString, qint64> counts;
    // What every report is worth.
    double revenue = 0;
    // By day over 30 days.
    QList<LabelledValue> daily_revenue;
    // By month over 12 months.
    QList<LabelledValue> income;
    // The change of the income against the month before, in percent.
    QList<LabelledValue> growth;
    QList<LabelledValue> monthly_reports;
    QList<TestMonthCount> reports_by_test;
    // The reports of each test category.
    QList<LabelledValue> categories;

    bool operator==(const DashboardFigures&) const = default;
};

Q_DECLARE_METATYPE(DashboardFigures)

// A load of load_dashboard_figures: {"overview", "daily_revenue", ...}; a missing figure is empty.
DashboardFigures dashboard_figures_from_record(const Record& figures);
