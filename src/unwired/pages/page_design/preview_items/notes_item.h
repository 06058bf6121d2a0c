#pragma once

#include "unwired/pages/page_design/preview_items/section_content_item.h"

class QGraphicsTextItem;

// The notes of a report on the page: the rich text of `notes_text` in the section's own fill,
// colour, size and padding, or the caption while there is none. It grows downwards when the text
// needs more room, announcing the new height, and never shrinks by itself. A double-click or a
// right-click opens its properties panel; it takes no picture.
class NotesItem : public SectionContentItem {
public:
    NotesItem(double x, double y, double w, double h);

    // Keeps `text` (HTML or plain text) as notes_text and draws it.
    void set_notes_text(const QString& text);
    // Merges `s` as the base does, then draws the notes again.
    void apply_settings(const QVariantMap& s) override;

protected:
    bool _has_data() const override { return _text_item != nullptr; }
    void _render_notes();
    QList<PopupField> _get_popup_fields() const override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    // The settings with the paddings the drawing uses filled in where unset.
    QVariantMap _popup_settings() const override;

    QGraphicsTextItem* _text_item = nullptr;
};
