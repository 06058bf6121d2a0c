#pragma once

#include "operations/report_templates/template_design.h"

#include <QDialog>
#include <functional>

class QVBoxLayout;

// The frame of a saved template's full-window preview: titled "Preview — " and the template's
// name, the body a kind builds, or "Preview error:" with the reason in its place, over Close.
class TemplatePreviewFrame : public QDialog {
    Q_OBJECT

protected:
    TemplatePreviewFrame(const TemplateDesign& tmpl, QWidget* parent);
    // Adds what `build` returns, or the failure when it throws, then the Close button.
    void add_body(const std::function<QWidget*()>& build);

    QVBoxLayout* frame_layout;
};
