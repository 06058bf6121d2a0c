#pragma once

#include <QRegularExpression>
#include <QString>

#include <optional>

// Numbers as result and reference texts print them.

// An expression built from `text`, in which "{n}" stands for a signed number: digits grouped in
// the international or the Indian way ("4,500", "2,50,000") belong to it, any other comma ends
// it; the minus sign may be the typographic one.
QRegularExpression number_pattern(const char* text, bool ignore_case = false);

// A matched number read as a floating-point value; digits of any script count, digit-group
// commas are dropped. Nothing when it does not read.
std::optional<double> read_number(const QString& matched);

// Superscript digits and minus as plain ones: "⁻⁵" as "-5". The text holds nothing else.
QString from_superscript(const QString& text);

// Titres written in words or with a slash ("1 in 320", "1/320") in the form "1:320".
QString titres_as_ratios(const QString& text);

// The text with the comma of its one number grouped as "1,015" read as a decimal point
// ("1.015"); nothing when it holds no such number, or digits grouped or split otherwise too.
std::optional<QString> comma_as_point(const QString& text);

// The text as the classification reads it: a titre ("1:160", "1 in 160", "1/160") stands for its dilution (160),
// a ratio to one ("15:1") for its first term (15),
// digits grouped in threes by blanks ("4 500") are one number, exponents ("2.5E3") and powers
// of ten that are numbers ("1 x 10^5", "10⁵", "10*5") are written out (one that is no finite
// number reads as no number at all), a power of ten written with a star ("10*3/uL"), or with an
// "E" before a unit ("10E3/uL"), is written with a caret, and decimal commas ("4,2") become points unless the text groups digits with
// commas.
QString numbers_for_reading(const QString& text);

// The text without the times of day ("07:45", "9.30 am"), dates ("12/03/2026", "3rd Jan 2026")
// and durations after a word of when ("after 6 months", "in 48 hrs", "2 days ago") it names:
// they are never a result. A duration standing bare ("12 min") may be one, and stays. Each
// leaves `in_place` where it stood.
QString without_times_and_dates(const QString& text, const QString& in_place = QStringLiteral(" "));

// A reference measured in time ("2 - 7 min", "0 - 15 mm/hr"), against which a duration may be
// the result.
bool measures_time(const QString& reference);

// The text without its durations ("Fasting 12 hours", "Incubated 48 hrs", "3-5 days"): against a
// reference not measured in time they are never the result.
QString without_durations(const QString& text);

// A result's first number with the power of ten it is written in ("3.2 x10^5/µL", "7.0 × 10⁹/L",
// "5.2 X 10^9", "4.1 x 10*9/L", "3.2E9/L", "2.5E3"): the text with the number alone, and the
// power. Nothing where that number carries none.
struct PoweredNumber {
    QString text;
    int power = 0;
};
std::optional<PoweredNumber> number_in_its_power(const QString& text);

// The power of ten by which a count in the volume a text first names ("/µL", "/cumm", "/mL",
// "/dL", "/L") is a count per litre: 6 for "x10^3/µL", so that "6.8 x10^9/L" reads as 6.8
// x10^3/µL. Nothing where it names none.
std::optional<int> per_litre_power(const QString& text);

// `value` times ten to `power`; nothing times any power is nothing.
double times_power_of_ten(double value, int power);
