/*
 * Keeps templates that come from the cloud in two tables, one for reports and one for invoices,
 * through the same statements with the table name filled in. Inserted rows are marked with the
 * source 'cloud', which is what the listing selects by. A row's id from the listing or the insert
 * is what the later rewrite, default and deactivate calls take.
 */
#include "data/repositories/cloud_templates.h"

#include "data/transaction.h"

namespace {

QString table_name(TemplateTable table)
{
    // A table name cannot be a bound parameter, so it is spliced into the SQL; it comes only from
    // these two fixed texts.
    return table == TemplateTable::Report ? QStringLiteral("report_templates") : QStringLiteral("invoice_templates");
}

}  // namespace

QList<CloudTemplateRow> list_cloud_template_rows(Db& conn, TemplateTable table)
{
    QList<CloudTemplateRow> rows;
    for (const Row& row : conn.rows(QStringLiteral("SELECT id, cloud_id, cloud_version, feature_img_path, styling, "
                                                   "header_img_path, footer_img_path FROM %1 "
                                                   "WHERE source = 'cloud' ORDER BY id")
                                        .arg(table_name(table)))) {
        // Values follow the SELECT's column order. cloud_version and styling stay QVariants, so a
        // NULL there remains distinct from empty text.
        rows.append({row.value(0).toLongLong(), row.value(1).toString(), row.value(2), row.value(3).toString(),
                     row.value(4), row.value(5).toString(), row.value(6).toString()});
    }
    return rows;
}

qint64 insert_cloud_template(const Transaction& write, TemplateTable table, const CloudTemplateValues& values)
{
    Db& conn = write.connection();
    // A new row starts active but not default; making it the default is left to
    // mark_default_if_none.
    conn.execute(QStringLiteral("INSERT INTO %1 (name, styling, header_img_path, footer_img_path, feature_img_path, "
                                "is_default, is_active, cloud_id, cloud_version, source, cloud_thumbnail_url, "
                                "created_at, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, 0, 1, ?, ?, 'cloud', ?, datetime('now'), datetime('now'))")
                     .arg(table_name(table)),
                 {values.name, values.styling, values.header_img_path, values.footer_img_path, values.feature_img_path,
                  values.cloud_id, values.version, values.thumbnail_url});
    return conn.last_insert_id();
}

void rewrite_cloud_template(const Transaction& write, TemplateTable table, qint64 row_id,
                            const CloudTemplateValues& values)
{
    Db& conn = write.connection();
    // Setting is_active to 1 brings a deactivated template back. cloud_id, is_default, source and
    // created_at keep their stored values.
    conn.execute(QStringLiteral("UPDATE %1 SET name = ?, styling = ?, header_img_path = ?, footer_img_path = ?, "
                                "feature_img_path = ?, is_active = 1, cloud_version = ?, cloud_thumbnail_url = ?, "
                                "updated_at = datetime('now') WHERE id = ?")
                     .arg(table_name(table)),
                 {values.name, values.styling, values.header_img_path, values.footer_img_path, values.feature_img_path,
                  values.version, values.thumbnail_url, row_id});
}

void mark_default_if_none(const Transaction& write, TemplateTable table, qint64 row_id)
{
    Db& conn = write.connection();
    // Check and change are one statement. A default anywhere in the table, local or cloud, active
    // or not, leaves `row_id` unmarked.
    conn.execute(QStringLiteral("UPDATE %1 SET is_default = 1 WHERE id = ? "
                                "AND NOT EXISTS (SELECT 1 FROM %1 WHERE is_default = 1)")
                     .arg(table_name(table)),
                 {row_id});
}

void deactivate_template(const Transaction& write, TemplateTable table, qint64 row_id)
{
    Db& conn = write.connection();
    // The row stays in the table with its default mark, and the listing still returns it.
    conn.execute(QStringLiteral("UPDATE %1 SET is_active = 0 WHERE id = ?").arg(table_name(table)), {row_id});
}
