/*
 * Paints the header and footer bands of a page, both through one routine that differs only in the
 * rectangle and settings it is given. The frame goes down first, then the image over it. When no
 * image is drawn and the caller passed a hint, an invitation to upload one is centred in the band.
 */
#include "render/page/header_footer_bands.h"

#include "render/page/section_frame.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

const QString kInstruction = QStringLiteral("\u21E7 Double-click to upload image");
constexpr int kIconSize = 14;
constexpr int kIconGap = 4;

// Truncates towards zero, so the icon lands on whole units: 328.7 becomes 328.
int whole(double value) { return static_cast<int>(std::trunc(value)); }

void paint_upload_hint(QPainter& painter, const QRectF& rect, const QString& label, const UploadHint& hint)
{
    const QFont title_font = report_font(9, QFont::Bold);
    const QFont instruction_font = report_font(8);
    painter.setPen(QColor(PRINT_PLACEHOLDER_TEXT));
    painter.setFont(title_font);
    // Measuring against the painter's own device keeps the sizes in step with the text drawn on
    // it.
    const QFontMetricsF title_metrics(title_font, painter.device());
    const QFontMetricsF instruction_metrics(instruction_font, painter.device());
    const double title_h = title_metrics.ascent() + title_metrics.descent();
    const double instruction_h = instruction_metrics.ascent() + instruction_metrics.descent();

    const double y_center = rect.y() + rect.height() / 2;
    // The title straddles the middle of the band: with a band 100 high at y 0 and a title 14 high,
    // title_y is 43 and the bottom-aligned text ends at 57.
    const double title_y = y_center - title_h / 2;
    painter.drawText(QRectF(rect.x(), rect.y(), rect.width(), title_y - rect.y() + title_h),
                     Qt::AlignBottom | Qt::AlignHCenter, label);

    const double instr_w = instruction_metrics.horizontalAdvance(kInstruction);
    // Icon, gap and text are centred as one group: in a band 794 wide with text 120 wide, the
    // group is 138 wide, starts at 328 and has its text at 346. The icon's room is kept even when
    // the pixmap is null.
    const double total_w = kIconSize + kIconGap + instr_w;
    const double start_x = rect.x() + (rect.width() - total_w) / 2;
    const double start_y = title_y + 4;
    if (!hint.icon.isNull()) {
        painter.drawPixmap(whole(start_x), whole(start_y),
                           hint.icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    painter.setFont(instruction_font);
    painter.setPen(QColor(PRINT_PLACEHOLDER_OUTLINE));
    painter.drawText(QRectF(start_x + kIconSize + kIconGap, start_y, instr_w, instruction_h),
                     Qt::AlignLeft | Qt::AlignVCenter, kInstruction);
}

}  // namespace

namespace PageRenderer {

void render_header(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const UploadHint* hint)
{
    _render_image_section(painter, rect, settings, QString(), hint);
}

void render_footer(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const UploadHint* hint)
{
    _render_image_section(painter, rect, settings, QString(), hint);
}

void _render_image_section(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const QString& label,
                           const UploadHint* hint)
{
    paint_section_frame(painter, rect, settings, {PRINT_PAPER, PRINT_BLACK});
    const bool drawn = render_image(painter, rect, setting_text(settings, QStringLiteral("image_path"), QString()),
                                    setting_number(settings, QStringLiteral("pad_top"), 10),
                                    setting_number(settings, QStringLiteral("pad_bottom"), 10),
                                    setting_number(settings, QStringLiteral("pad_left"), 10),
                                    setting_number(settings, QStringLiteral("pad_right"), 10),
                                    setting_number(settings, QStringLiteral("image_scale"), 100), Qt::KeepAspectRatio);
    // A null `hint` must be ruled out before it is dereferenced here; such a band keeps just its
    // frame.
    if (!drawn && hint) {
        paint_upload_hint(painter, rect, label, *hint);
    }
}

}  // namespace PageRenderer
