/*
 * Sets a chart's title and legend fonts from the shared look; line widths, tick sizes and the
 * other values are not applied here.
 */
#include "pages/dashboard/plotting_defaults.h"

#include <QChart>
#include <QFont>
#include <QLegend>

const PlottingDefaults& ensure_plotting()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PlottingDefaults defaults;
    return defaults;
}

void apply_plotting_defaults(QChart* chart)
{
    const PlottingDefaults& defaults = ensure_plotting();
    QFont title(defaults.font_family);
    title.setPointSizeF(defaults.title_size);
    title.setBold(defaults.title_bold);
    chart->setTitleFont(title);
    QFont base(defaults.font_family);
    base.setPointSizeF(defaults.font_size);
    chart->legend()->setFont(base);
}
