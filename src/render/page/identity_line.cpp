#include "render/page/identity_line.h"

#include "render/print_palette.h"
#include "render/render_helpers.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace {

const QString kSeparator = QStringLiteral("  \u00B7  ");
const QString kPatientIdLabel = QStringLiteral("Patient ID: ");
const QString kSampleIdLabel = QStringLiteral("Sample ID: ");

// The name at the head of an identity line and the IDs after it, their separator included;
// the name is empty when the line begins with an ID.
std::pair<QString, QString> name_and_ids(const QString& identity)
{
    if (identity.startsWith(kPatientIdLabel) || identity.startsWith(kSampleIdLabel)) return {QString(), identity};
    for (const QString& label : {kPatientIdLabel, kSampleIdLabel}) {
        if (const qsizetype at = identity.indexOf(kSeparator + label); at >= 0) {
            return {identity.left(at), identity.mid(at)};
        }
    }
    return {identity, QString()};
}

}  // namespace

QString patient_identity(const ReportHeading& report)
{
    QStringList name;
    for (const QString* part : {&report.patient_title, &report.first_name, &report.last_name}) {
        if (const QString trimmed = part->trimmed(); !trimmed.isEmpty()) name << trimmed;
    }
    // The designer's stand-in holds the name whole.
    if (name.isEmpty() && !report.whole_name.trimmed().isEmpty()) name << report.whole_name.trimmed();
    QStringList parts;
    if (!name.isEmpty()) parts << name.join(QLatin1Char(' '));
    if (const QString id = report.patient_id.value_or(QString()).trimmed(); !id.isEmpty()) {
        parts << kPatientIdLabel + id;
    }
    if (const QString sample = report.sample_id.value_or(QString()).trimmed();
        !sample.isEmpty() && sample != QLatin1String("N/A")) {
        parts << kSampleIdLabel + sample;
    }
    return parts.join(kSeparator);
}

void paint_identity_line(QPainter& painter, const QRectF& rect, const QString& identity)
{
    painter.setFont(report_font(8));
    painter.setPen(QColor(PRINT_LABEL_STRONG));
    const QRectF text(rect.x() + 4, rect.y(), rect.width() - 8, rect.height() - 2);
    const QFontMetrics metrics = painter.fontMetrics();
    const int room = static_cast<int>(text.width());
    // A line too long for the sheet shortens the name, never the IDs that tell the sample.
    const auto [name, ids] = name_and_ids(identity);
    QString shown = identity;
    if (metrics.horizontalAdvance(identity) > room && !name.isEmpty()) {
        const int name_room = std::max(0, room - metrics.horizontalAdvance(ids));
        shown = metrics.elidedText(name, Qt::ElideRight, name_room) + ids;
    }
    painter.drawText(QRectF(text.x(), text.y(), room, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(shown, Qt::ElideRight, room));
    painter.setPen(QPen(QColor(PRINT_RULE), 0.5));
    painter.drawLine(QPointF(rect.left(), rect.bottom() - 0.5), QPointF(rect.right(), rect.bottom() - 0.5));
}
