#pragma once

#include "operations/diagnostic_tests/diagnostic_test.h"

#include <QMetaType>
#include <QStringList>

Q_DECLARE_METATYPE(TestParameterRow)

// A section editor's parameter rows as one line each, "name|low|high|unit|group|order", so a test
// table can state a whole list at once; a stored row's id shows as an extra key, NULL as empty.
inline QStringList parameter_lines(const QList<TestParameterRow>& parameters)
{
    QStringList lines;
    for (const TestParameterRow& parameter : parameters) {
        QStringList fields{parameter.parameter_name,
                           parameter.reference_low.value_or(QString()),
                           parameter.reference_high.value_or(QString()),
                           parameter.unit.value_or(QString()),
                           parameter.parameter_group.value_or(QString()),
                           QString::number(parameter.display_order)};
        if (parameter.id != 0) fields << QStringLiteral("extra keys: id");
        lines << fields.join(u'|');
    }
    return lines;
}

// A row not stored yet from such a line's first five fields (an order, when given, is ignored).
inline TestParameterRow test_parameter_from_line(const QString& line)
{
    const QStringList fields = line.split(u'|');
    const auto field = [&fields](int i) { return i < fields.size() ? fields[i] : QString(); };
    return {.parameter_name = field(0),
            .reference_low = field(1),
            .reference_high = field(2),
            .unit = field(3),
            .parameter_group = field(4)};
}
