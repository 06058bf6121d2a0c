/*
 * Works out where the bands and the body of a page lie, from settings with fallbacks for missing
 * values. Heights chain upwards from the page's foot: footer top, then body bottom.
 */
#include "render/page/page_geometry.h"

#include "render/render_helpers.h"
#include "render/settings_values.h"

double PageGeometry::body_width() const { return A4_WIDTH - margin_left - margin_right; }

double PageGeometry::footer_top() const { return A4_HEIGHT - footer_height; }

// With the default footer and margin this is 1123 - 80 - 20 = 1023.
double PageGeometry::body_bottom() const { return footer_top() - margin_bottom; }

PageGeometry page_geometry(const QVariantMap& layout_options, const QVariantMap& header, const QVariantMap& footer,
                           double margin_top, double margin_bottom)
{
    PageGeometry g;
    g.margin_left = setting_number(layout_options, QStringLiteral("page_margin_left"), 20);
    g.margin_right = setting_number(layout_options, QStringLiteral("page_margin_right"), 20);
    g.margin_top = margin_top;
    g.margin_bottom = margin_bottom;
    g.section_spacing = setting_number(layout_options, QStringLiteral("section_spacing"), 2);
    // The hidden names must be collected before the band heights below, which ask is_hidden(); a
    // missing option leaves the list empty and both bands shown.
    for (const QVariant& name : layout_options.value(QStringLiteral("hidden_sections")).toList())
        g.hidden_sections.append(name.toString());
    g.header_height = g.is_hidden(QStringLiteral("header")) ? 0 : setting_number(header, QStringLiteral("height"), 100);
    g.footer_height = g.is_hidden(QStringLiteral("footer")) ? 0 : setting_number(footer, QStringLiteral("height"), 80);
    return g;
}
