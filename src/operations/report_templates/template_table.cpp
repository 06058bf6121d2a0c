/*
 * Holds one set of repository functions per kind, built on first use and handed out by reference,
 * which stays valid until the program ends.
 */
#include "operations/report_templates/template_table.h"

#include "data/repositories/report_templates.h"

const TemplateTable& template_table(TemplateKind kind)
{
    // The entries are positional and must follow the field order of TemplateTable. A report
    // function placed in the invoice set would still compile, since the signatures match.
    static const TemplateTable report{
        list_report_templates,       get_report_template,    create_report_template,           update_report_template,
        set_default_report_template, delete_report_template, set_report_template_feature_image};
    static const TemplateTable invoice{list_invoice_templates,
                                       get_invoice_template,
                                       create_invoice_template,
                                       update_invoice_template,
                                       set_default_invoice_template,
                                       delete_invoice_template,
                                       set_invoice_template_feature_image};
    return kind == TemplateKind::report ? report : invoice;
}
