/*
 * Gathers stored image paths from the settings row and from two template tables, dropping empty
 * ones. A failed read passes through to the caller for the settings, but is swallowed for the
 * templates.
 */
#include "data/backup_image_paths.h"

#include "core/errors.h"
#include "data/connection.h"

namespace {

void add_when_set(QStringList& paths, const QVariant& value)
{
    const QString path = value.toString();
    if (!path.isEmpty()) paths.append(path);
}

}  // namespace

QStringList settings_image_paths(Db& conn)
{
    QStringList paths;
    // Selects every column, because naming one that the table lacks would fail the whole
    // statement; has() then skips it.
    const QList<Row> rows = conn.rows(QStringLiteral("SELECT * FROM system_settings WHERE id = 1"));
    if (rows.isEmpty()) return paths;
    const Row& row = rows.first();
    for (const char* column :
         {"billing_logo_path", "invoice_header_img_path", "invoice_footer_img_path", "signature_img_path"}) {
        const QString name = QString::fromLatin1(column);
        if (row.has(name)) add_when_set(paths, row.value(name));
    }
    return paths;
}

QStringList template_image_paths(Db& conn)
{
    QStringList paths;
    for (const char* table : {"report_templates", "invoice_templates"}) {
        // The try stands inside the loop, so a failure on the first table does not keep the second
        // from being read.
        try {
            for (const Row& row :
                 conn.rows(QStringLiteral("SELECT header_img_path, footer_img_path FROM ") + QLatin1String(table))) {
                add_when_set(paths, row.value(0));
                add_when_set(paths, row.value(1));
            }
        } catch (const DatabaseError&) {
            // An older database without the table or its columns has no such images.
        }
    }
    return paths;
}
