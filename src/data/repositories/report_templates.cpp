/*
 * Stores print layouts in report_templates and invoice_templates. One family of functions hands a
 * table name to shared helpers, which turn a JSON document into column values through
 * layout_values. The other works on report_templates alone, reading through CallConnection and
 * writing through a Transaction. Both touch the same report rows but keep different marks,
 * is_default in the first and is_active in the second, and get_default_report_template reads both.
 */
#include "data/repositories/report_templates.h"

#include "core/errors.h"
#include "data/input_map.h"
#include "data/per_call_connection.h"
#include "data/transaction.h"

#include <memory>

namespace {

// SQL cannot bind a table name as a parameter, so the helpers put it into the statement text. They
// are called with these two constants only; ids and column values are bound.
const QString kReportTable = QStringLiteral("report_templates");
const QString kInvoiceTable = QStringLiteral("invoice_templates");

// A scalar document value as a statement parameter; containers cannot be stored as they are.
QVariant bindable(const Json& value)
{
    // Booleans are stored as 1 or 0. An object or array falls to the default branch and throws
    // while the values are still being gathered, before any statement runs.
    switch (value.type()) {
    case Json::value_t::null: return {};
    case Json::value_t::boolean: return value.get<bool>() ? 1 : 0;
    case Json::value_t::number_integer: return QVariant::fromValue(value.get<qint64>());
    case Json::value_t::number_unsigned: return QVariant::fromValue(value.get<quint64>());
    case Json::value_t::number_float: return value.get<double>();
    case Json::value_t::string: return QString::fromStdString(value.get<std::string>());
    default:
        throw DatabaseError(QStringLiteral("Error binding parameter: type '%1' is not supported")
                                .arg(QString::fromLatin1(value.type_name())));
    }
}

// An absent key, or a value json_truthy rejects, gives an empty text rather than null. In an
// update this means that a path left out of the document clears the stored one.
QVariant path_value(const Json& data, const char* key)
{
    const auto it = data.find(key);
    if (it == data.end() || !json_truthy(*it)) return QStringLiteral("");
    return bindable(*it);
}

// Filled by position in layout_values. Header, footer and feature share a type, so a changed field
// order would swap the pictures without a compile error unless that return statement changes with
// it.
struct LayoutValues {
    QVariant name;
    QVariant header, footer, feature;
    QVariant styling;
    int is_default;
};

// Gives a value for each column whatever the document leaves out: a document with only a name
// yields three empty paths, the styling "{}" and is_default 0.
LayoutValues layout_values(const Json& data)
{
    const auto styling = data.find("styling");
    QVariant styling_text;
    // Absent styling becomes an empty map and a map becomes its JSON text. Anything else goes
    // through bindable, so text is kept as given, null stays null and an array throws.
    if (styling == data.end()) {
        styling_text = QStringLiteral("{}");
    } else if (styling->is_object()) {
        styling_text = json_dumps(*styling, false);
    } else {
        styling_text = bindable(*styling);
    }
    const auto name = data.find("name");
    // Only the key's presence is checked; a null or empty name passes.
    if (name == data.end()) throw MissingKeyError(QStringLiteral("name"));
    const auto is_default = data.find("is_default");
    return {bindable(*name),
            path_value(data, "header_img_path"),
            path_value(data, "footer_img_path"),
            path_value(data, "feature_img_path"),
            styling_text,
            is_default != data.end() && json_truthy(*is_default) ? 1 : 0};
}

Records list_layouts(Db& conn, const QString& table)
{
    // The first attempt takes whatever columns the table has, the second names its columns. If
    // that fails as well, its exception reaches the caller.
    try {
        return conn.query(QStringLiteral("SELECT * FROM %1 ORDER BY is_default DESC, created_at DESC").arg(table));
    } catch (const std::exception&) {
        return conn.query(
            QStringLiteral("SELECT id, name, header_img_path, footer_img_path, feature_img_path, styling, "
                           "is_default, is_active, created_at, updated_at FROM %1 "
                           "ORDER BY is_default DESC, created_at DESC")
                .arg(table));
    }
}

std::optional<Record> get_layout(Db& conn, const QString& table, qint64 template_id)
{
    return conn.query_one(QStringLiteral("SELECT * FROM %1 WHERE id = ?").arg(table), {template_id});
}

qint64 create_layout(Db& conn, const QString& table, const Json& data)
{
    const LayoutValues values = layout_values(data);
    // A new layout starts active, which counts in get_default_report_template when no layout is
    // marked default. is_default is written as given and the other rows keep their marks;
    // set_default_layout is what leaves a single one.
    conn.execute(QStringLiteral("INSERT INTO %1 (name, header_img_path, footer_img_path, feature_img_path, styling, "
                                "is_default, is_active, created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?, 1, datetime('now'), datetime('now'))")
                     .arg(table),
                 {values.name, values.header, values.footer, values.feature, values.styling, values.is_default});
    return conn.last_insert_id();
}

bool update_layout(Db& conn, const QString& table, qint64 template_id, const Json& data)
{
    const LayoutValues values = layout_values(data);
    // Replaces all six values at once, so callers pass the complete layout and not just what
    // changed. is_active and created_at stay as they are.
    return conn.execute(
               QStringLiteral("UPDATE %1 SET name = ?, header_img_path = ?, footer_img_path = ?, feature_img_path = ?, "
                              "styling = ?, is_default = ?, updated_at = datetime('now') WHERE id = ?")
                   .arg(table),
               {values.name, values.header, values.footer, values.feature, values.styling, values.is_default,
                template_id})
           > 0;
}

// An unknown id is refused before anything changes: clearing the marks first would leave no
// default at all.
void set_default_layout(Db& conn, const QString& table, qint64 template_id)
{
    if (!get_layout(conn, table, template_id)) throw DataError(QStringLiteral("Template not found"));
    // Between these two statements no layout is marked. Both therefore have to land in one
    // transaction, which this function neither opens nor commits.
    conn.execute(QStringLiteral("UPDATE %1 SET is_default = 0").arg(table));
    conn.execute(QStringLiteral("UPDATE %1 SET is_default = 1 WHERE id = ?").arg(table), {template_id});
}

bool delete_layout(Db& conn, const QString& table, qint64 template_id)
{
    // No mark moves to another layout when the default one is deleted; the fallbacks in the
    // default lookups then decide.
    return conn.execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {template_id}) > 0;
}

