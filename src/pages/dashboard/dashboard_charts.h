#pragma once

#include "operations/dashboard/dashboard_figures.h"

class QGridLayout;

// Replaces the chart cards in the two-column `grid` by those drawn from one dashboard load's
// figures, in the theme in force: "Daily Revenue" across both columns,
// then "Monthly Reports", "Reports by Test", "Test Categories", "Income Trend" and "Growth Trend",
// each only when its figure is present and not empty (growth needs two months), the next card
// taking the place of one left out. The old cards are deleted once control returns to the event
// loop.
void render_dashboard_charts(QGridLayout* grid, const DashboardFigures& figures);
