#include "data/repositories/report_search.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/search_index.h"

#include <QStringList>

#include <algorithm>

namespace {

// Beyond this many matching patients or test-linked reports, a scan from the newest report
// meets 500 matches sooner than collecting and sorting every candidate.
constexpr int kCandidateLimit = 2000;
// The search index brings every matching patient at about the cost of a few, so with it the
// candidates are worth collecting up to many more of them.
constexpr int kIndexedCandidateLimit = 20000;

// The ids of a JSON array bound as text.
const QString kJsonIds = QStringLiteral("(SELECT value FROM json_each(?))");

// The patient aliased p matches. A pattern that can match across the blank between the names (a
// blank or a wildcard in it) also has to meet the joined name; any other matches inside one of
// the two names, which the name index answers without joining them.
QString patient_name_condition(const QString& search, QVariantList& params)
{
    const QString pattern = like_pattern(search);
    QString condition = QStringLiteral("p.first_name LIKE ? OR p.last_name LIKE ?");
    params << pattern << pattern;
    if (search.contains(QLatin1Char(' ')) || search.contains(QLatin1Char('%')) || search.contains(QLatin1Char('_'))) {
        condition += QStringLiteral(" OR (p.first_name || ' ' || p.last_name) LIKE ?");
        params << pattern;
    }
    return condition;
}

// The query for the ids of the patients the name condition (%1) finds: over the candidates the
// search index gives for a text it applies to, else over every patient.
QString patient_candidates_sql(const QString& search)
{
    if (!search_index_applies(search)) return QStringLiteral("SELECT p.id FROM patients p WHERE %1 LIMIT ?");
    return QStringLiteral(
        "SELECT p.id FROM patient_search f JOIN patients p ON p.id = f.rowid "
        "WHERE patient_search MATCH ? AND (%1) LIMIT ?");
}

QVariantList patient_candidate_params(const QString& search)
{
    if (!search_index_applies(search)) return {};
    QStringList columns{QStringLiteral("first_name"), QStringLiteral("last_name")};
    // Only a text with a blank can match across the two names.
    if (search.contains(QLatin1Char(' '))) columns << QStringLiteral("full_name");
    return {search_index_match(columns, search)};
}

QString json_array(const QList<Row>& rows)
{
    QStringList ids;
    ids.reserve(rows.size());
    for (const Row& row : rows) ids.append(QString::number(row.value(0).toLongLong()));
    return QLatin1Char('[') + ids.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The report whose id the text names; null (matching none) when the text is not a whole number.
QVariant exact_report_id(const QString& search)
{
    bool is_number = false;
    const qint64 id = search.toLongLong(&is_number);
    const bool digits_only =
        !search.isEmpty() && std::all_of(search.cbegin(), search.cend(), [](QChar c) { return c.isDigit(); });
    return is_number && digits_only ? QVariant(id) : QVariant();
}

}  // namespace

QString report_search_condition(Db& conn, const QString& search, int cut, QVariantList& params)
{
    QVariantList name_params;
    const QString patient_names = patient_name_condition(search, name_params);
    const QString test_ids = json_array(
        conn.rows(QStringLiteral("SELECT id FROM diagnostic_tests WHERE name LIKE ?"), {like_pattern(search)}));
    const QVariant report_id = exact_report_id(search);
    const QString unlinked = QStringLiteral("NOT EXISTS (SELECT 1 FROM report_tests u WHERE u.report_id = %1.id)");

    const int limit = search_index_applies(search) ? kIndexedCandidateLimit : kCandidateLimit;
    // The tests first: when they alone bring too many candidates, the patients need no look.
    const qint64 test_reports =
        conn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM report_tests WHERE test_id IN %1 "
                                   "UNION ALL SELECT 1 FROM reports WHERE test_id IN %1 LIMIT ?)")
                        .arg(kJsonIds),
                    {test_ids, test_ids, limit + 1})
            .toLongLong();
    const QList<Row> patients =
        test_reports > limit ? QList<Row>()
                             : conn.rows(patient_candidates_sql(search).arg(patient_names),
                                         patient_candidate_params(search) + name_params + QVariantList{limit + 1});

    if (test_reports <= limit && patients.size() <= limit) {
        // The list shows the newest `cut` of the union, which the newest `cut` of each part hold.
        params << json_array(patients) << cut << test_ids << cut << test_ids << cut << report_id;
        return QStringLiteral(
                   "r.id IN (SELECT id FROM (SELECT id FROM reports WHERE patient_id IN (SELECT value FROM "
                   "json_each(?)) ORDER BY id DESC LIMIT ?) "
                   "UNION SELECT report_id FROM (SELECT report_id FROM report_tests WHERE test_id IN %1 "
                   "ORDER BY report_id DESC LIMIT ?) "
                   "UNION SELECT id FROM (SELECT x.id FROM reports x WHERE x.test_id IN %1 AND %2 "
                   "ORDER BY x.id DESC LIMIT ?) "
                   "UNION SELECT ?)")
            .arg(kJsonIds, unlinked.arg(QStringLiteral("x")));
    }
    params << name_params << test_ids << test_ids << report_id;
    return QStringLiteral(
               "(%1 OR EXISTS (SELECT 1 FROM report_tests l WHERE l.report_id = r.id AND l.test_id IN %2) "
               "OR (r.test_id IN %2 AND %3) OR r.id = ?)")
        .arg(patient_names, kJsonIds, unlinked.arg(QStringLiteral("r")));
}
