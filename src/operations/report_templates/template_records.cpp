/*
 * Forwards each read to the repository on the connection it is given and keeps no state; the
 * active template comes back as a Row, the others as Records.
 */
#include "operations/report_templates/template_records.h"

#include "data/repositories/report_templates.h"

Records report_template_records(Db& conn) { return list_report_templates(conn); }

std::optional<Record> report_template_record(Db& conn, qint64 template_id)
{
    return get_report_template(conn, template_id);
}

Records invoice_template_records(Db& conn) { return list_invoice_templates(conn); }

std::optional<Record> invoice_template_record(Db& conn, qint64 template_id)
{
    return get_invoice_template(conn, template_id);
}

std::optional<Row> active_report_template(Db& conn) { return get_active_template(&conn); }
