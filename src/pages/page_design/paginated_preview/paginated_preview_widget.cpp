/*
 * Keeps a template's styling and layout options, paginates them with the report data and signers,
 * and shows one widget per resulting page. Edits made on a page come back as signals, are written
 * into _styling, and lead to a new pagination and a settingsChanged with the full styling. Most
 * changes replace all page widgets through _rebuild; an edge drag updates them in place when it
 * can, and zooming only resizes them. Printing reuses the page data the widgets already hold.
 */
#include "pages/page_design/paginated_preview/paginated_preview_widget.h"

#include "pages/page_design/page_backdrop.h"
#include "pages/page_design/paginated_preview/styling_writeback.h"
#include "pages/page_design/pagination_engine/a4_page_widget.h"
#include "pages/page_design/pagination_engine/page_shadow_column.h"
#include "render/page/pagination.h"
#include "render/page/section_settings.h"
#include "render/render_helpers.h"
#include "ui/print_report_dialog.h"

#include <QKeyEvent>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

PaginatedPreviewWidget::PaginatedPreviewWidget(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _container = new PageShadowColumn;
    _container->setObjectName(QStringLiteral("DesignerPageColumn"));
    _pages_layout = new QVBoxLayout(_container);
    _pages_layout->setContentsMargins(40, 30, 40, 30);
    _pages_layout->setSpacing(30);
    _pages_layout->setAlignment(Qt::AlignHCenter);
    // The column is always as large as its pages (their width plus the margins): a minimum
    // size set by hand would stop the layout from growing it, and the pages would overlap.
    _pages_layout->setSizeConstraint(QLayout::SetMinimumSize);
    _scroll_area = new QScrollArea;
    _scroll_area->setWidgetResizable(true);
    _scroll_area->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the column. The column's layout is set before this call,
    // as Qt requires for the content to show.
    _scroll_area->setWidget(_container);
    _scroll_area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _scroll_area->setObjectName(QStringLiteral("DesignerPageScroll"));
    name_page_scroll_bars(_scroll_area);
    outer->addWidget(_scroll_area, 1);
    // Needs the layout and scroll area built above.
    _rebuild();
}

void PaginatedPreviewWidget::set_report_data(const std::optional<ReportHeading>& report, const QList<ResultRow>& rows)
{
    _report = report;
    _rows = rows;
    // Report data is not part of the styling, so the pages change but settingsChanged is not
    // emitted; the same goes for the signers.
    _rebuild();
}

void PaginatedPreviewWidget::set_pathologist(const SigningPathologists& signers)
{
    _signers = signers;
    _rebuild();
}

void PaginatedPreviewWidget::set_layout_option(const QString& key, const QVariant& value)
{
    _layout.set(key, value);
    _rebuild();
    report_settings();
}

// Opening a template emits no settingsChanged, so loading does not look like an edit. The zoom
// stays as it was.
void PaginatedPreviewWidget::load_settings(const Json& styling)
{
    if (!styling.is_object() || styling.empty()) return;
    _styling = styling;
    // Each template starts from the designer defaults: hidden sections, margins and spacing
    // of the template opened before must not carry over.
    _layout = PageLayoutOptions::from_styling(styling);
    _rebuild();
}

Json PaginatedPreviewWidget::get_settings() const
{
    Json result = _styling;
    // _layout is the live source: it replaces any layout options still in the loaded styling, in
    // the returned copy only.
    result["layout_options"] = _layout.to_json();
    return result;
}

void PaginatedPreviewWidget::update_section_settings(const QString& section, const DesignSettings& section_settings)
{
    write_section_settings(_styling, section, section_settings);
    _rebuild();
    report_settings();
}

void PaginatedPreviewWidget::report_settings() { emit settingsChanged(get_settings()); }

// Chooses between a full rebuild and an in-place update, depending on whether the sending page is
// in the middle of an edge drag.
void PaginatedPreviewWidget::_on_section_changed(A4PageWidget* page, const QString& section_type,
                                                 const DesignSettings& settings)
{
    if (!page->is_resizing()) {
        update_section_settings(section_type, settings);
        return;
    }
    // An edge drag goes on under the pointer: the pages take the new layout in place while
    // their number holds, so the page being dragged keeps its drag.
    write_section_settings(_styling, section_type, settings);
    const QList<PageDescriptor> descriptors =
        PaginationManager::paginate(_styling, _report, _rows, _signers, _layout.to_map(), _design_mode);
    // With 2 pages before and after, both widgets just get new data. If the drag pushes content
    // onto a third, the widgets no longer match the descriptors and are all replaced.
    if (descriptors.size() == _pages.size()) {
        for (qsizetype i = 0; i < _pages.size(); ++i) _pages.at(i)->set_page_data(descriptors.at(i));
    } else {
        _rebuild();
    }
    report_settings();
}

