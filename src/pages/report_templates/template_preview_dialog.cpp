/*
 * Shows a template applied to a report, under a bar with the template's name. The constructor
 * builds the bar and hands add_body a function that makes the preview; that function loads the
 * styling first, then the first listed report and its signers if there are any. Each missing piece
 * leaves the preview a step simpler instead of stopping it.
 */
#include "pages/report_templates/template_preview_dialog.h"

#include "operations/common/services.h"
#include "operations/report_templates/template_styling.h"
#include "operations/reports/previewed_report.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"

#include <QHBoxLayout>
#include <QLabel>

#include <memory>

TemplatePreviewDialog::TemplatePreviewDialog(const TemplateDesign& tmpl, Services& services, QWidget* parent)
    : TemplatePreviewFrame(tmpl, parent)
{
    auto* info_bar = new QWidget;
    info_bar->setObjectName(QStringLiteral("PreviewInfoBar"));
    info_bar->setFixedHeight(40);
    info_bar->setAttribute(Qt::WA_StyledBackground);
    auto* info_layout = new QHBoxLayout(info_bar);
    info_layout->setContentsMargins(16, 0, 16, 0);
    // The label is rich text, so the name is escaped; otherwise a name such as A<b>B would be read
    // as markup. A template without a name shows nothing after the dash.
    auto* info = new QLabel(QStringLiteral("Template Preview — <b>") + tmpl.name.value_or(QString()).toHtmlEscaped()
                            + QStringLiteral("</b>"));
    info->setTextFormat(Qt::RichText);
    info->setObjectName(QStringLiteral("TemplatePreviewInfo"));
    info_layout->addWidget(info, 1);
    frame_layout->addWidget(info_bar);

    // The lambda captures by reference, so it has to run before this constructor returns.
    add_body([&] { return _build_preview(tmpl, services); });
}

PaginatedPreviewWidget* TemplatePreviewDialog::_build_preview(const TemplateDesign& tmpl, Services& services)
{
    // Held by a unique_ptr while the calls below may throw, so that the widget is deleted on the
    // way out. Ownership is released only at the end.
    auto preview = std::make_unique<PaginatedPreviewWidget>();
    preview->load_settings(stored_styling(tmpl.styling));
    ReportsService& reports_service = services.reports;
    const QList<ReportHeader> reports = reports_service.list().reports;
    if (!reports.isEmpty()) {
        const qint64 report_id = reports.first().id;
        // A listed report that cannot be loaded gives no value here, and the preview then stays as
        // it would with no reports at all.
        if (const std::optional<PreviewedReport> report = previewed_report(reports_service, report_id)) {
            // A real report shows as printed: no sample rows stand in for its empty results.
            preview->set_design_mode(false);
            preview->set_report_data(report->heading, report->rows);
            // Caught here on its own so that a failure over the signers does not lose the report
            // already loaded; errors from the calls above leave the function.
            try {
                const SigningPathologists pathologists = reports_service.signers_of(report_id);
                if (!pathologists.isEmpty()) preview->set_pathologist(pathologists);
            } catch (const std::exception&) {
                // The report shows without signatures.
            }
        }
    }
    // Without a report the page shows as the designer shows it, with its sample patient and rows.
    _preview = preview.release();
    return _preview;
}
