#include "render/results/range_units.h"

#include "render/results/report_numbers.h"

#include <QRegularExpression>

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// A bound, or two joined by a dash, a tilde or "to".
const QString kRange = QStringLiteral(
    "(?:[<>\u2264\u2265]=?\\s*)?[-+\u2212]?(?:\\d[\\d.,]*|\\.\\d+)"
    "(?:\\s*(?:[-\u2012-\u2015~]|\\b[Tt][Oo]\\b)\\s*[-+\u2212]?(?:\\d[\\d.,]*|\\.\\d+))?");

// A unit: a power of ten and what it counts per ("x10^9/L", "× 10⁹/L", "10*3/uL"), a per cent
// sign, or a word of letters with "/" and powers in it ("mmol/L", "µmol/L", "cells/µL").
const QString kUnit = QStringLiteral(
    "(?:(?:[x\u00D7X*]\\s*)?10\\s*(?:\\^\\s*\\d{1,2}|\\*\\d{1,2}|[\u00B9\u00B2\u00B3\u2070\u2074-\u2079]+)"
    "(?:\\s*/\\s*[A-Za-z\u00B5\u03BC]+\\d?)?|%|[A-Za-z\u00B5\u03BC/][A-Za-z0-9\u00B5\u03BC/^.*\u00B2\u00B3]*)");

const QRegularExpression& two_units()
{
    static const QRegularExpression pattern(
        QStringLiteral("(%1)\\s*(%2)\\s*[(\\[]\\s*(%1)\\s*(%2)\\s*[)\\]]").arg(kRange, kUnit), kUnicode);
    return pattern;
}

// A unit as it compares: "x10^9/L", "× 10⁹/l" and "10*9/L" alike, "µ" and "μ" as "u".
QString unit_key(const QString& unit)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"), kUnicode);
    static const QRegularExpression superscripts(QStringLiteral("[\u00B9\u00B2\u00B3\u2070\u2074-\u2079]+"), kUnicode);
    static const QRegularExpression power_lead(QStringLiteral("^[x\u00D7*]?10(?:\\*|\\^)?"), kUnicode);
    QString key = unit;
    key.remove(blanks);
    if (const QRegularExpressionMatch m = superscripts.match(key); m.hasMatch())
        key.replace(m.capturedStart(), m.capturedLength(), QLatin1Char('^') + from_superscript(m.captured(0)));
    key = key.toLower();
    key.replace(power_lead, QStringLiteral("10^"));
    key.replace(QChar(0x03BC), QLatin1Char('u'));
    key.replace(QChar(0x00B5), QLatin1Char('u'));
    key.replace(QLatin1String("mcg"), QLatin1String("ug"));
    return key;
}

// The unit a result is written in ("9.0 mg/dL", "8.1 x10^9/L"); empty when it has none.
QString result_unit(const QString& result)
{
    static const QRegularExpression written(
        QStringLiteral("^\\s*(?:[<>\u2264\u2265]=?\\s*)?[-+\u2212]?(?:\\d[\\d.,]*|\\.\\d+)\\s*(%1)\\s*\\z").arg(kUnit),
        kUnicode);
    const QRegularExpressionMatch m = written.match(result);
    return m.hasMatch() ? unit_key(m.captured(1)) : QString();
}

}  // namespace

QString reference_in_unit_of(const QString& reference, const QString& result, const QString& row_unit)
{
    const QString written = result_unit(result);
    const QString unit = written.isEmpty() ? unit_key(row_unit) : written;
    if (unit.isEmpty()) return reference;
    QString read;
    qsizetype done = 0;
    for (auto it = two_units().globalMatch(reference); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int range = unit == unit_key(m.captured(4)) ? 3 : unit == unit_key(m.captured(2)) ? 1 : 0;
        if (range == 0) continue;
        read += reference.mid(done, m.capturedStart() - done) + m.captured(range) + QLatin1Char(' ')
                + m.captured(range + 1);
        done = m.capturedEnd();
    }
    return read + reference.mid(done);
}

bool printed_in_two_units(const QString& reference)
{
    for (auto it = two_units().globalMatch(reference); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (unit_key(m.captured(2)) != unit_key(m.captured(4))) return true;
    }
    return false;
}
