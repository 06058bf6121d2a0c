#include "render/page/identity_line.h"

#include "render/render_helpers.h"
#include "render/settings_values.h"

#include <QPainter>
#include <QStringList>

namespace {

QString present_text(const Record& report, const char* key)
{
    const QVariant value = report.value(QString::fromLatin1(key));
    return is_absent(value) ? QString() : value_text(value).trimmed();
}

}  // namespace

QString patient_identity(const Record& report)
{
    QStringList name;
    for (const char* key : {"patient_title", "first_name", "last_name"}) {
        if (const QString part = present_text(report, key); !part.isEmpty()) name << part;
    }
    // The designer's stand-in record holds the name whole.
    if (name.isEmpty() && !present_text(report, "patient_name").isEmpty()) name << present_text(report, "patient_name");
    QStringList parts;
    if (!name.isEmpty()) parts << name.join(QLatin1Char(' '));
    if (const QString id = present_text(report, "patient_id"); !id.isEmpty()) {
        parts << QStringLiteral("Patient ID: ") + id;
    }
    if (const QString sample = present_text(report, "sample_id"); !sample.isEmpty() && sample != QLatin1String("N/A")) {
        parts << QStringLiteral("Sample ID: ") + sample;
    }
    return parts.join(QStringLiteral("  \u00B7  "));
}

void paint_identity_line(QPainter& painter, const QRectF& rect, const QString& identity, int page_number,
                         int total_pages)
{
    painter.setFont(report_font(8));
    painter.setPen(QColor(QStringLiteral("#555555")));
    const QString page = QStringLiteral("Page %1 of %2").arg(page_number).arg(total_pages);
    const QRectF text(rect.x() + 4, rect.y(), rect.width() - 8, rect.height() - 2);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, page);
    const double page_w = painter.fontMetrics().horizontalAdvance(page) + 12;
    painter.drawText(
        QRectF(text.x(), text.y(), text.width() - page_w, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
        painter.fontMetrics().elidedText(identity, Qt::ElideRight, static_cast<int>(text.width() - page_w)));
    painter.setPen(QPen(QColor(QStringLiteral("#E0E0E0")), 0.5));
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
}
