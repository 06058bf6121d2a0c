/*
 * Shared ground for painting an invoice page: design settings are brought into a usable range,
 * text is fitted to its rectangle, and the place of each section is noted. invoice_values()
 * gathers what the section painters read, and InvoicePaint::record() writes to an
 * InvoiceSectionRects, which section_at() can search for the section under a point.
 */
#include "render/invoice/invoice_canvas.h"

#include "core/uploads.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

// The result refers to settings and receipt rather than copying them, so both must outlive it.
InvoiceValues invoice_values(const QVariantMap& settings, const InvoiceReceipt& receipt)
{
    const int ml = whole(setting_number(settings, QStringLiteral("margin_left"), 25));
    const int mr = whole(setting_number(settings, QStringLiteral("margin_right"), 25));
    return {settings,
            receipt,
            ml,
            A4_WIDTH - ml - mr,
            setting_text(settings, QStringLiteral("font_family"), QStringLiteral("Segoe UI")),
            setting_number(settings, QStringLiteral("font_size"), 12),
            design_color(settings, QStringLiteral("primary_color"), PRINT_INVOICE_BLUE)};
}

void InvoicePaint::record(const QString& section, const QRect& rect) const
{
    if (rects) rects->insert(section, rect);
}

void InvoiceSectionRects::insert(const QString& section, const QRect& rect)
{
    for (QPair<QString, QRect>& entry : _rects) {
        if (entry.first == section) {
            entry.second = rect;
            return;
        }
    }
    _rects.append({section, rect});
}

bool InvoiceSectionRects::contains(const QString& section) const
{
    return std::any_of(_rects.cbegin(), _rects.cend(), [&](const auto& entry) { return entry.first == section; });
}

QRect InvoiceSectionRects::value(const QString& section) const
{
    for (const auto& [key, rect] : _rects) {
        if (key == section) return rect;
    }
    return {};
}

QStringList InvoiceSectionRects::keys() const
{
    QStringList keys;
    for (const auto& entry : _rects) keys << entry.first;
    return keys;
}

QString InvoiceSectionRects::section_at(const QPoint& point) const
{
    for (const auto& [key, rect] : _rects) {
        if (rect.contains(point)) return key;
    }
    return {};
}

QImage invoice_image(const QString& stored_path)
{
    const QString file = resolve_stored_path(stored_path);
    return file.isEmpty() ? QImage() : load_paint_image(file);
}

QColor design_color(const QVariantMap& settings, const QString& key, const QString& fallback)
{
    const QColor color = setting_color(settings, key, fallback);
    return color.isValid() ? color : QColor(fallback);
}

double design_length(const QVariantMap& settings, const QString& key, double fallback)
{
    // Zero stands first so that a value that is not a number also gives 0: comparing with it is
    // false, and std::max then returns its first argument.
    return std::max(0.0, setting_number(settings, key, fallback));
}

QFont invoice_font(const QString& family, double point_size, QFont::Weight weight, bool italic)
{
    QFont font(family);
    // std::clamp would let a NaN through, so a size that is not finite becomes 1 point.
    font.setPointSizeF(std::isfinite(point_size) ? std::clamp(point_size, 1.0, 500.0) : 1.0);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

Qt::Alignment alignment_of(const QString& name, Qt::Alignment otherwise)
{
    if (name == QLatin1String("left")) return Qt::AlignLeft;
    if (name == QLatin1String("center")) return Qt::AlignHCenter;
    if (name == QLatin1String("right")) return Qt::AlignRight;
    return otherwise;
}

int whole(double value)
{
    if (!std::isfinite(value)) return 0;
    // Half the int range leaves room to add two such values without overflow. The fraction is
    // dropped towards zero: 2.7 gives 2 and -2.7 gives -2.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::trunc(std::clamp(value, -kLimit, kLimit)));
}

void draw_line_within(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text)
{
    painter.drawText(rect, align, painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width()));
}

void draw_wrapped_within(QPainter& painter, const QRect& rect, Qt::Alignment align, const QString& text)
{
    constexpr double kSmallestPoints = 6;
    const int flags = static_cast<int>(align) | Qt::TextWordWrap;
    painter.save();
    QFont font = painter.font();
    const auto fits = [&] {
        return painter.fontMetrics().boundingRect(rect, flags, text).height() <= rect.height();
    };
    // Half-point steps stop before passing 6: from 12 the last size tried is 6, and a 6.4 point
    // font is not reduced. A font sized in pixels reports -1 points and also keeps its size.
    while (!fits() && font.pointSizeF() - 0.5 >= kSmallestPoints) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
        painter.setFont(font);
    }
    QString shown = text;
    if (!fits()) {
        // Elision works on one long line, so the budget is the width of all the lines that fit,
        // less a quarter width for the space word wrapping leaves at line ends. A box 200 wide and
        // 50 high with a line spacing of 15 gives 3 lines and a budget of 550.
        const int lines = std::max(1, rect.height() / std::max(1, painter.fontMetrics().lineSpacing()));
        shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width() * lines - rect.width() / 4);
    }
    painter.drawText(rect, flags, shown);
    painter.restore();
}