std::optional<Record> get_default_layout(Db& conn, const QString& table)
{
    // LIMIT 1 keeps the answer to one row even if several are marked. Without a mark the oldest
    // layout is used, so the result is empty only for an empty table.
    if (auto marked = conn.query_one(QStringLiteral("SELECT * FROM %1 WHERE is_default = 1 LIMIT 1").arg(table)))
        return marked;
    return conn.query_one(QStringLiteral("SELECT * FROM %1 ORDER BY created_at ASC LIMIT 1").arg(table));
}

// The caller's connection, or one opened for this call and closed with it.
class CallConnection {
public:
    // The initialiser of conn_ reads own_, which works because own_ is declared first and members
    // are initialised in declaration order. Swapping the two declarations would read own_ before
    // it exists.
    explicit CallConnection(Db* given) : own_(given ? nullptr : get_db()), conn_(given ? given : own_.get()) {}
    Db* operator->() const { return conn_; }
    Db* get() const { return conn_; }

private:
    // Empty when the caller gave a connection, so destroying this object closes only a connection
    // it opened itself.
    std::unique_ptr<Db> own_;
    Db* conn_;
};

QVariant given_or_stored(const QVariant& given, const Row& stored, const QString& column)
{
    return given.isNull() ? stored.value(column) : given;
}

Row stored_template_or_throw(qint64 template_id, Db* conn)
{
    // Callers pass the connection of their transaction, so the check sees changes still pending
    // there. A null pointer would make get_template open a separate connection.
    std::optional<Row> stored = get_template(template_id, conn);
    if (!stored) throw DataError(QStringLiteral("Template not found"));
    return *stored;
}

}  // namespace

Records list_report_templates(Db& conn) { return list_layouts(conn, kReportTable); }
std::optional<Record> get_report_template(Db& conn, qint64 template_id)
{
    return get_layout(conn, kReportTable, template_id);
}
qint64 create_report_template(Db& conn, const Json& data) { return create_layout(conn, kReportTable, data); }
bool update_report_template(Db& conn, qint64 template_id, const Json& data)
{
    return update_layout(conn, kReportTable, template_id, data);
}
void set_default_report_template(Db& conn, qint64 template_id) { set_default_layout(conn, kReportTable, template_id); }
bool delete_report_template(Db& conn, qint64 template_id) { return delete_layout(conn, kReportTable, template_id); }
bool set_report_template_feature_image(Db& conn, qint64 template_id, const QString& path)
{
    // updated_at is left alone on purpose of the ordering below: a new picture does not change
    // which active layout get_default_report_template picks.
    return conn.execute(QStringLiteral("UPDATE report_templates SET feature_img_path = ? WHERE id = ?"),
                        {path, template_id})
           > 0;
}
// The designer's save marks the layout it stores active; without a default that layout prints,
// not whichever is oldest.
std::optional<Record> get_default_report_template(Db& conn)
{
    if (auto marked = conn.query_one(QStringLiteral("SELECT * FROM report_templates WHERE is_default = 1 LIMIT 1")))
        return marked;
    // With no default, and layouts 2 and 5 active, the one with the later updated_at wins.
    // datetime('now') counts whole seconds, so two saves within one second tie and the higher id,
    // 5, is taken.
    if (auto saved = conn.query_one(QStringLiteral("SELECT * FROM report_templates WHERE is_active = 1 "
                                                   "ORDER BY updated_at DESC, id DESC LIMIT 1")))
        return saved;
    // Reached only when no layout is marked default and none is active.
    return conn.query_one(QStringLiteral("SELECT * FROM report_templates ORDER BY created_at ASC LIMIT 1"));
}

