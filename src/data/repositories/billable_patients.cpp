#include "data/repositories/billable_patients.h"

#include "data/connection.h"
#include "data/input_map.h"
#include "data/search_index.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kColumns = QStringLiteral(
    "p.id, p.title, p.first_name, p.last_name, p.phone, p.gender, p.email, "
    "(SELECT MAX(r.report_date) FROM reports r WHERE r.patient_id = p.id) AS last_report_date, "
    "(SELECT COUNT(*) FROM reports r WHERE r.patient_id = p.id) AS report_count, "
    "(SELECT COUNT(DISTINCT ri.report_id) FROM receipt_items ri JOIN receipts rc ON rc.id = ri.receipt_id "
    "WHERE rc.patient_id = p.id AND ri.report_id IS NOT NULL) AS receipted_count");
const QString kOrder = QStringLiteral(" ORDER BY last_report_date DESC, p.id DESC");

// Up to this many matching patients are ranked by their own reports; more are found by walking
// the newest reports, which reaches the first of many matches long before the end.
constexpr int kRankedDirectly = 2000;
// Reports read per step of that walk.
constexpr int kWalkStep = 400;

QString literal_like_pattern(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

bool all_digits(const QString& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

QString name_or_phone_match(const QString& search)
{
    return search_index_match({QStringLiteral("full_name"), QStringLiteral("phone")}, search);
}

// The condition on patients aliased p that the search text asks for, its parameters appended.
// The index answers a name or phone that holds the text, letters folded; a text it cannot take
// is looked for with LIKE.
QString match_condition(const QString& search, QVariantList& params)
{
    if (search.isEmpty()) return QStringLiteral("1");
    const QString pattern = literal_like_pattern(search);
    QString condition;
    if (search_index_applies(search)) {
        condition = QStringLiteral("p.id IN (SELECT rowid FROM patient_search WHERE patient_search MATCH ?)");
        params << name_or_phone_match(search);
    } else {
        condition =
            QStringLiteral("(p.first_name || ' ' || p.last_name) LIKE ? ESCAPE '\\' OR p.phone LIKE ? ESCAPE '\\'");
        params << pattern << pattern;
    }
    if (all_digits(search)) {
        condition += QStringLiteral(" OR CAST(p.id AS TEXT) LIKE ?");
        params << pattern;
    }
    return QLatin1Char('(') + condition + QLatin1Char(')');
}

// Whether so few patients hold the text that they are ranked on their own reports. Only how the
// rows are found hangs on it, so the index's count stands for the text's where the index applies.
bool few_match(Db& db_conn, const QString& search, const QString& condition, const QVariantList& params)
{
    const QVariantList cut = {kRankedDirectly + 1};
    const QVariant found =
        search_index_applies(search)
            ? db_conn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM patient_search "
                                            "WHERE patient_search MATCH ? LIMIT ?)"),
                             QVariantList{name_or_phone_match(search)} + cut)
            : db_conn.scalar(
                QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM patients p WHERE %1 LIMIT ?)").arg(condition),
                params + cut);
    return found.toLongLong() <= kRankedDirectly;
}

// The first `limit` matching patients met walking the reports newest first: those with the
// latest reports. The walk is held to the reports' date index, which SQLite would otherwise
// leave for the matching patients' own reports and a sort of them all.
QList<qint64> patients_of_newest_reports(Db& db_conn, const QString& condition, const QVariantList& params, int limit)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    QVariantList after;
    for (;;) {
        const QString sql =
            QStringLiteral(
                "SELECT r.patient_id, r.report_date, r.id FROM reports r INDEXED BY idx_reports_date "
                "JOIN patients p ON p.id = r.patient_id "
                "WHERE %1%2 ORDER BY r.report_date DESC, r.id DESC LIMIT ?")
                .arg(condition, after.isEmpty() ? QString() : QStringLiteral(" AND (r.report_date, r.id) < (?, ?)"));
        int read = 0;
        db_conn.each_row(sql, params + after + QVariantList{kWalkStep}, [&](const RowCursor& row) {
            ++read;
            after = {row.text(1), row.integer(2)};
            const qint64 patient = row.integer(0);
            if (ids.size() < limit && !seen.contains(patient)) {
                seen.insert(patient);
                ids.append(patient);
            }
        });
        if (ids.size() >= limit || read < kWalkStep) return ids;
    }
}

}  // namespace

Records get_patients_from_reports(Db& db_conn, const QString& search, int limit)
{
    QVariantList params;
    const QString condition = match_condition(search, params);
    if (limit < 0 || few_match(db_conn, search, condition, params)) {
        return db_conn.query(QStringLiteral("SELECT %1 FROM patients p WHERE %2 AND EXISTS "
                                            "(SELECT 1 FROM reports r WHERE r.patient_id = p.id)%3%4")
                                 .arg(kColumns, condition, kOrder, limit_clause(limit)),
                             params);
    }
    const QVariantList ids = distinct_ids(patients_of_newest_reports(db_conn, condition, params, limit));
    if (ids.isEmpty()) return {};
    return db_conn.query(QStringLiteral("SELECT %1 FROM patients p WHERE p.id IN (%2)%3")
                             .arg(kColumns, placeholders(ids.size()), kOrder),
                         ids);
}
