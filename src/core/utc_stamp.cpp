/*
 * Reads a stored UTC stamp, moves it into the machine's zone and writes it in one of three
 * formats. The public functions differ only in the format they hand to one shared helper. Text
 * that cannot be read becomes an invalid QDateTime and ends as an empty string.
 */
#include "core/utc_stamp.h"

#include <QDateTime>
#include <QLocale>

#include <optional>

namespace {

// "+05:30" or "-08:00" as seconds east of UTC; nullopt for any other text.
std::optional<int> offset_seconds(QStringView zone)
{
    // The colon form is the only one taken: "+0530" and "+05" fail on their length.
    if (zone.size() != 6 || (zone[0] != u'+' && zone[0] != u'-')) return std::nullopt;
    const QTime offset = QTime::fromString(zone.mid(1).toString(), QStringLiteral("HH:mm"));
    if (!offset.isValid()) return std::nullopt;
    const int seconds = offset.msecsSinceStartOfDay() / 1000;
    return zone[0] == u'-' ? -seconds : seconds;
}

QDateTime local_time_of(const QString& stamp)
{
    const QString text = stamp.trimmed();
    // The length is tested first, so that index 10 and the fixed positions below exist.
    if (text.size() < 19 || (text[10] != u' ' && text[10] != u'T')) return {};
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid()) return {};
    qsizetype at = 19;
    if (at < text.size() && text[at] == u'.') {
        ++at;
        while (at < text.size() && text[at].isDigit()) ++at;
    }
    const QStringView zone = QStringView(text).mid(at);
    int east = 0;
    // No zone at all means UTC, just as "Z" does.
    if (!zone.isEmpty() && zone != u"Z") {
        const std::optional<int> offset = offset_seconds(zone);
        if (!offset) return {};
        east = *offset;
    }
    // The offset is subtracted to reach UTC: 10:00 at "+05:30" is 19800 seconds east, so 04:30
    // UTC, which is then shown in local time.
    return QDateTime(day, time, Qt::UTC).addSecs(-east).toLocalTime();
}

QString written(const QString& stamp, const QString& format)
{
    const QDateTime when = local_time_of(stamp);
    return when.isValid() ? QLocale::c().toString(when, format) : QString();
}

}  // namespace

QString local_date_of_stamp(const QString& stamp) { return written(stamp, QStringLiteral("dd MMM yyyy")); }

QString local_iso_date_of_stamp(const QString& stamp) { return written(stamp, QStringLiteral("yyyy-MM-dd")); }

QString local_date_time_of_stamp(const QString& stamp)
{
    return written(stamp, QStringLiteral("dd MMM yyyy, hh:mm AP"));
}
