/*
 * Paints the remarks box of a report and supplies the text layout and padding it is built from.
 * The painter lays the text out first, since the box takes its height from the lines to be shown,
 * then draws the frame and the text over it. The height it returns tells the caller where the next
 * section may start.
 */
#include "render/page/notes_block.h"

#include "render/page/section_frame.h"
#include "render/page/text_slice.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace PageRenderer {

double render_notes(QPainter& painter, const QRectF& rect, const QVariantMap& settings)
{
    const QString notes = setting_text(settings, QStringLiteral("notes_text"), QString());
    const QString bg_default = PRINT_NOTES_PAPER;
    if (is_empty(notes)) {
        if (!setting_flag(settings, QStringLiteral("_design_mode"), false)) {
            return 0;
        }
        paint_design_placeholder(painter, rect, setting_color(settings, QStringLiteral("bg_color"), bg_default),
                                 QStringLiteral("NOTES"),
                                 QStringLiteral("\u21B3 Right-click for settings  \u00B7  Double-click to add notes"));
        return rect.height();
    }

    const NotesPadding pad = notes_padding(settings);
    const std::unique_ptr<QTextDocument> document = notes_document(settings, rect.width());
    const TextSlice slice = TextSlice::of(settings);

    const double actual_h = slice.height(*document) + pad.top + pad.bottom;
    const QRectF actual_rect(rect.x(), rect.y(), rect.width(), actual_h);
    paint_section_frame(painter, actual_rect, settings, {bg_default, PRINT_RULE});
    draw_text_slice(painter, *document, slice, QPointF(rect.x() + pad.left, rect.y() + pad.top),
                    setting_color(settings, QStringLiteral("text_color"), PRINT_TEXT));
    return actual_h;
}

NotesPadding notes_padding(const QVariantMap& settings)
{
    // Both the wrapping width and the text's offset in the box come from these values, so they
    // have to be read in one place to agree.
    return {setting_number(settings, QStringLiteral("padding_top"), 6),
            setting_number(settings, QStringLiteral("padding_bottom"), 6),
            setting_number(settings, QStringLiteral("padding_left"), 10),
            setting_number(settings, QStringLiteral("padding_right"), 10)};
}

std::unique_ptr<QTextDocument> notes_document(const QVariantMap& settings, double width)
{
    const NotesPadding pad = notes_padding(settings);
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(report_font(setting_number(settings, QStringLiteral("font_size"), 9)));
    // A section 754 wide wraps at 754 - 10 - 10 = 734. The floor of 10 matters when the padding
    // exceeds the width, as a text width of -1 would turn wrapping off.
    document->setTextWidth(std::max(10.0, width - pad.left - pad.right));
    document->setHtml(setting_text(settings, QStringLiteral("notes_text"), QString()));
    return document;
}

}  // namespace PageRenderer
