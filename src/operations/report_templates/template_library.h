#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_kind.h"

#include <QString>
#include <optional>

class Transaction;

// The writes of a template library, the report's or the invoice's, each on the write it is
// handed (TemplatesService opens and commits it); a failure (thrown) leaves that write to be
// rolled back.

// What a library's designer hands over. Empty paths mean no image. An invoice's styling is
// already cut to the design keys (stored_invoice_design_of).
struct DesignedLayout {
    QString name;
    Json styling;
    QString header_img_path;
    QString footer_img_path;
    QString card_logo_path;
    bool operator==(const DesignedLayout&) const = default;
};

// Stores the designer's work: with `template_id` an update of that template, which keeps the
// default mark it has when the write runs; without it a new template, never the default. The
// name is stored trimmed and the card picture as feature_img_path. A report template also gets
// the three paths into its styling's images.header, images.footer and images.card_logo paths;
// an invoice template's styling is stored as given. The id stored, or nothing when the template
// to update is gone (nothing written).
std::optional<qint64> save_designed_layout(TemplateKind kind, const Transaction& write,
                                           std::optional<qint64> template_id, const DesignedLayout& layout);

// False when no template has that id.
bool delete_library_template(TemplateKind kind, const Transaction& write, qint64 template_id);

// Makes the template the only default one of its kind. False when no template has that id; the
// default marks then stay as they were.
bool make_default_template(TemplateKind kind, const Transaction& write, qint64 template_id);
