/*
 * Builds the doctor name and commission texts for display; the name test runs on a trimmed copy,
 * so leading spaces cannot hide "Dr.".
 */
#include "pages/doctors/doctor_cells.h"

#include "core/isolated_text.h"

QString doctor_display_name(const QString& stored_name)
{
    const QString trimmed = stored_name.trimmed();
    if (trimmed.startsWith(QStringLiteral("Dr."))) return stored_name;
    return QStringLiteral("Dr. ") + isolated(trimmed);
}

QString commission_text(double commission_percent)
{
    return QString::number(commission_percent, 'f', 2) + QLatin1Char('%');
}
