/*
 * Looks up a section by name in one table that pairs its measuring function with its painting
 * function, so both callers know the same set of sections.
 */
#include "render/invoice/invoice_sections.h"

#include "render/invoice/invoice_header_band.h"
#include "render/invoice/invoice_patient_block.h"
#include "render/invoice/invoice_signature.h"
#include "render/invoice/invoice_terms.h"
#include "render/invoice/invoice_title.h"
#include "render/invoice/invoice_totals_box.h"

#include <QHash>

namespace {

// Plain function pointers to one section's pair; the two must belong together, or the space
// reserved would not match the drawing.
struct SectionPainter {
    InvoiceBlock (*block)(const InvoiceValues&);
    double (*draw)(const InvoicePaint&, double);
};

const QHash<QString, SectionPainter>& painters()
{
    // Built on the first call and shared afterwards. A new section needs an entry here as well as
    // its name in invoice_section_names().
    static const QHash<QString, SectionPainter> table{
        {QStringLiteral("header"), {header_block, draw_header}},
        {QStringLiteral("title"), {title_block, draw_title}},
        {QStringLiteral("patient"), {patient_block, draw_patient}},
        {QStringLiteral("totals"), {totals_block, draw_totals}},
        {QStringLiteral("signature"), {signature_block, draw_signature}},
        {QStringLiteral("terms"), {terms_block, draw_terms}},
    };
    return table;
}

}  // namespace

InvoiceBlock section_block(const QString& name, const InvoiceValues& v)
{
    const auto found = painters().constFind(name);
    return found == painters().constEnd() ? InvoiceBlock{} : found->block(v);
}

double draw_section(const QString& name, const InvoicePaint& p, double cy)
{
    const auto found = painters().constFind(name);
    // An unknown name, and "table" too, leaves the position unchanged.
    return found == painters().constEnd() ? cy : found->draw(p, cy);
}
