#pragma once

#include <QStringList>
#include <QVariantMap>

// Where the bands and the body lie on one page of the 794 x 1123 canvas. Pagination, the page
// painters and the interactive page all place sections by it, so they agree to the unit.
struct PageGeometry {
    double margin_left = 20;
    double margin_right = 20;
    double margin_top = 20;
    double margin_bottom = 20;
    double section_spacing = 2;
    double header_height = 100;  // 0 when the header is hidden
    double footer_height = 80;   // 0 when the footer is hidden
    QStringList hidden_sections;

    double body_left() const { return margin_left; }
    double body_width() const;
    double body_top() const { return margin_top + header_height; }
    // The lowest y a body section may reach: the footer band less the bottom margin.
    double body_bottom() const;
    double footer_top() const;
    bool is_hidden(const QString& section) const { return hidden_sections.contains(section); }
};

// The geometry from the layout options (page_margin_*, section_spacing, hidden_sections) and
// the band settings; `margin_top` and `margin_bottom` are the page's own.
PageGeometry page_geometry(const QVariantMap& layout_options, const QVariantMap& header, const QVariantMap& footer,
                           double margin_top, double margin_bottom);
