#include "ui/preview_pages_on_demand.h"

#include "ui/print_report_dialog.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>

#include <list>
#include <memory>
#include <utility>

namespace {

// A screenful of pages in any of the preview's view modes at a readable zoom.
constexpr std::size_t kRecordedPages = 12;

class RecordedPages {
public:
    RecordedPages(QPrinter& printer, QList<PageDescriptor> pages, QVariantMap layout_options)
        : printer_(printer), pages_(std::move(pages)), layout_options_(std::move(layout_options))
    {}

    // The drawing of page `index`, recorded now unless it is among the last ones painted.
    const QPicture& picture(qsizetype index)
    {
        for (auto it = recent_.begin(); it != recent_.end(); ++it) {
            if (it->first == index) {
                recent_.splice(recent_.begin(), recent_, it);
                return recent_.front().second;
            }
        }
        QPicture picture;
        QPainter painter(&picture);
        paint_preview_page(painter, printer_.pageRect(QPrinter::DevicePixel), pages_.at(index), layout_options_);
        painter.end();
        recent_.emplace_front(index, std::move(picture));
        if (recent_.size() > kRecordedPages) recent_.pop_back();
        return recent_.front().second;
    }

    void forget() { recent_.clear(); }

    QSize paper_size() const { return printer_.pageLayout().fullRectPixels(printer_.resolution()).size(); }
    QRect page_rect() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()); }

private:
    QPrinter& printer_;
    QList<PageDescriptor> pages_;
    QVariantMap layout_options_;
    std::list<std::pair<qsizetype, QPicture>> recent_;
};

// Paints over a preview page item what the item paints with the page's drawing: the sheet's
// contents within the sheet and the margins washed out.
class PageContentItem : public QGraphicsItem {
public:
    PageContentItem(QGraphicsItem* page_item, std::shared_ptr<RecordedPages> recorded, qsizetype index)
        : QGraphicsItem(page_item), recorded_(std::move(recorded)), index_(index),
          paper_(QPointF(0, 0), recorded_->paper_size()), page_rect_(recorded_->page_rect())
    {
        setCacheMode(DeviceCoordinateCache);
    }

    QRectF boundingRect() const override { return paper_; }
    // Nothing to hit: the preview takes every item it finds under its view for a page item.
    QPainterPath shape() const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        painter->setClipRect(paper_ & option->exposedRect);
        painter->drawPicture(page_rect_.topLeft(), recorded_->picture(index_));
        QPainterPath margins;
        margins.addRect(paper_);
        margins.addRect(page_rect_);
        painter->setPen(QPen(Qt::NoPen));
        painter->setBrush(QColor(255, 255, 255, 180));
        painter->drawPath(margins);
    }

private:
    std::shared_ptr<RecordedPages> recorded_;
    qsizetype index_;
    QRectF paper_;
    QRect page_rect_;
};

// Whether the preview's page items were found, one a page in page order.
bool attach_page_contents(QGraphicsScene& scene, RecordedPages& recorded, const std::shared_ptr<RecordedPages>& owner,
                          qsizetype count)
{
    // The preview adds its page items in page order, each without a parent.
    QList<QGraphicsItem*> page_items;
    for (QGraphicsItem* item : scene.items(Qt::AscendingOrder)) {
        if (!item->parentItem()) page_items.append(item);
    }
    if (page_items.size() != count) return false;
    // Items without a child are new: the preview was laid out anew, perhaps on another sheet.
    if (count > 0 && page_items.first()->childItems().isEmpty()) recorded.forget();
    for (qsizetype i = 0; i < count; ++i) {
        if (page_items.at(i)->childItems().isEmpty()) new PageContentItem(page_items.at(i), owner, i);
    }
    return true;
}

}  // namespace

std::shared_ptr<const bool> show_pages_on_demand(QPrintPreviewWidget& preview, QPrinter& printer,
                                                 const QList<PageDescriptor>& pages, const QVariantMap& layout_options)
{
    auto blank = std::make_shared<bool>(false);
    auto* view = preview.findChild<QGraphicsView*>();
    if (!view || !view->scene()) return blank;
    *blank = true;
    QGraphicsScene* scene = view->scene();
    auto recorded = std::make_shared<RecordedPages>(printer, pages, layout_options);
    QObject::connect(&preview, &QPrintPreviewWidget::previewChanged, scene,
                     [&preview, scene, recorded, blank, count = pages.size()] {
                         if (!*blank || attach_page_contents(*scene, *recorded, recorded, count)) return;
                         *blank = false;
                         QTimer::singleShot(0, &preview, &QPrintPreviewWidget::updatePreview);
                     });
    return blank;
}

void paint_blank_pages(QPrinter& printer, qsizetype count)
{
    QPainter painter;
    if (!painter.begin(&printer)) return;
    for (qsizetype i = 1; i < count; ++i) printer.newPage();
    painter.end();
}
