/*
 * Paints a template's watermark text across the page centre, or nothing when it is switched off or
 * has no text. Each setting may come under a long or a short key, and the rule for choosing
 * between them differs: either flag switches it on, an empty long text gives way to the short one,
 * but a long opacity or colour key wins merely by being present.
 */
#include "render/page/watermark.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The long key when the map has it, else the short one, else the default.
QVariant first_key(const QVariantMap& settings, const QString& long_key, const QString& short_key,
                   const QVariant& fallback)
{
    if (settings.contains(long_key)) {
        return settings.value(long_key);
    }
    return setting(settings, short_key, fallback);
}

}  // namespace

namespace PageRenderer {

void render_watermark(QPainter& painter, const QRectF& page_rect, const QVariantMap& settings)
{
    const bool enabled = setting_flag(settings, QStringLiteral("watermark_enabled"), false)
                         || setting_flag(settings, QStringLiteral("enabled"), false);
    if (!enabled) {
        return;
    }
    QString text = setting_text(settings, QStringLiteral("watermark_text"), QString());
    if (text.isEmpty()) {
        text = setting_text(settings, QStringLiteral("text"), QString());
    }
    if (text.isEmpty()) {
        return;
    }
    double opacity =
        first_key(settings, QStringLiteral("watermark_opacity"), QStringLiteral("opacity"), 0.1).toDouble();
    // 15 becomes 0.15, while exactly 1 stays fully opaque.
    if (opacity > 1.0) {
        opacity /= 100.0;
    }
    QColor color(
        value_text(first_key(settings, QStringLiteral("watermark_color"), QStringLiteral("color"), PRINT_BLACK)));
    // The lower bound keeps an enabled watermark from vanishing: an opacity of 0 is painted at
    // 0.01.
    color.setAlphaF(static_cast<float>(std::min(1.0, std::max(0.01, opacity))));

    painter.save();
    painter.setPen(color);
    painter.setFont(report_font(48, QFont::Bold));
    painter.translate(page_rect.center());
    painter.rotate(-45);
    const QFontMetrics metrics = painter.fontMetrics();
    const int tw = metrics.horizontalAdvance(text);
    // The origin is now the page centre, so a text 301 wide starts at x = -150, and a baseline
    // half the ascent below the centre roughly centres the letters vertically.
    painter.drawText(static_cast<int>(std::trunc(-tw / 2.0)), static_cast<int>(std::trunc(metrics.ascent() / 2.0)),
                     text);
    painter.restore();
}

}  // namespace PageRenderer
