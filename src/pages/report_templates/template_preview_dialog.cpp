#include "pages/report_templates/template_preview_dialog.h"

#include "data/repositories/pathologists.h"
#include "data/repositories/reports.h"
#include "data/truthiness.h"
#include "operations/report_templates/template_styling.h"
#include "ui/page_design/paginated_preview/paginated_preview_widget.h"
#include "ui/theme.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

namespace {

// The report's own signing pathologists, else every default one, newest first.
Records signing_pathologists(Db& conn, qint64 report_id)
{
    Records signing = get_report_pathologists(conn, report_id);
    if (!signing.isEmpty()) return signing;
    for (const Record& pathologist : list_pathologists(conn)) {
        if (is_truthy(pathologist.value(QStringLiteral("is_default")))) signing.append(pathologist);
    }
    return signing;
}

}  // namespace

TemplatePreviewDialog::TemplatePreviewDialog(const Record& tmpl, Db& conn, QWidget* parent) : QDialog(parent)
{
    const Theme& t = current_theme;
    const QString name = tmpl.value(QStringLiteral("name")).toString();
    setWindowTitle(QStringLiteral("Preview — ")
                   + (tmpl.contains(QStringLiteral("name")) ? name : QStringLiteral("Template")));
    resize(920, 740);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(t.bg_main));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* info_bar = new QWidget;
    info_bar->setObjectName(QStringLiteral("PreviewInfoBar"));
    info_bar->setFixedHeight(40);
    info_bar->setAttribute(Qt::WA_StyledBackground);
    info_bar->setStyleSheet(
        QStringLiteral("#PreviewInfoBar { background: %1; border-bottom: 1px solid %2; }").arg(t.bg_surface, t.border));
    auto* info_layout = new QHBoxLayout(info_bar);
    info_layout->setContentsMargins(16, 0, 16, 0);
    auto* info = new QLabel(QStringLiteral("Template Preview — <b>") + name.toHtmlEscaped() + QStringLiteral("</b>"));
    info->setTextFormat(Qt::RichText);
    info->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(t.text_primary));
    info_layout->addWidget(info, 1);
    layout->addWidget(info_bar);

    _load_preview(tmpl, conn);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    buttons->setStyleSheet(QStringLiteral("QDialogButtonBox { background: %1; border-top: 1px solid %2; padding: 8px; }"
                                          "QPushButton { background: %3; border: 1px solid %2; border-radius: 6px; "
                                          "padding: 6px 18px; color: %4; }"
                                          "QPushButton:hover { background: %5; }")
                               .arg(t.bg_surface, t.border, t.bg_main, t.text_primary, t.bg_hover));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TemplatePreviewDialog::_load_preview(const Record& tmpl, Db& conn)
{
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    try {
        auto preview = std::make_unique<PaginatedPreviewWidget>();
        preview->set_design_mode(false);
        preview->load_settings(stored_styling(tmpl.value(QStringLiteral("styling"))));
        const Records reports = list_reports(conn);
        bool report_shown = false;
        if (!reports.isEmpty()) {
            const qint64 report_id = reports.first().value(QStringLiteral("id")).toLongLong();
            if (const std::optional<Record> report = get_all_tests_for_report(conn, report_id)) {
                Records parameters;
                for (const QVariant& row : report->value(QStringLiteral("parameters")).toList())
                    parameters.append(row.toMap());
                preview->set_report_data(*report, parameters);
                report_shown = true;
                try {
                    const Records pathologists = signing_pathologists(conn, report_id);
                    if (!pathologists.isEmpty()) preview->set_pathologist(pathologists);
                } catch (const std::exception&) {
                    // The report shows without signatures.
                }
            }
        }
        // The pages built with the widget were drawn in design mode, with sample rows.
        if (!report_shown) preview->set_report_data({}, {});
        _preview = preview.release();
        layout->addWidget(_preview, 1);
    } catch (const std::exception& error) {
        auto* failure = new QLabel(QStringLiteral("Preview error:\n") + QString::fromUtf8(error.what()));
        failure->setTextFormat(Qt::PlainText);
        failure->setAlignment(Qt::AlignCenter);
        failure->setWordWrap(true);
        failure->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(current_theme.text_secondary));
        layout->addWidget(failure, 1);
    }
}
