#include "pages/invoice_templates/invoice_templates_page.h"

#include "operations/invoice_templates/invoice_design_keys.h"
#include "operations/invoice_templates/invoice_template_library.h"
#include "operations/report_templates/template_records.h"
#include "pages/invoice_templates/invoice_image_settings_dialog.h"
#include "pages/invoice_templates/invoice_preview_dialog.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/invoice_preview_widget.h"
#include "ui/theme.h"

#include <QFrame>
#include <QScrollArea>

#include <cstdio>

namespace {

void print_failure(const char* what, const std::exception& error)
{
    std::printf("%s%s\n", what, error.what());
    std::fflush(stdout);
}

QString setting_text(const QVariantMap& settings, const QString& key)
{
    const QVariant value = settings.value(key);
    return value.isNull() ? QString() : value.toString();
}

QString scroll_area_style()
{
    const Theme& t = current_theme;
    return QStringLiteral(
               "QScrollArea { background: %1; border: none; }"
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %2; border-radius: 4px; min-height: 30px; }"
               "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 0; }"
               "QScrollBar::handle:horizontal { background: %2; border-radius: 4px; min-width: 30px; }"
               "QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }")
        .arg(t.bg_main, t.border);
}

}  // namespace

InvoiceTemplatesPage::InvoiceTemplatesPage(Db& conn, ThumbnailSource& thumbnails, QWidget* parent)
    : TemplateLibraryPage(
        conn, thumbnails,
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
        {.list = invoice_template_records,
         .find = invoice_template_record,
         .card_picture = invoice_card_picture_path,
         .keep_thumbnail = record_invoice_thumbnail,
         .remove = delete_invoice_layout,
         .make_default = make_default_invoice_layout},
        parent)
{}

InvoiceTemplateEditor& InvoiceTemplatesPage::editor()
{
    if (!_editor) {
        _editor = new InvoiceTemplateEditor(nullptr, &db_conn, false);
        _editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // The toolbar's Save is the same save as Save Template.
        connect(_editor, &InvoiceTemplateEditor::save_requested, this, &InvoiceTemplatesPage::_save_from_designer);
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setStyleSheet(scroll_area_style());
        scroll->setWidget(_editor);
        set_designer(scroll);
    }
    return *_editor;
}

void InvoiceTemplatesPage::_show_preview(const Record& row)
{
    InvoicePreviewDialog dialog(row, db_conn, this);
    dialog.exec();
}

std::optional<bool> InvoiceTemplatesPage::_edit_image_settings(const Record& row)
{
    InvoiceImageSettingsDialog dialog(row, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.get_data()) return std::nullopt;
    return apply_invoice_image_settings(db_conn, row.value(QStringLiteral("id")).toLongLong(), *dialog.get_data());
}

// A designer that cannot reset still opens: it shows what it holds.
bool InvoiceTemplatesPage::_reset_designer()
{
    editor().current_template.reset();
    try {
        _editor->_reset();
    } catch (const std::exception& error) {
        print_failure("Error resetting editor: ", error);
    }
    return true;
}

bool InvoiceTemplatesPage::_load_designer(const Record& row)
{
    const QVariantMap design = invoice_design_for_editing(row);
    try {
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
    _editor->current_template = row;
    return true;
}

TemplateLibraryPage::DesignSave InvoiceTemplatesPage::_store_design(const QString& name)
{
    const QVariantMap& settings = editor().preview->_settings;
    const DesignedInvoice design{.name = name,
                                 .styling = stored_invoice_design_of(settings),
                                 .header_img_path = setting_text(settings, QStringLiteral("header_img_path")),
                                 .footer_img_path = setting_text(settings, QStringLiteral("footer_img_path")),
                                 .card_logo_path = setting_text(settings, QStringLiteral("card_logo_path"))};
    return save_invoice_design(db_conn, _editing_id, design) ? DesignSave::stored : DesignSave::template_gone;
}
