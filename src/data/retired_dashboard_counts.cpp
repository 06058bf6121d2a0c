/*
 * Removes the tables and triggers that once held precomputed dashboard counts. It lists the
 * candidates by name prefix from SQLite's schema table, keeps those whose name and SQL digest
 * match a fixed list, and drops them inside one savepoint. When nothing matches, it ends after
 * that single query, so running it again on a cleaned file changes nothing.
 */
#include "data/retired_dashboard_counts.h"

#include "core/errors.h"
#include "core/logging.h"
#include "data/connection.h"
#include "data/savepoint.h"
#include "data/sql_identifier.h"

#include <QCryptographicHash>

namespace {

// Pairs a name with one digest. A name may occur in several entries, each with a different digest.
struct RetiredObject {
    const char* name;
    // Must be lowercase hex, since it is compared as text with the output of toHex().
    const char* sql_sha256;  // of the CREATE statement as sqlite_master keeps it
};

// Both versions that were ever installed; the second changed fourteen of the triggers.
constexpr RetiredObject kRetired[] = {
    {"stats_day_first_tests", "c15dabf1252a5893dcd7a089aa97f0d9d897fbc6c8687abc27850b46db0ef713"},
    {"stats_day_tests", "497ec32f344a7966ec4d4eb1f02da5bd3fdc48773bedc33836e2975203c2ce79"},
    {"stats_doctor_patients", "66b72436d0061e55914fed95f2db1af71c6004fc80b08f33e09324337ce5120f"},
    {"stats_doctor_tests", "af2c066860d5fc934f9c7f1b3ea98efd626bf84e640e290be7a3840f06574b94"},
    {"stats_doctors_delete", "ceb2f386e0044cee41f44f540ad234b5bb9619a4e469dcc26a2a279f0afb86b7"},
    {"stats_report_samples_delete", "e79e57694414ce9fb339a9f4733ed5f708397bff16a85e158cd9b2506e19c7e2"},
    {"stats_report_samples_insert", "c850b010dd33a7d12d3e8053afb036e54b0998fe7a67cc0c67f162a9b3f15288"},
    {"stats_report_samples_update", "681c516fd25a197e24d64d14c4ba36eb92e565d7e4e68760fa7fed51807203e5"},
    {"stats_report_tests_delete", "bc5b7e9e4d7ad5f04ad34bf0ed8635a7b2a3705a56f1fb92e63faeb0c044fccc"},
    {"stats_report_tests_insert", "4f10555817f2fd7bbf0414f70777488576eced2308ba20ad6d4575d93b9aacb4"},
    {"stats_report_tests_update", "c02c44b49c6121b78638ef23c17570730b51c44327546cc8b19068444891a38b"},
    {"stats_reports_delete", "6945b38f7f5f1c484a92549c8bab661787fcaa4c4087715ea9a1b3aa14f15d9c"},
    {"stats_reports_insert", "feba981dfc92709456c95be7680d2a275b92c533d72e7124577dbe437169a571"},
    {"stats_reports_leave", "1fd5fcbd1fa261072fdabb630dd1d41087b423e4c2f051ced2dce9b6eeaca983"},
    {"stats_reports_return", "cf0595bd5a0b23076a17abbc2ee1ad940c7b6bce8bdee1f580231a4cc34f7735"},
    {"stats_samples_delete", "87b78fef644b0d46fdae4f194a7a39b9e6a6f7463ed91adae217dc9670d0ca72"},
    {"stats_samples_doctor", "e59d4d1d2c755aab2237d9c4ca173f219388c1907775ed7f4d35bd443f0bb103"},
    {"stats_samples_insert", "1b89ace8a632decf1ae13bc7b78c6a8a42491cacd0384ab12ab46c975b163fa6"},
    {"stats_samples_patient", "9e2ceecc32bb0e125b90cc181b729eb3fe43118880cf3cfecb45a06060677e28"},
    {"stats_report_samples_delete", "928621df6a958093bcc66d6e9cc2ff12952b106438086f87a75b4a0cae7dea81"},
    {"stats_report_samples_insert", "5d84e8d29fe9528efa99a2a79799bb8edb7549c7690cfbd2442585dabdcd5f67"},
    {"stats_report_samples_update", "0941359353682bea821cdbc562162574d8ff34ec42c91d71b137ccb3a3847fbc"},
    {"stats_report_tests_delete", "44c7a6fa1a27bb142caf6420388c928770b97efdd814319070fec331380290dc"},
    {"stats_report_tests_insert", "30c31a6de8b8578e19cdaa5010eb0e2acf0b3d9044231e2744b184a7c3674ba3"},
    {"stats_report_tests_update", "7d6de0e40f697be91fa9e5180b23571e2a31bbb14c6058dfdace6f5507c9cc32"},
    {"stats_reports_delete", "eda4c7bc86d8f6ee2bd376a705b530b94fe47cd7c307bd2797bb4420b7282d54"},
    {"stats_reports_insert", "bb5457f43061b6853a4e1970256e9c3313dcbacf6873cd56d0a327e44e466ebc"},
    {"stats_reports_leave", "169905066c3e3743e45d9d7c95c7a33fed2353c504e13864fa07a4fa0e74fbde"},
    {"stats_reports_return", "8f4f90cdf9f996c5da1b987c4fc285cbf5901fb996d5f15df62173d5ec242442"},
    {"stats_samples_delete", "4dc3526d51a7d073ffed33e35a47ca8ca75f8326220442edd7ce4026df580e8e"},
    {"stats_samples_doctor", "1827b11d728f36789735fc4eb361bec65f0ad5680020309c4bad80e8631aa6e8"},
    {"stats_samples_insert", "b3c7d0f30af9ed5cc386b89e0df1af948bc329674c906c66d2871ae2a8722706"},
    {"stats_samples_patient", "4ae4a2d98ab66f56b85037e5ed25904d13c65545e6c09f790d7e6fed97f9152f"},
};

// Both parts must match within the same entry. A matching name with another digest does not end
// the search, because stats_reports_insert, for example, is listed twice. The digest covers the
// SQL text exactly, so a trigger edited by even one space no longer matches and is kept.
bool is_retired(const QString& name, const QString& sql)
{
    const QByteArray digest = QCryptographicHash::hash(sql.toUtf8(), QCryptographicHash::Sha256).toHex();
    for (const RetiredObject& object : kRetired) {
        if (name == QLatin1String(object.name) && digest == object.sql_sha256) return true;
    }
    return false;
}

}  // namespace

