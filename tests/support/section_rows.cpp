/*
 * Turns parameter maps into pipe-separated lines and back, with kKeys fixing the field order for
 * both directions.
 */
#include "support/section_rows.h"

namespace {

// The display order stays last because parameter_from_line reads just the first five keys.
const QStringList kKeys = {QStringLiteral("parameter_name"),  QStringLiteral("reference_low"),
                           QStringLiteral("reference_high"),  QStringLiteral("unit"),
                           QStringLiteral("parameter_group"), QStringLiteral("display_order")};

}  // namespace

QStringList parameter_lines(const Records& parameters)
{
    QStringList lines;
    for (const Record& parameter : parameters) {
        QStringList fields;
        for (const QString& key : kKeys) fields << parameter.value(key).toString();
        QStringList extra = parameter.keys();
        for (const QString& key : kKeys) extra.removeAll(key);
        // Unlisted keys are added so that a comparison notices them.
        if (!extra.isEmpty()) fields << QStringLiteral("extra keys: ") + extra.join(u',');
        lines << fields.join(u'|');
    }
    return lines;
}

Record parameter_from_line(const QString& line)
{
    const QStringList fields = line.split(u'|');
    Record parameter;
    // A short line sets fewer keys: "Hb|12" gives a name and a low limit, both as text.
    for (int i = 0; i < 5 && i < fields.size(); ++i) parameter.insert(kKeys[i], fields[i]);
    return parameter;
}
