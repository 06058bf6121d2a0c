/*
 * Trims a doctor's name for display and puts the title before it unless it is there already.
 */
#include "core/doctor_title.h"

#include "core/isolated_text.h"

#include <QRegularExpression>

QString titled_doctor_name(const QString& name)
{
    // The title must end at a point, a blank or the end of the text, so "Drew" still gets one.
    static const QRegularExpression already_titled(QStringLiteral("^\\s*dr(\\.|\\s|$)"),
                                                   QRegularExpression::CaseInsensitiveOption);
    if (already_titled.match(name).hasMatch()) return name.trimmed();
    return QStringLiteral("Dr. ") + isolated(name.trimmed());
}