// The underscore is escaped because LIKE would otherwise let it stand for any character. In the
// ordering, type = 'table' is 0 for a trigger and 1 for a table, which puts the triggers first;
// the list and the drops keep that order. The schema query runs outside the try block, so its
// failure goes to the caller instead of being logged.
void drop_retired_dashboard_counts(Db& conn)
{
    // The matches are gathered before anything is dropped, so the schema does not change while it
    // is being read.
    QList<Row> retired;
    // Triggers first: they write to the tables.
    for (const Row& row :
         conn.rows(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('trigger', 'table') "
                                  "AND name LIKE 'stats\\_%' ESCAPE '\\' ORDER BY type = 'table'"))) {
        // Columns are read by position: 0 is the type, 1 the name and 2 the SQL. Reordering the
        // SELECT would break this test and the DROP below.
        if (is_retired(row.value(1).toString(), row.value(2).toString())) retired.append(row);
    }
    // Leaves without opening a savepoint when there is nothing to drop.
    if (retired.isEmpty()) return;
    try {
        // Lives inside the try block so that a failed DROP destroys it before the handler runs.
        // release() is then never reached, and the drops already made are undone with it.
        Savepoint savepoint(conn, QStringLiteral("retired_dashboard_counts"));
        for (const Row& row : retired) {
            // The stored type doubles as the SQL keyword, 'trigger' becoming TRIGGER. Names cannot
            // be bound as parameters, so the name is quoted into the text.
            conn.execute(QStringLiteral("DROP %1 %2")
                             .arg(row.value(0).toString().toUpper(), quote_identifier(row.value(1).toString())));
        }
        // Reached once every DROP has succeeded; this is what keeps them.
        savepoint.release();
    } catch (const DatabaseError& error) {
        // A database error stops here, so the caller carries on with the old objects still in
        // place. Other kinds of exception pass through.
        get_logger(QStringLiteral("src.data.retired_dashboard_counts"))
            .warning(QStringLiteral("Earlier dashboard counts not removed: ") + error.message());
    }
}
