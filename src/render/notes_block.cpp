#include "render/notes_block.h"

#include "render/render_helpers.h"
#include "render/section_frame.h"
#include "render/settings_values.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>

namespace PageRenderer {

double render_notes(QPainter& painter, const QRectF& rect, const QVariantMap& settings)
{
    const QString notes = setting_text(settings, QStringLiteral("notes_text"), QString());
    const QString bg_default = QStringLiteral("#FFFDE7");
    if (is_empty(notes)) {
        if (!setting_flag(settings, QStringLiteral("_design_mode"), false)) {
            return 0;
        }
        paint_design_placeholder(
            painter, rect, setting_color(settings, QStringLiteral("bg_color"), bg_default),
            QStringLiteral("NOTES"),
            QStringLiteral("\u21B3 Right-click for settings  \u00B7  Double-click to add notes"));
        return rect.height();
    }

    const double pad_top = setting_number(settings, QStringLiteral("padding_top"), 6);
    const double pad_bottom = setting_number(settings, QStringLiteral("padding_bottom"), 6);
    const double pad_left = setting_number(settings, QStringLiteral("padding_left"), 10);
    const double pad_right = setting_number(settings, QStringLiteral("padding_right"), 10);

    QTextDocument document;
    document.setDefaultFont(report_font(setting_number(settings, QStringLiteral("font_size"), 9)));
    document.setTextWidth(std::max(10.0, rect.width() - pad_left - pad_right));
    document.setHtml(notes);

    const double actual_h = document.size().height() + pad_top + pad_bottom;
    const QRectF actual_rect(rect.x(), rect.y(), rect.width(), actual_h);
    paint_section_frame(painter, actual_rect, settings,
                        {bg_default, QStringLiteral("#E0E0E0")});

    painter.save();
    painter.translate(rect.x() + pad_left, rect.y() + pad_top);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text,
                             setting_color(settings, QStringLiteral("text_color"), QStringLiteral("#333333")));
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    return actual_h;
}

}  // namespace PageRenderer
