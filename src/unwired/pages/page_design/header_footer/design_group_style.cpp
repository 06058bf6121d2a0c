/*
 * Builds the style sheet text for a group box from the given sizes and the current theme's
 * colours.
 */
#include "unwired/pages/page_design/header_footer/design_group_style.h"

#include "ui/theme.h"

QString design_group_style(const DesignGroupSizes& sizes)
{
    const Theme& t = current_theme;
    const QString font = sizes.font_px > 0 ? QStringLiteral(" font-size:%1px;").arg(sizes.font_px) : QString();
    // Each arg() call fills the lowest-numbered markers still left, so the calls must stay in
    // marker order.
    return QStringLiteral(
               "QGroupBox { font-weight:bold;%1 border:1px solid %2; border-radius:%3px;"
               " margin-top:%4px; padding:%5px; background:%6; }"
               "QGroupBox::title { color:%7; subcontrol-origin:margin; left:%8px; padding:0 %9px; }")
        .arg(font, t.border)
        .arg(sizes.radius)
        .arg(sizes.margin_top)
        .arg(sizes.padding)
        .arg(t.bg_surface, t.primary)
        .arg(sizes.title_left)
        .arg(sizes.title_padding);
}
