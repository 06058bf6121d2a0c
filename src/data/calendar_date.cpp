#include "data/calendar_date.h"

#include "core/errors.h"

#include <QDate>
#include <QList>
#include <QRegularExpression>

namespace {

// A form of date the program reads, with where its year, month and day stand. The date may be
// followed by a time.
struct DateForm {
    QRegularExpression pattern;
    int year;
    int month;
    int day;
};

const QList<DateForm>& date_forms()
{
    static const QString time_or_end = QStringLiteral("(?:$|[T ])");
    static const QList<DateForm> forms = {
        // 2026-02-30
        {QRegularExpression(QStringLiteral("^\\s*((\\d{4})-(\\d{1,2})-(\\d{1,2}))") + time_or_end), 2, 3, 4},
        // 30/02/2026, 30-02-2026
        {QRegularExpression(QStringLiteral("^\\s*((\\d{1,2})([/-])(\\d{1,2})\\3(\\d{4}))") + time_or_end), 5, 4, 2},
        // 30 Feb 2026, 30-Feb-2026
        {QRegularExpression(QStringLiteral("^\\s*((\\d{1,2})([ -])([A-Za-z]{3,9})\\3(\\d{4}))") + time_or_end), 5, 4,
         2},
    };
    return forms;
}

// The month a name gives ("Feb", "february"); 0 for a word that names none.
int month_of_name(const QString& name)
{
    static const QStringList months = {
        QStringLiteral("january"),   QStringLiteral("february"), QStringLiteral("march"),    QStringLiteral("april"),
        QStringLiteral("may"),       QStringLiteral("june"),     QStringLiteral("july"),     QStringLiteral("august"),
        QStringLiteral("september"), QStringLiteral("october"),  QStringLiteral("november"), QStringLiteral("december"),
    };
    const QString lower = name.toLower();
    for (int i = 0; i < months.size(); ++i) {
        if (lower == months[i] || (lower.size() == 3 && months[i].startsWith(lower))) return i + 1;
    }
    return 0;
}

}  // namespace

void require_calendar_date(const QVariant& value, const QString& label)
{
    if (value.isNull() || value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return;
    const QString text = value.toString();
    for (const DateForm& form : date_forms()) {
        const QRegularExpressionMatch match = form.pattern.match(text);
        if (!match.hasMatch()) continue;
        const QString month_text = match.captured(form.month);
        bool numeric = false;
        int month = month_text.toInt(&numeric);
        if (!numeric) {
            month = month_of_name(month_text);
            // A word that names no month makes this free text, not a date.
            if (month == 0) return;
        }
        if (QDate(match.captured(form.year).toInt(), month, match.captured(form.day).toInt()).isValid()) return;
        throw DataError(QStringLiteral("%1 %2 is not a day of the calendar.").arg(label, match.captured(1)));
    }
}
