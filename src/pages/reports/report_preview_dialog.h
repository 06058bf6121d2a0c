#pragma once

#include "operations/reports/report_header.h"
#include "render/page/report_pages.h"

#include <functional>
#include <memory>

class QDialog;
class QWidget;

// What the preview's buttons start; each runs while the preview is still open, which closes
// once it has returned.
struct PreviewActions {
    std::function<void()> print;
    std::function<void()> download;
    std::function<void()> share;  // no Share button when empty
};

// The report's A4 pages at full size in one scrolling, centred column, with Print, Download
// PDF, Share and Close. Changes made on a page (dragged edges, images, notes) go nowhere.
std::unique_ptr<QDialog> make_report_preview(QWidget* parent, const ReportHeader& report, const ReportPages& pages,
                                             const PreviewActions& actions);
