#pragma once

#include "ui/widgets/table_style.h"

#include <QHeaderView>

#include <optional>

// A list table's column header. While it wraps, a section narrower than its label on one line
// shows the label on two, broken between words, and the header grows to two lines' height; the
// others keep one line. Until then it is a table's usual header.
class ListHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit ListHeader(QWidget* parent = nullptr);

    // The width section `logical` needs to show its label on two lines at most, words whole.
    int wrapped_size_hint(int logical) const;
    // The width section `logical` needs to show the first letters of its label and "…", or the
    // whole label where it is that short.
    int cut_size_hint(int logical) const;
    // The widths section `logical`'s label takes as the header draws it now, with its padding and
    // unbounded: on one line, on two, and cut to its first letters (none for a label that short).
    struct LabelWidths {
        int one_line = 0;
        int two_lines = 0;
        std::optional<int> cut;
        ListPadding drawn = ListPadding::usual;
    };
    LabelWidths label_widths(int logical) const;
    // What a section whose label takes `label` needs with `padding` at its sides: its label on
    // one line, on two, and cut to its first letters, bounded as the header bounds its own hints.
    // A fit measures each label once and tries every padding on it, never restyling the header.
    struct SectionNeeds {
        int one_line = 0;
        int two_lines = 0;
        int cut = 0;
    };
    SectionNeeds needs_at(const LabelWidths& label, ListPadding padding) const;
    void set_wrapping(bool wrapping);
    bool is_wrapping() const { return _wrapping; }
    // Whether section `logical` shows its label on two lines.
    bool is_section_wrapped(int logical) const;

    QSize sizeHint() const override;
    // Whether a mouse button is held on the header, as while the user drags a section's edge.
    bool is_pressed() const { return _pressed; }

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logical) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A one-line label too wide for its section ends in "…", never cut at its start.
    void _elide_to_section(QStyleOptionHeader* option, int logical) const;
    // What section `logical` needs for `text`, as the style sizes it.
    QSize _size_for(int logical, const QString& text) const;
    // `width` bounded as the header bounds its own hints.
    int _bounded(int width) const;
    QString _label(int logical) const;
    // Unbounded, as the header draws the section now.
    int _two_lines_width(int logical) const;
    std::optional<int> _cut_width(int logical) const;
    // The section's label with its words split over two lines so the wider line is as narrow as it
    // can be; a single word stays as it is.
    QString _two_lines(int logical) const;

    bool _wrapping = false;
    bool _pressed = false;
};