Records list_invoice_templates(Db& conn) { return list_layouts(conn, kInvoiceTable); }
std::optional<Record> get_invoice_template(Db& conn, qint64 template_id)
{
    return get_layout(conn, kInvoiceTable, template_id);
}
qint64 create_invoice_template(Db& conn, const Json& data) { return create_layout(conn, kInvoiceTable, data); }
bool update_invoice_template(Db& conn, qint64 template_id, const Json& data)
{
    return update_layout(conn, kInvoiceTable, template_id, data);
}
void set_default_invoice_template(Db& conn, qint64 template_id)
{
    set_default_layout(conn, kInvoiceTable, template_id);
}
bool delete_invoice_template(Db& conn, qint64 template_id) { return delete_layout(conn, kInvoiceTable, template_id); }
bool set_invoice_template_feature_image(Db& conn, qint64 template_id, const QString& path)
{
    return conn.execute(QStringLiteral("UPDATE invoice_templates SET feature_img_path = ? WHERE id = ?"),
                        {path, template_id})
           > 0;
}
// Invoice layouts have no step for the active mark: without a default the oldest one is used,
// whatever was saved last.
std::optional<Record> get_default_invoice_template(Db& conn) { return get_default_layout(conn, kInvoiceTable); }

QList<Row> list_templates(Db* db)
{
    CallConnection conn(db);
    return conn->rows(QStringLiteral("SELECT * FROM report_templates ORDER BY created_at DESC"));
}

std::optional<Row> get_template(qint64 template_id, Db* db)
{
    CallConnection conn(db);
    QList<Row> rows = conn->rows(QStringLiteral("SELECT * FROM report_templates WHERE id = ?"), {template_id});
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

std::optional<Row> get_active_template(Db* db)
{
    CallConnection conn(db);
    // set_active_template leaves one active row, but create_layout also inserts active ones, so
    // several can exist; the order by updated_at settles which one counts.
    QList<Row> rows =
        conn->rows(QStringLiteral("SELECT * FROM report_templates WHERE is_active = 1 "
                                  "ORDER BY updated_at DESC LIMIT 1"));
    if (rows.isEmpty()) return std::nullopt;
    return rows.first();
}

qint64 create_template(const Transaction& write, const QString& name, const QVariant& header_img_path,
                       const QVariant& footer_img_path, const std::optional<Json>& styling)
{
    Db& conn = write.connection();
    // The true passed to json_dumps selects ASCII escapes, where layout_values passes false and
    // keeps UTF-8. Both forms can therefore occur in the styling column, and readers have to parse
    // it as JSON rather than compare its text.
    const QString styling_text = styling && json_truthy(*styling) ? json_dumps(*styling, true) : QStringLiteral("{}");
    // feature_img_path, is_default, is_active and the timestamps are not named, so they take the
    // defaults of the table.
    conn.execute(QStringLiteral("INSERT INTO report_templates (name, header_img_path, footer_img_path, styling) "
                                "VALUES (?, ?, ?, ?)"),
                 {name, header_img_path, footer_img_path, styling_text});
    return conn.last_insert_id();
}

void update_template(const Transaction& write, qint64 template_id, const QVariant& name,
                     const QVariant& header_img_path, const QVariant& footer_img_path,
                     const std::optional<Json>& styling)
{
    Db& conn = write.connection();
    // The update below writes every listed column, so the old values must be read first to fill in
    // for arguments that were not given.
    const Row stored = stored_template_or_throw(template_id, &conn);
    // Only an absent styling keeps the stored text. A given one replaces it even when it is an
    // empty map.
    const QVariant styling_text =
        styling ? QVariant(json_dumps(*styling, true)) : stored.value(QStringLiteral("styling"));
    conn.execute(
        QStringLiteral("UPDATE report_templates SET name = ?, header_img_path = ?, footer_img_path = ?, "
                       "styling = ?, updated_at = datetime('now') WHERE id = ?"),
        {given_or_stored(name, stored, QStringLiteral("name")),
         given_or_stored(header_img_path, stored, QStringLiteral("header_img_path")),
         given_or_stored(footer_img_path, stored, QStringLiteral("footer_img_path")), styling_text, template_id});
}

void set_active_template(const Transaction& write, qint64 template_id)
{
    Db& conn = write.connection();
    // Called for its exception alone: an unknown id leaves here, before the next statement takes
    // the active mark from every layout.
    stored_template_or_throw(template_id, &conn);
    conn.execute(QStringLiteral("UPDATE report_templates SET is_active = 0"));
    conn.execute(QStringLiteral("UPDATE report_templates SET is_active = 1 WHERE id = ?"), {template_id});
}

bool delete_template(const Transaction& write, qint64 template_id)
{
    return write.connection().execute(QStringLiteral("DELETE FROM report_templates WHERE id = ?"), {template_id}) > 0;
}
