#include "data/catalogue_corrections.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/savepoint.h"
#include "data/seed_tests.h"
#include "data/test_templates.h"

namespace {

// A built-in reference as earlier releases stored it.
struct ShippedReference {
    const char* parameter;
    const char* low;
    const char* high;
};

constexpr ShippedReference kWronglyShipped[] = {
    {"Free PSA / Total PSA Ratio", ">0.25", ""},  // a percentage, shipped as a fraction
    {"HDL Cholesterol", "40", "60"},              // a lower limit only: a high HDL is healthy
};

const QString kStillShipped = QStringLiteral(
    "FROM test_parameters WHERE parameter_name = ? AND reference_low = ? AND COALESCE(reference_high, '') = ? AND unit "
    "= ? "
    "AND test_id IN (SELECT id FROM diagnostic_tests WHERE name = ?)");

struct Correction {
    QString low;
    QString high;
    QVariantList still_shipped;
};

// Read only, so an opening with nothing to correct takes no write lock.
QList<Correction> corrections_due(Db& conn)
{
    QList<Correction> due;
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        const QString test_name = template_text(test, "name").trimmed();
        for (const Json& parameter : test.value("parameters", Json::array())) {
            const QString name = template_text(parameter, "parameter_name");
            for (const ShippedReference& shipped : kWronglyShipped) {
                if (name != QLatin1String(shipped.parameter)) continue;
                const QVariantList still_shipped = {name, QLatin1String(shipped.low), QLatin1String(shipped.high),
                                                    template_text(parameter, "unit"), test_name};
                if (conn.scalar(QStringLiteral("SELECT COUNT(*) ") + kStillShipped, still_shipped).toInt() == 0)
                    continue;
                const auto [low, high] = _split_range(template_text(parameter, "reference_low"));
                due.append({low, high, still_shipped});
            }
        }
    }
    return due;
}

void correct(Db& conn, const QList<Correction>& due)
{
    for (const Correction& correction : due) {
        conn.execute(
            QStringLiteral("UPDATE test_parameters SET reference_low = ?, reference_high = ? WHERE id IN (SELECT id ")
                + kStillShipped + QLatin1Char(')'),
            QVariantList{correction.low, correction.high} + correction.still_shipped);
    }
}

}  // namespace

void correct_shipped_references(Db& conn)
{
    // A correction that cannot be made (a file that lacks the catalogue tables) must not keep the
    // program from opening.
    try {
        const QList<Correction> due = corrections_due(conn);
        if (due.isEmpty()) return;
        Savepoint savepoint(conn, QStringLiteral("shipped_references"));
        correct(conn, due);
        savepoint.release();
    } catch (const DatabaseError& error) {
        get_logger(QStringLiteral("src.data.catalogue_corrections"))
            .warning(QStringLiteral("Built-in references left as they were: ") + error.message());
    }
}
