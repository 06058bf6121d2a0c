/*
 * Fits the shared template library page to invoices: the constructor hands over the texts and the
 * template kind, and the overrides supply the designer, the preview and the image dialog. editor()
 * builds the one designer on first use, and resetting or loading goes through it, so the code
 * after them may use _editor directly. Saving runs the other way: the preview widget's settings
 * are gathered into a DesignedLayout and stored through the template service.
 */
#include "pages/invoice_templates/invoice_templates_page.h"

#include "operations/common/services.h"
#include "operations/invoice_templates/invoice_design_keys.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "pages/template_library/image_settings_dialog.h"

#include <QFrame>
#include <QLineEdit>
#include <QScrollArea>

#include <cstdio>

namespace {

// Flushed at once, so the line is not held back when stdout is buffered into a file or pipe.
void print_failure(const char* what, const std::exception& error)
{
    std::printf("%s%s\n", what, error.what());
    std::fflush(stdout);
}

// A key that is not held and a key with a null value both give a null string, so the caller need
// not tell them apart.
QString setting_text(const DesignSettings& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.isNull() ? QString() : value.toString();
}

}  // namespace

InvoiceTemplatesPage::InvoiceTemplatesPage(Services& services, ThumbnailSource& thumbnails, QWidget* parent)
    : TemplateLibraryPage(
        services.templates, thumbnails,
        {.module = QStringLiteral("invoice_templates"),
         .logger_name = QStringLiteral("src.pages.invoice_templates"),
         .log_tag = QStringLiteral("[InvoiceTemplatesPage] "),
         .object_name = QStringLiteral("InvoiceSettingsPage"),
         .title = QStringLiteral("Invoice Templates"),
         .subtitle =
             QStringLiteral("Design and save multiple invoice layouts. Set one as default for all new invoices."),
         .empty_text =
             QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first invoice layout."),
         .name_placeholder = QStringLiteral("e.g. Clinic Invoice Purple…"),
         .edit_gone_text = QStringLiteral("Template not found.")},
        {.kind = TemplateKind::invoice}, parent),
      services_(services)
{}

InvoiceTemplateEditor& InvoiceTemplatesPage::editor()
{
    if (!_editor) {
        // The last argument is preview mode, which InvoicePreviewDialog turns on; the page needs
        // the whole designer with its panels.
        _editor = new InvoiceTemplateEditor(nullptr, &services_, false);
        _editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The toolbar's Save is the same save as Save Template.
        connect(_editor, &InvoiceTemplateEditor::save_requested, this, &InvoiceTemplatesPage::_save_from_designer);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setObjectName(QStringLiteral("InvoiceDesignerScroll"));
        scroll->setWidget(_editor);
        set_designer(scroll);
    }
    return *_editor;
}

void InvoiceTemplatesPage::_show_preview(const TemplateDesign& design)
{
    InvoicePreviewDialog dialog(design, services_, this);
    dialog.exec();
}

std::optional<bool> InvoiceTemplatesPage::_edit_image_settings(const TemplateDesign& design)
{
    ImageSettingsDialog dialog(TemplateKind::invoice, design, this);
    // A cancel, or an accepted dialog without a result, writes nothing. The nullopt keeps that
    // case apart from the true or false that apply_images returns.
    if (dialog.exec() != QDialog::Accepted || !dialog.get_data()) return std::nullopt;
    return templates.apply_images(TemplateKind::invoice, design.id, *dialog.get_data());
}

// A designer that cannot reset still opens: it shows what it holds.
bool InvoiceTemplatesPage::_reset_designer()
{
    // Calling editor() here also builds the designer if needed, which is why _editor can be used
    // without a check below.
    editor().current_template.reset();
    try {
        _editor->_reset();
    } catch (const std::exception& error) {
        print_failure("Error resetting editor: ", error);
    }
    return true;
}

bool InvoiceTemplatesPage::_load_designer(const TemplateDesign& stored)
{
    // Converted before the designer is touched: if this throws, the exception leaves the method
    // and the designer still holds what it held.
    const DesignSettings design(invoice_design_for_editing(stored));
    try {
        // Resetting comes first so that loading does not start from the template edited before.
        // Each step has its own try, so a failed reset does not stop the load.
        editor()._reset();
    } catch (const std::exception& error) {
        print_failure("Error resetting editor: ", error);
    }
    try {
        _editor->load_settings(design);
    } catch (const std::exception& error) {
        print_failure("Error loading settings: ", error);
    }
    _editor->preview->update();
    _editor->current_template = stored;
    return true;
}

TemplateLibraryPage::DesignSave InvoiceTemplatesPage::_store_design(const QString& name)
{
    DesignedLayout layout = _designed_layout();
    // The name passed in wins over the text of the name field that _designed_layout() has just
    // read.
    layout.name = name;
    return templates.save_layout(TemplateKind::invoice, _editing_id, layout) ? DesignSave::stored
                                                                             : DesignSave::template_gone;
}

DesignedLayout InvoiceTemplatesPage::_designed_layout() const
{
    // Being const, this method cannot call editor() to build the designer, so the designer must
    // have been opened before.
    const DesignSettings& settings = _editor->preview->_settings;
    // The three picture paths travel as fields of their own beside the styling.
    return {.name = _name_input->text(),
            .styling = stored_invoice_design_of(settings.values()),
            .header_img_path = setting_text(settings, QStringLiteral("header_img_path")),
            .footer_img_path = setting_text(settings, QStringLiteral("footer_img_path")),
            .card_logo_path = setting_text(settings, QStringLiteral("card_logo_path"))};
}
