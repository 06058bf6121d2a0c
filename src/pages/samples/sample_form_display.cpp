/*
 * Builds the one-line texts the pickers show for patients, doctors and collectors, and fills two
 * style sheets with a theme's colours. The functions hold no state: today's date and the theme
 * come in as arguments. Each optional part is appended together with its separator.
 * collector_name_of() undoes collector_display() by cutting at the same kNameSeparator, so the two
 * have to change together.
 */
#include "pages/samples/sample_form_display.h"

#include "core/utc_stamp.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/color_tint.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kNameSeparator = QStringLiteral(" \u2014 ");
const QString kPart = QStringLiteral("  |  ");

// The list hover tint: the primary colour, fainter under the light theme.
QString hover_colour(const Theme& theme)
{
    // The test is on the theme's name, so a theme with another name than "light" gets the stronger
    // tint, 64 against 37.
    return color_tint(theme.primary, theme.name == QStringLiteral("light") ? 0x25 : 0x40);
}

}  // namespace

// Three layouts are tried in turn and the first valid date wins. "01-02-1990" cannot pass as year
// first, since yyyy needs four digits, so it falls through to the day-first layout.
std::optional<int> _calc_age(const QVariant& dob, const QDate& today)
{
    const QString text = dob.toString().trimmed();
    if (text.isEmpty()) return std::nullopt;
    QDate born = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!born.isValid()) born = QDate::fromString(text, QStringLiteral("dd-MM-yyyy"));
    if (!born.isValid()) born = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss")).date();
    if (!born.isValid()) return std::nullopt;
    int years = today.year() - born.year();
    // The year difference counts one too many until the birthday is reached. Born 2000-02-29 and
    // asked on 2023-02-28, 23 drops to 22; on 1 March it stays 23.
    if (today.month() < born.month() || (today.month() == born.month() && today.day() < born.day())) --years;
    return years;
}

QString _fmt_reg_date(const QVariant& value)
{
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    // The stamp reading comes first, and its empty answer leads on to the bare day.
    const QString stamped = local_date_time_of_stamp(text);
    if (!stamped.isEmpty()) return stamped;
    // A bare day carries no time to convert: it reads as its own midnight.
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid()) return value.toString();
    // The C locale keeps the month names and AM/PM in English on any system: "2024-03-01" reads
    // "01 Mar 2024, 12:00 AM".
    return QLocale::c().toString(QDateTime(day, QTime(0, 0)), QStringLiteral("dd MMM yyyy, hh:mm AP"));
}

QString _build_patient_display(const Patient& patient, const QDate& today)
{
    QString text = patient.first_name + QLatin1Char(' ') + patient.last_name;
    if (const std::optional<int> age = _calc_age(patient.dob, today)) {
        text += kPart + QString::number(*age) + QStringLiteral(" yrs");
    }
    const QString registered = _fmt_reg_date(patient.created_at);
    if (!registered.isEmpty()) text += kPart + QStringLiteral("Reg: ") + registered;
    return text;
}

QString doctor_display(const Doctor& doctor)
{
    QString text = doctor.name.trimmed();
    if (text.isEmpty()) text = QStringLiteral("Dr. ") + doctor.name;
    if (!doctor.clinic_name.isEmpty()) text += kNameSeparator + doctor.clinic_name;
    return text;
}

QString collector_display(const SampleCollector& collector)
{
    QString text = (collector.first_name + QLatin1Char(' ') + collector.last_name).trimmed();
    if (!collector.center_name.isEmpty()) text += kNameSeparator + collector.center_name;
    return text;
}

QString collector_name_of(const QString& picker_text)
{
    // "Asha Rao — City Lab" gives "Asha Rao". A text without the separator, such as a free-typed
    // name, comes back whole and untrimmed.
    const auto at = picker_text.indexOf(kNameSeparator);
    return at < 0 ? picker_text : picker_text.left(at).trimmed();
}

QString _build_combo_style(const Theme& theme)
{
    // One arg() call with the whole set replaces the markers in a single pass, so their numbers
    // follow the argument order and a marker may repeat, as %2 and %4 do.
    return QStringLiteral(
               "QComboBox { background: %1; border: 1px solid %2; border-radius: 6px; padding: 10px 12px; "
               "padding-right: 36px; color: %3; font-size: 14px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { border: none; width: 32px; subcontrol-origin: padding; "
               "subcontrol-position: center right; }"
               // The box paints its own arrow; the global chevron would make a second one.
               "QComboBox::down-arrow { image: none; }"
               "QComboBox QAbstractItemView { background: %5; border: 1px solid %2; border-radius: 4px; "
               "padding: 4px; color: %3; font-size: 13px; outline: none; selection-background-color: %6; }"
               "QComboBox QAbstractItemView::item { padding: 10px 14px; min-height: 32px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover { background: %6; }"
               "QComboBox QAbstractItemView::item:selected { background: %4; color: %7; }")
        .arg(theme.input_bg, theme.border, theme.text_primary, theme.primary, theme.bg_surface, hover_colour(theme),
             ON_ACCENT);
}

QString _build_completer_style(const Theme& theme)
{
    return QStringLiteral(
               "QListView { background: %1; border: 1px solid %2; border-radius: 4px; padding: 4px; "
               "color: %3; font-size: 13px; outline: none; }"
               "QListView::item { padding: 10px 14px; min-height: 32px; border-radius: 4px; color: %3; "
               "font-weight: 500; }"
               "QListView::item:hover { background: %4; }"
               "QListView::item:selected { background: %5; color: %6; }")
        .arg(theme.bg_surface, theme.border, theme.text_primary, hover_colour(theme), theme.primary, ON_ACCENT);
}
