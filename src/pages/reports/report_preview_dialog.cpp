/*
 * Builds the modal preview of a laid-out report: a scrolling column of page sheets above a row of
 * buttons. The pages arrive already paginated, so this code only places them and wires the
 * buttons. Every button goes through closing_button, which runs the caller's action first and then
 * accepts the dialog. The caller owns the returned dialog and has to run it; the widgets inside
 * belong to the dialog through their layouts.
 */
#include "pages/reports/report_preview_dialog.h"

#include "core/isolated_text.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/page_design/pagination_engine/page_shadow_column.h"
#include "render/render_helpers.h"
#include "ui/screen_fit.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int kPageGap = 20;

QPushButton* closing_button(QPushButton* button, QDialog* dialog, const std::function<void()>& action)
{
    // The lambda keeps its own copy of the action, so the PreviewActions passed in need not
    // outlive this call. With the dialog as context object the connection ends with the dialog.
    QObject::connect(button, &QPushButton::clicked, dialog, [dialog, action] {
        // An empty function is allowed and means closing only, as for the Close button.
        if (action) action();
        dialog->accept();
    });
    return button;
}

}  // namespace

std::unique_ptr<QDialog> make_report_preview(QWidget* parent, const ReportHeader& report, const ReportPages& pages,
                                             const PreviewActions& actions)
{
    const QString patient = report.first_name + QLatin1Char(' ') + report.last_name;
    auto dialog = std::make_unique<QDialog>(parent);
    // Both names go into one arg call, which fills the places in a single pass: a "%2" inside a
    // patient's name stays as it is.
    dialog->setWindowTitle(QStringLiteral("Preview — %1 — %2").arg(isolated(patient), isolated(report.test_name)));
    resize_to_fit_screen(dialog.get(), {860, 900});
    auto* layout = new QVBoxLayout(dialog.get());
    layout->setContentsMargins(0, 0, 0, 0);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* column = new PageShadowColumn;
    column->setStyleSheet(QStringLiteral("background: %1;").arg(current_theme.bg_main));
    auto* pages_layout = new QVBoxLayout(column);
    pages_layout->setContentsMargins(kPageGap, kPageGap, kPageGap, kPageGap);
    pages_layout->setSpacing(kPageGap);
    pages_layout->setAlignment(Qt::AlignHCenter);
    for (const PageDescriptor& page : pages.pages) {
        auto* sheet = new A4PageWidget(page, pages.layout_options);
        sheet->set_editable(false);
        sheet->setFixedSize(A4_WIDTH, A4_HEIGHT);
        pages_layout->addWidget(sheet);
    }
    // The column gets its layout and sheets before it is handed over, as QScrollArea::setWidget
    // expects; from here the scroll area owns it.
    scroll->setWidget(column);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 12);
    buttons->addStretch();
    buttons->addWidget(closing_button(new SecondaryButton(QStringLiteral("Print")), dialog.get(), actions.print));
    buttons->addWidget(
        closing_button(new PrimaryButton(QStringLiteral("Download PDF")), dialog.get(), actions.download));
    if (actions.share) {
        auto* share = closing_button(new PrimaryButton(QStringLiteral("Share")), dialog.get(), actions.share);
        share->setStyleSheet(QStringLiteral("background: %1; border: none; color: white;").arg(REPORT_SHARED_BUTTON));
        buttons->addWidget(share);
    }
    auto* close = closing_button(new SecondaryButton(QStringLiteral("Close")), dialog.get(), {});
    close->setFixedHeight(38);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    return dialog;
}
