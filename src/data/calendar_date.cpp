#include "data/calendar_date.h"

#include "core/errors.h"

#include <QDate>
#include <QRegularExpression>

void require_calendar_date(const QVariant& value, const QString& label)
{
    if (value.isNull() || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return;
    static const QRegularExpression dated(QStringLiteral("^\\s*(\\d{4})-(\\d{2})-(\\d{2})(?:$|[T ])"));
    const QString text = value.toString();
    const QRegularExpressionMatch match = dated.match(text);
    if (!match.hasMatch()) return;
    if (QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()).isValid()) return;
    throw DataError(QStringLiteral("%1 %2 is not a day of the calendar.").arg(label, text.trimmed().left(10)));
}
