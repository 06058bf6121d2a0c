#pragma once

#include "data/connection.h"

#include <QList>
#include <QString>
#include <QVariant>

class Transaction;

// The rows the cloud template sync keeps in the two template tables (`source` = 'cloud'). No
// function here commits: the sync holds them in one write scope of its own.

enum class TemplateTable { Report, Invoice };

struct CloudTemplateRow {
    qint64 id = 0;
    QString cloud_id;
    QVariant cloud_version;
    QString feature_img_path;
    QVariant styling;  // the stored text, or null
    QString header_img_path;
    QString footer_img_path;
};

// What the sync writes into a row it inserts or rewrites.
struct CloudTemplateValues {
    QString cloud_id;
    qint64 version = 1;
    QString name;
    QString styling;
    QString header_img_path;
    QString footer_img_path;
    QString feature_img_path;
    QVariant thumbnail_url;  // null when the template has none
};

// Every cloud row of the table, inactive ones included, oldest first.
QList<CloudTemplateRow> list_cloud_template_rows(Db& conn, TemplateTable table);
// A new active cloud row that is not the default.
qint64 insert_cloud_template(const Transaction& write, TemplateTable table, const CloudTemplateValues& values);
// Rewrites the row and makes it active again; its default mark stays as it is.
void rewrite_cloud_template(const Transaction& write, TemplateTable table, qint64 row_id,
                            const CloudTemplateValues& values);
// Marks the row as the default when no row of the table is one, so that the backend's choice
// never overrides the laboratory's.
void mark_default_if_none(const Transaction& write, TemplateTable table, qint64 row_id);
void deactivate_template(const Transaction& write, TemplateTable table, qint64 row_id);
