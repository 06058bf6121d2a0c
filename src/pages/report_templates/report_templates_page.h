#pragma once

#include "data/json_text.h"
#include "pages/template_library/template_library_page.h"

#include <QVariant>

class ReportTemplateEditor;
struct Services;

// The laboratory's named report layouts in the template library: the designer is one
// ReportTemplateEditor, a card's preview shows the template on the newest report, and its image
// settings also choose the patient and pathologist fields the report shows.
class ReportTemplatesPage : public TemplateLibraryPage, public FormStackPage {
    Q_OBJECT

public:
    ReportTemplatesPage(Services& services, ThumbnailSource& thumbnails, QWidget* parent = nullptr);

    QStackedWidget* form_stack() const override { return _stack; }
    void _close_form() override { _back_to_grid(); }
    // Whether the designer is open with a name or a design other than the one it opened with.
    bool has_unsaved_edits() const override;

    // Null until the designer is first opened.
    ReportTemplateEditor* _editor = nullptr;

private:
    ReportTemplateEditor& editor();
    // What the designer showed when it was opened, to tell unsaved changes.
    struct OpenedDesign {
        QString name;
        Json styling;
        QVariant header_image_path;
        QVariant footer_image_path;
        QVariant card_logo_path;
        bool operator==(const OpenedDesign&) const = default;
    };

    void _show_preview(const TemplateDesign& design) override;
    std::optional<bool> _edit_image_settings(const TemplateDesign& design) override;
    bool _reset_designer() override;
    bool _load_designer(const TemplateDesign& stored) override;
    DesignSave _store_design(const QString& name) override;
    void _designer_opened() override { _opened_design = _current_design(); }
    bool _has_unsaved_design() const override { return !(_current_design() == _opened_design); }

    OpenedDesign _current_design() const;

    Services& services_;
    OpenedDesign _opened_design;
};
