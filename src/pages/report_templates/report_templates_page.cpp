/*
 * Adapts the shared template library page to report layouts: the constructor supplies its texts
 * and options, and the overrides supply the designer, the preview, the image settings and the
 * saving. Opening a new or stored design goes through editor(), which builds the one editor on
 * first use and returns the same one afterwards. Saving reads the layout straight from that
 * editor, so a design must have been opened before. Failures in resetting or reading the design
 * are shown here and reported to the base page as a return value.
 */
#include "pages/report_templates/report_templates_page.h"

#include "operations/common/services.h"
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "pages/report_templates/template_preview_dialog.h"
#include "pages/template_library/image_settings_dialog.h"
#include "ui/message_box.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Handles null apart from other values, so a path that is not set always comes out as a null
// string.
QString path_text(const QVariant& path) { return path.isNull() ? QString() : path.toString(); }

}  // namespace

// The base is built before services_ is set, so its arguments come from the `services` parameter
// and not from the member.
ReportTemplatesPage::ReportTemplatesPage(Services& services, ThumbnailSource& thumbnails, QWidget* parent)
    : TemplateLibraryPage(
        services.templates, thumbnails,
        {.module = QStringLiteral("report_templates"),
         .logger_name = QStringLiteral("src.pages.report_templates"),
         .log_tag = QStringLiteral("[ReportTemplatesPage] "),
         .object_name = QStringLiteral("ReportTemplatesPage"),
         .title = QStringLiteral("Report Templates"),
         .subtitle = QStringLiteral("Design and save multiple report layouts. Set one as default for all new reports."),
         .empty_text = QStringLiteral("No templates yet.\n\nClick '＋ New Template' to design your first layout."),
         .name_placeholder = QStringLiteral("e.g. Clinic Blue Header…"),
         .edit_gone_text = QStringLiteral("Template not found in database."),
         .unlisted_named_by_id = true},
        {.kind = TemplateKind::report}, parent),
      services_(services)
{}

ReportTemplateEditor& ReportTemplatesPage::editor()
{
    // Built when the designer first opens: the page opens on its cards. New and Edit open the
    // design, so the active layout is not read, and a broken one shows no box.
    if (!_editor) {
        _editor = new ReportTemplateEditor(services_, nullptr, false);
        _editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Save Template is this page's one save: the editor's own would store through the
        // settings tab's older path, under another name and without the thumbnail.
        _editor->save_btn->hide();
        // Done once, together with the building; later calls skip the whole block and leave the
        // base page's designer alone.
        set_designer(_editor);
    }
    return *_editor;
}

void ReportTemplatesPage::_show_preview(const TemplateDesign& design)
{
    // The dialog is a local and exec() blocks until it is closed, so `design` only has to stay
    // valid for the length of this call.
    TemplatePreviewDialog dialog(design, services_, this);
    dialog.exec();
}

// Has three outcomes: no value when the dialog was cancelled or holds no data, otherwise true or
// false as apply_images returns it.
std::optional<bool> ReportTemplatesPage::_edit_image_settings(const TemplateDesign& design)
{
    ImageSettingsDialog dialog(TemplateKind::report, design, this);
    if (dialog.exec() != QDialog::Accepted || !dialog.get_data()) return std::nullopt;
    return templates.apply_images(TemplateKind::report, design.id, *dialog.get_data());
}

bool ReportTemplatesPage::_reset_designer()
{
    try {
        // editor() is inside the try block because the first call also builds the editor. If that
        // throws, _editor is still null, and the next attempt builds it afresh.
        editor().reset_to_default();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to open a new design:\n") + QString::fromUtf8(error.what()));
        return false;
    }
    return true;
}

// The editor has shown why a design does not open; the designer must not show another.
bool ReportTemplatesPage::_load_designer(const TemplateDesign& stored) { return editor().load_template_data(stored); }

// Tells the base page which of three things happened: the layout was stored, save_layout returned
// false and the template counts as gone, or the design could not be read and the user has already
// seen why. Only the reading is guarded; an exception from save_layout goes on to the caller.
TemplateLibraryPage::DesignSave ReportTemplatesPage::_store_design(const QString& name)
{
    DesignedLayout layout;
    try {
        layout = _designed_layout();
    } catch (const std::exception& error) {
        show_error(this, QStringLiteral("Error"),
                   QStringLiteral("Failed to get design settings:\n") + QString::fromUtf8(error.what()));
        return DesignSave::refused_with_reason_shown;
    }
    // Replaces the name _designed_layout took from the input field, so the name passed in is the
    // one that is stored.
    layout.name = name;
    return templates.save_layout(TemplateKind::report, _editing_id, layout) ? DesignSave::stored
                                                                            : DesignSave::template_gone;
}

// Uses _editor directly, since a const method cannot call editor() to build it; it must not run
// before the designer was opened. The styling comes from the editor's preview, the picture paths
// from the editor itself.
DesignedLayout ReportTemplatesPage::_designed_layout() const
{
    return {.name = _name_input->text(),
            .styling = _editor->preview->get_settings(),
            .header_img_path = path_text(_editor->header_image_path),
            .footer_img_path = path_text(_editor->footer_image_path),
            .card_logo_path = path_text(_editor->card_logo_path)};
}
