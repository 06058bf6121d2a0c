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

#include <algorithm>
#include <list>
#include <memory>
#include <utility>

namespace {

// A screenful of pages in any of the preview's view modes at a readable zoom.
constexpr std::size_t kRecordedPages = 12;
// How many pages are drawn in one turn of the window's event loop, more than any one view shows
// but the view of every page; the pages beyond are drawn in the turns after, as many at a time,
// so that a view of every page of a long report fills in while the window stays responsive.
constexpr int kPagesPerTurn = 3;

class PageContentItem;

class RecordedPages {
public:
    RecordedPages(QPrinter& printer, QList<PageDescriptor> pages, QVariantMap layout_options)
        : printer_(printer), pages_(std::move(pages)), layout_options_(std::move(layout_options))
    {
        pump_.setSingleShot(true);
        pump_.setInterval(0);
        QObject::connect(&pump_, &QTimer::timeout, [this] { draw_waiting(); });
    }

    // The drawing of page `index` to paint now, recorded unless it is among the last ones
    // painted; null when this turn has drawn its pages, and then `item` is painted again later.
    const QPicture* picture_for(qsizetype index, PageContentItem* item)
    {
        if (!within_budget()) {
            wait(item);
            return nullptr;
        }
        return &picture(index);
    }

    void forget() { recent_.clear(); }
    void drop(PageContentItem* item) { waiting_.remove(item); }

    QSize paper_size() const { return printer_.pageLayout().fullRectPixels(printer_.resolution()).size(); }
    QRect page_rect() const { return printer_.pageLayout().paintRectPixels(printer_.resolution()); }

private:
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

    // A turn begins with the first drawing asked for after the event loop came round.
    bool within_budget()
    {
        if (drawn_in_turn_ == 0) QTimer::singleShot(0, &pump_, [this] { drawn_in_turn_ = 0; });
        return drawn_in_turn_++ < kPagesPerTurn;
    }

    void wait(PageContentItem* item)
    {
        if (std::find(waiting_.begin(), waiting_.end(), item) == waiting_.end()) waiting_.push_back(item);
        if (!pump_.isActive()) pump_.start();
    }

    // Records the waiting pages the budget allows and has their items painted again.
    void draw_waiting();

    QPrinter& printer_;
    QList<PageDescriptor> pages_;
    QVariantMap layout_options_;
    std::list<std::pair<qsizetype, QPicture>> recent_;
    std::list<PageContentItem*> waiting_;
    QTimer pump_;
    int drawn_in_turn_ = 0;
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
    ~PageContentItem() override { recorded_->drop(this); }

    QRectF boundingRect() const override { return paper_; }
    // Nothing to hit: the preview takes every item it finds under its view for a page item.
    QPainterPath shape() const override { return {}; }
    qsizetype index() const { return index_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*) override
    {
        const QPicture* picture = recorded_->picture_for(index_, this);
        if (!picture) return;
        painter->setClipRect(paper_ & option->exposedRect);
        painter->drawPicture(page_rect_.topLeft(), *picture);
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

void RecordedPages::draw_waiting()
{
    for (int drawn = 0; drawn < kPagesPerTurn && !waiting_.empty(); ++drawn) {
        PageContentItem* item = waiting_.front();
        waiting_.pop_front();
        picture(item->index());
        item->update();
    }
    if (!waiting_.empty()) pump_.start();
}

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
