/*
 * Picks the indexes whose stored CREATE statement equals a known earlier one, drops them and has
 * _create_indexes build them again in one savepoint. sqlite_master is read before the drop to
 * choose them and afterwards to confirm that they are back.
 */
#include "data/widened_indexes.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/migrations.h"
#include "data/savepoint.h"

namespace {

struct EarlierIndex {
    const char* name;
    const char* sql;  // as sqlite_master keeps it
};

// These fixed names are the only ones that reach DROP INDEX, which writes them unquoted.
constexpr EarlierIndex kEarlier[] = {
    {"idx_reports_test_id", "CREATE INDEX idx_reports_test_id ON reports(test_id)"},
    {"idx_reports_created", "CREATE INDEX idx_reports_created ON reports(created_at)"},
    {"idx_samples_doctor_id", "CREATE INDEX idx_samples_doctor_id ON samples(doctor_id)"},
    {"idx_samples_status", "CREATE INDEX idx_samples_status ON samples(status)"},
};

QVariant stored_sql(Db& conn, const QString& index)
{
    return conn.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?"), {index});
}

}  // namespace

void widen_indexes(Db& conn)
{
    QStringList narrow;
    for (const EarlierIndex& index : kEarlier) {
        // A missing index yields empty text and is not chosen.
        if (stored_sql(conn, QLatin1String(index.name)).toString() == QLatin1String(index.sql))
            narrow.append(QLatin1String(index.name));
    }
    if (narrow.isEmpty()) return;
    try {
        Savepoint savepoint(conn, QStringLiteral("widened_indexes"));
        for (const QString& index : narrow) conn.execute(QStringLiteral("DROP INDEX %1").arg(index));
        _create_indexes(conn);
        for (const QString& index : narrow) {
            // Throwing skips release(), so the drops are undone and the handler below logs the
            // reason.
            if (!stored_sql(conn, index).isValid())
                throw DatabaseError(QStringLiteral("index %1 could not be built again").arg(index));
        }
        savepoint.release();
    } catch (const DatabaseError& error) {
        get_logger(QStringLiteral("src.data.widened_indexes"))
            .warning(QStringLiteral("Indexes not widened: ") + error.message());
    }
}
