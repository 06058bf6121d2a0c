/*
 * Shows a saved invoice design by running the designer itself in preview mode. The stored styling
 * is parsed, laid over the designer's defaults, and the filled editor goes back to the frame as
 * the dialog's body, wrapped in a borderless scroll area.
 */
#include "pages/invoice_templates/invoice_preview_dialog.h"

#include "data/json_text.h"
#include "operations/report_templates/template_styling.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "ui/style/dialog_looks.h"
#include "ui/theme.h"

#include <QScrollArea>

#include <memory>

InvoicePreviewDialog::InvoicePreviewDialog(const TemplateDesign& tmpl, Services& services, QWidget* parent)
    : TemplatePreviewFrame(tmpl, parent)
{
    // Every part of the dialog on the page colour, the editor's panels included; the button bar
    // keeps its own look over that.
    setStyleSheet(QStringLiteral("* { background: %1; }\n").arg(current_theme.bg_main)
                  + template_preview_bar_rules(current_theme));
    add_body([&]() -> QWidget* {
        const DesignSettings design(json_to_variant(stored_styling(tmpl.styling)).toMap());
        auto editor = std::make_unique<InvoiceTemplateEditor>(nullptr, &services, true);
        editor->_reset();
        // Merged after _reset(), so a key the stored design lacks keeps its default.
        editor->preview->_settings.merge(design);
        editor->preview->update();
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        // Set only after every step that may throw, so a failure leaves _editor null and the
        // unique_ptr deletes the half-prepared editor.
        _editor = editor.release();
        scroll->setWidget(_editor);
        return scroll;
    });
}
