#pragma once

#include "unwired/pages/page_design/preview_items/interactive_area_item.h"

// A section item that draws content of its own from a report. While content shows, its caption
// stays hidden, also after the base's picture step (an apply or an edge drag) would bring it
// back. Built `inert_until_data`, it takes no hover outline, handles, edge cursor or edge drag
// until it shows content.
class SectionContentItem : public InteractiveAreaItem {
protected:
    SectionContentItem(double x, double y, double w, double h, const QString& label_text, const QString& section_name,
                       bool inert_until_data);

    // Whether the item's last drawing shows content.
    virtual bool _has_data() const = 0;

    void _apply_image() override;
    void _show_handles(bool visible) override;
    QString _detect_edge(const QPointF& pos) const override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    bool inert() const { return _inert_until_data && !_has_data(); }

    bool _inert_until_data;
};
