#pragma once

#include "pages/template_library/template_library_page.h"

class ReportTemplateEditor;
struct Services;

// The laboratory's named report layouts in the template library: the designer is one
// ReportTemplateEditor, a card's preview shows the template on the newest report, and its image
// settings also choose the patient and pathologist fields the report shows.
class ReportTemplatesPage : public TemplateLibraryPage {
    Q_OBJECT

public:
    ReportTemplatesPage(Services& services, ThumbnailSource& thumbnails, QWidget* parent = nullptr);

    // Null until the designer is first opened.
    ReportTemplateEditor* _editor = nullptr;

private:
    ReportTemplateEditor& editor();

    void _show_preview(const TemplateDesign& design) override;
    std::optional<bool> _edit_image_settings(const TemplateDesign& design) override;
    bool _reset_designer() override;
    bool _load_designer(const TemplateDesign& stored) override;
    DesignSave _store_design(const QString& name) override;
    DesignedLayout _designed_layout() const override;

    Services& services_;
};
