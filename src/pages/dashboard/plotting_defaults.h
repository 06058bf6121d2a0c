#pragma once

#include <QString>

class QChart;

// The look every dashboard chart starts from: one font family and the sizes of its texts (in
// points), and the widths of its lines (in pixels).
struct PlottingDefaults {
    bool antialiasing = true;  // lines, filled shapes and text
    QString font_family = QStringLiteral("DejaVu Sans");
    double font_size = 7;
    double axis_title_size = 7;
    double tick_label_size = 6.5;
    double title_size = 9;
    bool title_bold = true;
    double axes_line_width = 0.6;
    double grid_line_width = 0.5;
    double line_width = 1.8;
    double marker_size = 4;
};

// The defaults, settled on the first call; later calls hand back the same values.
const PlottingDefaults& ensure_plotting();

// The chart's title and legend in the default fonts.
void apply_plotting_defaults(QChart* chart);
