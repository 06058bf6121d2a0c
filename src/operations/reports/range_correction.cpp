#include "operations/reports/range_correction.h"

#include "data/connection.h"
#include "data/repositories/tests.h"
#include "data/transaction.h"

#include <QRegularExpression>

namespace {

const QString kGreaterEqual = QStringLiteral("≥");
const QString kLessEqual = QStringLiteral("≤");
const QString kLess = QStringLiteral("<");

}  // namespace

RangeBounds split_range_text(const QString& text)
{
    const QString range = text.trimmed();
    if (range.startsWith(kGreaterEqual)) return {range.mid(1).trimmed(), {}};
    if (range.startsWith(kLessEqual)) return {{}, range.mid(1).trimmed()};
    if (range.startsWith(kLess)) return {{}, range};
    static const QRegularExpression pair(QStringLiteral("^(.+?)\\s*[-\u2013]\\s*(.+)$"));
    const QRegularExpressionMatch match = pair.match(range);
    if (match.hasMatch()) return {match.captured(1).trimmed(), match.captured(2).trimmed()};
    return {range, {}};
}

void write_back_parameters(Db& conn, const Records& corrected)
{
    if (corrected.isEmpty()) return;
    Transaction save(conn);
    for (const Record& p : corrected) {
        update_test_parameter(
            conn, p.value(QStringLiteral("id")).toLongLong(),
            {{QStringLiteral("parameter_name"), p.value(QStringLiteral("parameter_name"), QString())},
             {QStringLiteral("reference_low"), p.value(QStringLiteral("reference_low"))},
             {QStringLiteral("reference_high"), p.value(QStringLiteral("reference_high"))},
             {QStringLiteral("unit"), p.value(QStringLiteral("unit"))},
             {QStringLiteral("display_order"), p.value(QStringLiteral("display_order"), 0)},
             {QStringLiteral("parameter_group"), p.value(QStringLiteral("parameter_group"), QString())}});
    }
    save.complete();
}
