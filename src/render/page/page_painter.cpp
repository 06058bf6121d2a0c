/*
 * Paints one page from its descriptor: the bands, then the body sections from top to bottom, then
 * the watermark and the page number. A running `top` carries the layout: each section is painted
 * at it and moves it down by the height its painter returns plus the spacing, so a section's place
 * depends on those before it. When the caller passes marks, the rectangles drawn are also recorded
 * for it, and its own painting is slipped in beneath the watermark.
 */
#include "render/page/page_painter.h"

#include "render/page/header_footer_bands.h"
#include "render/page/identity_line.h"
#include "render/page/notes_block.h"
#include "render/page/page_geometry.h"
#include "render/page/pathologist_block.h"
#include "render/page/watermark.h"
#include "render/patient/patient_block.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/results/result_table.h"
#include "render/settings_values.h"

#include <QPainter>

namespace {

bool design_mode(const QVariantMap& settings) { return setting_flag(settings, QStringLiteral("_design_mode"), false); }

}  // namespace

void _render_page_content(QPainter& painter, const PageDescriptor& page_data, const QVariantMap& layout_options,
                          const PageViewMarks* marks)
{
    const PageGeometry g = page_geometry(layout_options, page_data.header, page_data.footer, page_data.margin_top,
                                         page_data.margin_bottom);
    // Pre-printed letterhead blanks the bands on paper only; on screen they stay editable.
    const bool blank_bands =
        !marks && setting_flag(layout_options, QStringLiteral("hide_header_footer_content"), false);
    const UploadHint* hint = marks ? marks->upload_hint : nullptr;
    // Entries are appended in painting order: header, footer, then the body from the top. Without
    // marks or a list to fill, this does nothing.
    const auto record = [marks](const QRectF& rect, const QString& type, const QVariantMap& settings) {
        if (marks && marks->drawn) marks->drawn->append({rect, type, settings});
    };

    if (!g.is_hidden(QStringLiteral("header"))) {
        const QRectF rect(0, 0, A4_WIDTH, g.header_height);
        if (!blank_bands) PageRenderer::render_header(painter, rect, page_data.header, hint);
        record(rect, QStringLiteral("header"), page_data.header);
    }
    if (!g.is_hidden(QStringLiteral("footer"))) {
        const QRectF rect(0, g.footer_top(), A4_WIDTH, g.footer_height);
        if (!blank_bands) PageRenderer::render_footer(painter, rect, page_data.footer, hint);
        record(rect, QStringLiteral("footer"), page_data.footer);
    }

    // With the default geometry the body starts at 20 + 100 = 120; an identity line moves the
    // first section to 120 + 16 + 2 = 138.
    double top = g.body_top();
    const double spacing = g.section_spacing;
    if (!page_data.identity.isEmpty()) {
        paint_identity_line(painter, QRectF(g.body_left(), top, g.body_width(), kIdentityLineHeight),
                            page_data.identity);
        top += kIdentityLineHeight + spacing;
    }
    for (const PageBodySection& section : page_data.body) {
        if (section.type == QLatin1String("patient")) {
            const QRectF rect(g.body_left(), top, g.body_width(),
                              setting_number(section.settings, QStringLiteral("height"), 80));
            const double h = PageRenderer::render_patient_info(painter, rect, section.settings, section.report);
            // The height recorded is the one the painter returned, which may differ from the
            // height offered; `top` moves by the same value, so records and sections stay aligned.
            record(QRectF(rect.x(), top, rect.width(), h), section.type, section.settings);
            top += h + spacing;
        } else if (section.type == QLatin1String("content")) {
            const double tml = setting_number(section.settings, QStringLiteral("table_margin_left"), 15);
            const double tmr = setting_number(section.settings, QStringLiteral("table_margin_right"), 15);
            const double tmt = setting_number(section.settings, QStringLiteral("table_margin_top"), 6);
            const double tmb = setting_number(section.settings, QStringLiteral("table_margin_bottom"), 6);
            // The table is inset by its own margins: at the defaults a body 754 wide from x 20
            // leaves a table 724 wide from x 35.
            const QRectF rect(g.body_left() + tml, top + tmt, g.body_width() - tml - tmr, g.body_bottom() - top);
            const double h = PageRenderer::render_content_rows(
                painter, rect, section.settings, section.rows.list(), section.show_header, section.group_name,
                section.row_start_idx, section.show_title, section.continued);
            // The record covers the full body width and the table's margins, not just the table. A
            // table 200 high is recorded as 212, and `top` moves by 214 with the default spacing.
            record(QRectF(g.body_left(), top, g.body_width(), h + tmt + tmb), section.type, section.settings);
            top += h + tmt + tmb + spacing;
        } else if (section.type == QLatin1String("notes")) {
            const bool placeholder = is_empty(section.settings.value(QStringLiteral("notes_text")));
            // Skipping before `top` moves means that absent notes leave no gap, not even the
            // spacing.
            if (placeholder && !design_mode(section.settings)) continue;
            // The placeholder fills what it is offered: it gets the height pagination kept for
            // it, so the signatures below stay clear of the footer.
            const double offered = placeholder ? setting_number(section.settings, QStringLiteral("height"), 60)
                                               : std::max(60.0, g.body_bottom() - top);
            const QRectF rect(g.body_left(), top, g.body_width(), offered);
            const double h = PageRenderer::render_notes(painter, rect, section.settings);
            // A painter that used no height must add neither a record nor spacing.
            if (h <= 0) continue;
            record(QRectF(rect.x(), top, rect.width(), h), section.type, section.settings);
            top += h + spacing;
        } else if (section.type == QLatin1String("pathologist")) {
            // With nobody to sign, the block takes no room on the page; in design mode it is still
            // painted so that it can be edited.
            if (section.pathologists.isEmpty() && !design_mode(section.settings)) continue;
            const QRectF rect(g.body_left(), top, g.body_width(),
                              setting_number(section.settings, QStringLiteral("height"), 80));
            const double h = PageRenderer::render_pathologist(painter, rect, section.settings, section.pathologists);
            record(QRectF(rect.x(), top, rect.width(), h), section.type, section.settings);
            top += h + spacing;
        }
    }
    // This runs after all the sections and before the watermark, so whatever the callback paints
    // covers the body but stays under the watermark and page number.
    if (marks && marks->under_overlays) marks->under_overlays(painter);

    if (!page_data.watermark.isEmpty()) {
        PageRenderer::render_watermark(painter, QRectF(0, 0, A4_WIDTH, A4_HEIGHT), page_data.watermark);
    }
    // A single page goes unnumbered. The number sits in the 14 units just above the footer, 1029
    // to 1043 at the defaults, which lies within the bottom margin that starts at 1023, below
    // where the body should end. It is printed even when the bands are blanked.
    if (page_data.total_pages > 1) {
        painter.setPen(QColor(PRINT_PAGE_NUMBER));
        painter.setFont(report_font(7));
        painter.drawText(QRectF(0, g.footer_top() - 14, A4_WIDTH, 14), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(page_data.page_number).arg(page_data.total_pages));
    }
}
