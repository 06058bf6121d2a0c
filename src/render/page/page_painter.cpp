#include "render/page/page_painter.h"

#include "render/page/header_footer_bands.h"
#include "render/page/notes_block.h"
#include "render/page/page_geometry.h"
#include "render/page/pathologist_block.h"
#include "render/page/watermark.h"
#include "render/patient/patient_block.h"
#include "render/render_helpers.h"
#include "render/results/result_table.h"
#include "render/settings_values.h"

#include <QPainter>

void _render_page_content(QPainter& painter, const PageDescriptor& page_data, const QVariantMap& layout_options)
{
    const PageGeometry g = page_geometry(layout_options, page_data.header, page_data.footer, page_data.margin_top, page_data.margin_bottom);
    const bool blank_bands = setting_flag(layout_options, QStringLiteral("hide_header_footer_content"), false);

    if (!g.is_hidden(QStringLiteral("header")) && !blank_bands) {
        PageRenderer::render_header(painter, QRectF(0, 0, A4_WIDTH, g.header_height), page_data.header);
    }
    if (!g.is_hidden(QStringLiteral("footer")) && !blank_bands) {
        PageRenderer::render_footer(painter, QRectF(0, g.footer_top(), A4_WIDTH, g.footer_height), page_data.footer);
    }

    double top = g.body_top();
    const double spacing = g.section_spacing;
    for (const PageBodySection& section : page_data.body) {
        if (section.type == QLatin1String("patient")) {
            const QRectF rect(g.body_left(), top, g.body_width(), setting_number(section.settings, QStringLiteral("height"), 80));
            top += PageRenderer::render_patient_info(painter, rect, section.settings, section.report) + spacing;
        } else if (section.type == QLatin1String("content")) {
            const double tml = setting_number(section.settings, QStringLiteral("table_margin_left"), 15);
            const double tmr = setting_number(section.settings, QStringLiteral("table_margin_right"), 15);
            const double tmt = setting_number(section.settings, QStringLiteral("table_margin_top"), 6);
            const double tmb = setting_number(section.settings, QStringLiteral("table_margin_bottom"), 6);
            const QRectF rect(g.body_left() + tml, top + tmt, g.body_width() - tml - tmr, g.body_bottom() - top);
            top += PageRenderer::render_content_rows(painter, rect, section.settings, section.rows, section.show_header,
                                                     section.group_name, section.row_start_idx, section.show_title)
                + tmt + tmb + spacing;
        } else if (section.type == QLatin1String("notes")) {
            if (is_empty(section.settings.value(QStringLiteral("notes_text")))) continue;
            const QRectF rect(g.body_left(), top, g.body_width(), std::max(60.0, g.body_bottom() - top));
            top += PageRenderer::render_notes(painter, rect, section.settings) + spacing;
        } else if (section.type == QLatin1String("pathologist")) {
            if (section.pathologists.isEmpty()) continue;
            const QRectF rect(g.body_left(), top, g.body_width(), setting_number(section.settings, QStringLiteral("height"), 80));
            top += PageRenderer::render_pathologist(painter, rect, section.settings, section.pathologists) + spacing;
        }
    }

    if (!page_data.watermark.isEmpty()) {
        PageRenderer::render_watermark(painter, QRectF(0, 0, A4_WIDTH, A4_HEIGHT), page_data.watermark);
    }
    if (page_data.total_pages > 1) {
        painter.setPen(QColor(QStringLiteral("#999999")));
        painter.setFont(report_font(7));
        painter.drawText(QRectF(0, g.footer_top() - 14, A4_WIDTH, 14), Qt::AlignCenter,
                         QStringLiteral("Page %1 of %2").arg(page_data.page_number).arg(page_data.total_pages));
    }
}
