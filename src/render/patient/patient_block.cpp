#include "render/patient/patient_block.h"

#include "core/whole_characters.h"
#include "render/codes/barcode_content.h"
#include "render/codes/code_images.h"
#include "render/patient/patient_field_painter.h"
#include "render/patient/patient_fields.h"
#include "render/patient/patient_layouts.h"
#include "render/print_palette.h"
#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The code's text on one line no wider than `max_w`: whole when it fits, else cut short with
// "…" after as many characters as fit.
std::optional<CodeSymbol> text_line_within(const QString& text, int height, double max_w)
{
    std::optional<CodeSymbol> whole_line = CodeSymbol::text_line(text, height);
    if (!whole_line || whole_line->size().width() <= max_w) return whole_line;
    qsizetype lo = 0;
    qsizetype hi = text.size() - 1;
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        const auto cut = CodeSymbol::text_line(cut_at_whole_characters(text, mid) + QStringLiteral("\u2026"), height);
        if (cut && cut->size().width() <= max_w)
            lo = mid;
        else
            hi = mid - 1;
    }
    return CodeSymbol::text_line(cut_at_whole_characters(text, lo) + QStringLiteral("\u2026"), height);
}

// Chooses, makes and places the code image; narrows or lowers the text area around it. A code
// beside the fields leaves them the room to print every word of their values whole, where the
// block has it, else their labels' room; and two fifths of the block at least.
void place_code_image(QPainter& painter, const QRectF& rect, const QVariantMap& settings, const ReportHeading& report,
                      bool is_measuring, const FieldRoom& room, PatientTextArea& area)
{
    const double fields_room = room.whole_values <= area.content_avail_w ? room.whole_values : room.labels;
    if (!setting_flag(settings, QStringLiteral("show_qr_code"), true)) {
        return;
    }
    const QString type = setting_text(settings, QStringLiteral("barcode_type"), QStringLiteral("QR Code"));
    std::optional<CodeSymbol> symbol;
    QString data;
    const bool linear = type == QLatin1String("Code128") || type == QLatin1String("Code39");
    if (type == QLatin1String("QR Code")) {
        symbol = make_patient_qr_symbol(report, 80);
    } else {
        data = get_barcode_content(
            report, setting_text(settings, QStringLiteral("barcode_content"), QStringLiteral("Sample ID")));
        const bool pdf417 = type == QLatin1String("PDF417");
        const int height = pdf417 ? 45 : 42;
        symbol = make_code_symbol(data, type, pdf417 ? 110 : 140, height);
        // A linear code grows to keep its bars printable; one longer than the block can hold,
        // or a payload the symbology cannot carry, is printed as its text, never with thinner
        // bars and never as nothing.
        if (!symbol || symbol->size().width() > rect.width() - 20) {
            symbol = text_line_within(data, height, rect.width() - 20);
        }
    }
    if (!symbol) {
        return;
    }
    QString position = setting_text(settings, QStringLiteral("barcode_position"), QStringLiteral("Right"));
    const double beside = std::min(area.content_avail_w * 0.6, area.content_avail_w - fields_room) - 20;
    // A linear code too wide there is made again as narrow as its bars allow.
    if (linear && symbol->size().width() > beside && beside >= 1) {
        const int height = static_cast<int>(symbol->size().height());
        if (auto narrower = make_code_symbol(data, type, static_cast<int>(beside), height);
            narrower && narrower->size().width() <= beside)
            symbol = narrower;
    }
    const double bc_w = symbol->size().width();
    const double bc_h = symbol->size().height();
    // A code that would squeeze the fields stands above them.
    if (bc_w > beside) position = QStringLiteral("Center");
    QPointF at;
    if (position == QLatin1String("Left")) {
        at = QPointF(rect.x() + 10, rect.y() + 6);
        area.x0 = rect.x() + bc_w + 20;
        area.content_avail_w -= bc_w + 20;
    } else if (position == QLatin1String("Center")) {
        at = QPointF(rect.x() + (rect.width() - bc_w) / 2, rect.y() + 4);
        area.y0 += bc_h + 8;
    } else if (position == QLatin1String("Top Right")) {
        at = QPointF(rect.x() + rect.width() - bc_w - 10, rect.y() + 4);
        area.content_avail_w -= bc_w + 14;
    } else {
        at = QPointF(rect.x() + rect.width() - bc_w - 10, rect.y() + (rect.height() - bc_h) / 2);
        area.content_avail_w -= bc_w + 14;
    }
    if (!is_measuring) {
        symbol->paint(painter, QPointF(std::trunc(at.x()), std::trunc(at.y())));
    }
}

}  // namespace

namespace PageRenderer {

double render_patient_info(QPainter& painter, const QRectF& rect, const QVariantMap& settings,
                           const std::optional<ReportHeading>& report, bool is_measuring)
{
    if (!is_measuring) {
        painter.fillRect(rect, setting_color(settings, QStringLiteral("bg_color"), PRINT_SHADE));
    }
    if (!report) {
        if (!is_measuring) {
            painter.setPen(QPen(QColor(PRINT_DASHED_LINE)));
            painter.setFont(report_font(10));
            painter.drawText(rect, Qt::AlignCenter, QStringLiteral("PATIENT INFO"));
        }
        return rect.height();
    }

    PatientFieldPainter fp(painter, is_measuring, setting_color(settings, QStringLiteral("text_color"), PRINT_TEXT),
                           setting_color(settings, QStringLiteral("label_color"), PRINT_LABEL),
                           std::max(1.0, setting_number(settings, QStringLiteral("font_size"), 9)),
                           setting_text(settings, QStringLiteral("label_position"), QStringLiteral("Left")));
    const QList<PatientField> fields = assemble_patient_fields(settings, *report);
    PatientTextArea area{rect.x() + 10, rect.y() + 6, rect.width() - 20};
    place_code_image(painter, rect, settings, *report, is_measuring, field_room(fp, settings, fields), area);
    return layout_patient_fields(fp, rect, settings, fields, area);
}

double measure_patient_info(const QVariantMap& settings, const std::optional<ReportHeading>& report, double width)
{
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter painter(&scratch);
    const double height = render_patient_info(painter, QRectF(0, 0, width, 100), settings, report, true);
    painter.end();
    return height;
}

}  // namespace PageRenderer
