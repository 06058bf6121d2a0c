#pragma once

#include "pages/template_library/template_preview_frame.h"

class PaginatedPreviewWidget;
struct Services;

// Full-window preview of a saved report template with real report data: the laboratory's
// newest report (the highest id) with its result rows and signing pathologists (else the
// default ones), paginated in the template's layout with design mode off; with no report, the
// page as the designer shows it, on its sample patient and rows. Reads only; changes made on
// the pages stay in the dialog. A styling or read that fails shows "Preview error:" in
// the preview's place.
class TemplatePreviewDialog : public TemplatePreviewFrame {
    Q_OBJECT

public:
    TemplatePreviewDialog(const TemplateDesign& tmpl, Services& services, QWidget* parent = nullptr);

    // Null when the preview could not be prepared.
    PaginatedPreviewWidget* _preview = nullptr;

private:
    PaginatedPreviewWidget* _build_preview(const TemplateDesign& tmpl, Services& services);
};
