#pragma once

#include <utility>

// A section item of the scene page with the state it keeps opened for reading, so a test can
// drive it as a user would and then look at what it holds and shows.
template <class Item>
class SectionProbe : public Item {
public:
    template <class... Args>
    explicit SectionProbe(Args&&... args) : Item(std::forward<Args>(args)...)
    {}

    using Item::_border_items;
    using Item::_current_popup;
    using Item::_handles;
    using Item::_hover;
    using Item::_label;
    using Item::_pixmap_item;
    using Item::_resize_edge;
    using Item::_resizing;
    using Item::_settings;
    using Item::_upload_icon;
    using Item::_upload_label;

    using Item::_apply_image;
    using Item::_detect_edge;
    using Item::_draw_section_border;
    using Item::_get_popup_fields;
};
