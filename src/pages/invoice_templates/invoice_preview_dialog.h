#pragma once

#include "pages/template_library/template_preview_frame.h"

class InvoiceTemplateEditor;
struct Services;

// Full-window read-only preview of a saved invoice template: the designer in preview mode (only
// the A4 page) painting the sample invoice in the stored design over the defaults, with the
// laboratory's name, tagline and address from the settings. Writes nothing. A styling that is
// not a JSON object shows "Preview error:" in the page's place.
class InvoicePreviewDialog : public TemplatePreviewFrame {
    Q_OBJECT

public:
    InvoicePreviewDialog(const TemplateDesign& tmpl, Services& services, QWidget* parent = nullptr);

    // Null when the preview could not be prepared.
    InvoiceTemplateEditor* _editor = nullptr;
};
