#pragma once

#include "data/connection.h"
#include "data/default_styling.h"
#include "data/json_text.h"
#include "data/record.h"

#include <QList>
#include <QVariant>
#include <optional>

class Transaction;

// Report and invoice layouts. The two families below never commit; `data` holds `name`
// (required), header_img_path, footer_img_path, feature_img_path, `styling` (a map, stored as
// UTF-8 JSON text, or text stored as given) and `is_default` (read for its truth).

Records list_report_templates(Db& conn);
std::optional<Record> get_report_template(Db& conn, qint64 template_id);
qint64 create_report_template(Db& conn, const Json& data);
// False when no layout has that id.
bool update_report_template(Db& conn, qint64 template_id, const Json& data);
// Clears every default mark, then marks this layout; an unknown id is refused with DataError
// "Template not found" and the marks stay as they were.
void set_default_report_template(Db& conn, qint64 template_id);
// False when no layout has that id.
bool delete_report_template(Db& conn, qint64 template_id);
// Stores the picture a layout's card shows (a downloaded cloud thumbnail); nothing else changes.
// False when no layout has that id.
bool set_report_template_feature_image(Db& conn, qint64 template_id, const QString& path);
// The layout that prints: the one marked default, else the active one saved last, else the
// oldest one.
std::optional<Record> get_default_report_template(Db& conn);

Records list_invoice_templates(Db& conn);
std::optional<Record> get_invoice_template(Db& conn, qint64 template_id);
qint64 create_invoice_template(Db& conn, const Json& data);
bool update_invoice_template(Db& conn, qint64 template_id, const Json& data);
void set_default_invoice_template(Db& conn, qint64 template_id);
bool delete_invoice_template(Db& conn, qint64 template_id);
// As set_report_template_feature_image, for an invoice layout.
bool set_invoice_template_feature_image(Db& conn, qint64 template_id, const QString& path);
// The layout receipts print with: the one marked default, else the oldest one.
std::optional<Record> get_default_invoice_template(Db& conn);

// The active report layout. Without `db` each read opens a connection of its own for the call;
// the writes run on the write they are handed. Styling maps are stored as ASCII-escaped JSON.
QList<Row> list_templates(Db* db = nullptr);
std::optional<Row> get_template(qint64 template_id, Db* db = nullptr);
std::optional<Row> get_active_template(Db* db = nullptr);
// Absent paths are stored as null; an absent or empty styling as "{}".
qint64 create_template(const Transaction& write, const QString& name, const QVariant& header_img_path = {},
                       const QVariant& footer_img_path = {}, const std::optional<Json>& styling = std::nullopt);
// A null argument keeps the stored value; an empty text clears it. Throws DataError
// "Template not found" for an unknown id.
void update_template(const Transaction& write, qint64 template_id, const QVariant& name = {},
                     const QVariant& header_img_path = {}, const QVariant& footer_img_path = {},
                     const std::optional<Json>& styling = std::nullopt);
// Makes this layout the only active one; throws DataError "Template not found" for an unknown id.
void set_active_template(const Transaction& write, qint64 template_id);
// False when no layout has that id.
bool delete_template(const Transaction& write, qint64 template_id);
