#include "pages/doctors/doctor_cells.h"

#include "core/isolated_text.h"

QString doctor_display_name(const QVariant& stored_name)
{
    const QString name = stored_name.toString();
    const QString trimmed = name.trimmed();
    if (trimmed.startsWith(QStringLiteral("Dr."))) return name;
    return QStringLiteral("Dr. ") + isolated(trimmed);
}

QString commission_text(const QVariant& commission_percent)
{
    const double percent = commission_percent.isNull() ? 0.0 : commission_percent.toDouble();
    return QString::number(percent, 'f', 2) + QLatin1Char('%');
}
