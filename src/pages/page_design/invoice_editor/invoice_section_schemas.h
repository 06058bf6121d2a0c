#pragma once

#include "pages/page_design/preview_items/popup_field.h"

#include <QList>
#include <QString>

// What the properties panel of each section of the invoice page edits: the nine sections the
// page records ("header_img", "company", "title", "patient_info", "items_table", "totals",
// "signature", "terms", "footer_img"), each with its title, the key that shows or hides it and
// its own fields in panel order.
struct InvoiceSectionSchema {
    QString section;
    QString title;
    QString visibility_key;
    QList<PopupField> fields;
};

// The schema of `section`; null for a text that names no section.
const InvoiceSectionSchema* invoice_section_schema(const QString& section);