void PaginatedPreviewWidget::_on_image_uploaded(const QString& section_type, const QString& image_path)
{
    write_section_settings(_styling, section_type, {{QStringLiteral("image_path"), image_path}});
    _rebuild();
    report_settings();
}

// Replaces every page widget with new ones from a fresh pagination. Pointers taken from pages()
// earlier must not be kept across this call.
void PaginatedPreviewWidget::_rebuild()
{
    for (A4PageWidget* page : std::as_const(_pages)) {
        _pages_layout->removeWidget(page);
        // Detaching takes the old page out of the column at once, though its deletion waits for
        // the event loop.
        page->setParent(nullptr);
        // The rebuild usually runs inside a signal of one of these pages.
        page->deleteLater();
    }
    // The layout still holds the stretch added by the previous rebuild; the loop below removes it,
    // or stretches would pile up.
    _pages.clear();
    while (QLayoutItem* item = _pages_layout->takeAt(0)) delete item;

    const QVariantMap layout_options = _layout.to_map();
    const QList<PageDescriptor> descriptors =
        PaginationManager::paginate(_styling, _report, _rows, _signers, layout_options, _design_mode);
    // New pages take the current zoom, so an edit does not throw the view back to 100%.
    const double zoom = zoom_level();
    const QSize scaled = _zoom.scaled(A4_WIDTH, A4_HEIGHT);
    for (const PageDescriptor& descriptor : descriptors) {
        auto* page = new A4PageWidget(descriptor, layout_options);
        // The signal does not say which page sent it, so the lambda captures the page for the drag
        // check.
        connect(page, &A4PageWidget::sectionSettingsChanged, this,
                [this, page](const QString& type, const DesignSettings& settings) {
                    _on_section_changed(page, type, settings);
                });
        connect(page, &A4PageWidget::imageUploaded, this, &PaginatedPreviewWidget::_on_image_uploaded);
        page->set_zoom_level(zoom);
        page->setFixedSize(scaled);
        _pages_layout->addWidget(page, 0, Qt::AlignHCenter);
        _pages.append(page);
    }
    // Takes up spare height below the last page, keeping a short stack at the top.
    _pages_layout->addStretch();
}

// Resizes the existing pages without paginating again, since zoom does not affect what fits on a
// page.
void PaginatedPreviewWidget::_apply_zoom()
{
    const double zoom = zoom_level();
    const QSize scaled = _zoom.scaled(A4_WIDTH, A4_HEIGHT);
    for (A4PageWidget* page : std::as_const(_pages)) {
        page->set_zoom_level(zoom);
        page->setFixedSize(scaled);
        page->update();
    }
}

void PaginatedPreviewWidget::zoom_in()
{
    // At the upper limit nothing is resized and no zoom_changed goes out; zoom_out does the same
    // at the lower one.
    if (!_zoom.zoom_in()) return;
    _apply_zoom();
    emit zoom_changed(_zoom.percent());
}

void PaginatedPreviewWidget::zoom_out()
{
    if (!_zoom.zoom_out()) return;
    _apply_zoom();
    emit zoom_changed(_zoom.percent());
}

void PaginatedPreviewWidget::zoom_reset()
{
    _zoom.reset();
    _apply_zoom();
    // Sent even when the zoom was already 100%, unlike the two stepping methods.
    emit zoom_changed(_zoom.percent());
}

void PaginatedPreviewWidget::keyPressEvent(QKeyEvent* event)
{
    // An exact match: Ctrl together with another modifier goes to the base class. Key_Equal lets
    // Ctrl+= zoom in without Shift on keyboards where plus shares that key.
    if (event->modifiers() == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Equal:
        case Qt::Key_Plus: zoom_in(); return;
        case Qt::Key_Minus: zoom_out(); return;
        case Qt::Key_0: zoom_reset(); return;
        default: break;
        }
    }
    QWidget::keyPressEvent(event);
}

void PaginatedPreviewWidget::_render_for_print(QPrinter* printer)
{
    QList<PageDescriptor> pages;
    // Prints the descriptors now on the pages, without paginating again, so the output has the
    // same page breaks as the screen. The screen zoom is not passed on.
    for (const A4PageWidget* page : _pages) pages.append(page->page_data());
    answer_paint_request(this, printer, pages, _layout.to_map(), QStringLiteral("Report Template"));
}

void PaginatedPreviewWidget::print_preview()
{
    // Full page like the report export: the page image covers the sheet, no printer margins
    // squeezing one side more than the other.
    const std::unique_ptr<QPrinter> printer = make_report_printer();
    // The dialog only borrows the printer. Declared after it, the dialog is destroyed first and
    // never outlives it.
    QPrintPreviewDialog dialog(printer.get(), this);
    dialog.setWindowTitle(QStringLiteral("Print Preview — Report Template"));
    // Connected before exec, which blocks until the dialog closes; the dialog asks for its pages
    // during that time.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, &PaginatedPreviewWidget::_render_for_print);
    dialog.exec();
}
