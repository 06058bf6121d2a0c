#pragma once

#include "data/json_text.h"
#include "data/record.h"
#include "operations/report_templates/template_design.h"

#include <QStringList>
#include <QVariantMap>

// The 107 design keys an invoice template stores as its styling, in their stored order. The
// company texts, the page size, `table_row_alt_color` and the card picture (`card_logo_path`)
// are not among them.
const QStringList& invoice_design_keys();

// The designer's live settings cut to the design keys, in the stored order; keys the settings
// lack are left out.
Json stored_invoice_design_of(const QVariantMap& settings);

// A template's design as the designer opens it: the stored styling (see stored_styling; throws
// DataError for text that is not a JSON object) with the template's non-empty header and footer
// picture columns over the styling's keys, and its card picture as `card_logo_path` when the
// styling names no card picture.
QVariantMap invoice_design_for_editing(const TemplateDesign& stored);

// The picture an invoice template's card shows: the row's feature_img_path, else the styling's
// card_logo_path, else its header_img_path; empty when all are (or the styling is unreadable).
QString invoice_card_picture_path(const Record& row);
