#pragma once

#include "pages/template_library/template_library_page.h"

class InvoiceTemplateEditor;
struct Services;

// The laboratory's named invoice layouts in the template library; the default one prints every
// receipt. The designer is one InvoiceTemplateEditor, built when it first opens, whose own
// toolbar Save saves as Save Template does; a card's preview paints the sample invoice, and its
// image settings set the header, footer and signature pictures.
class InvoiceTemplatesPage : public TemplateLibraryPage {
    Q_OBJECT

public:
    InvoiceTemplatesPage(Services& services, ThumbnailSource& thumbnails, QWidget* parent = nullptr);

    // Null until the designer first opens.
    InvoiceTemplateEditor* _editor = nullptr;

private:
    // The designer, built at its first use: the page opens on its cards.
    InvoiceTemplateEditor& editor();
    void _show_preview(const TemplateDesign& design) override;
    std::optional<bool> _edit_image_settings(const TemplateDesign& design) override;
    bool _reset_designer() override;
    bool _load_designer(const TemplateDesign& stored) override;
    DesignSave _store_design(const QString& name) override;
    DesignedLayout _designed_layout() const override;

    Services& services_;
};
