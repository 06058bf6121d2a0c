/*
 * Measures column labels on one line, split over two, and cut to a few letters, and prepares each
 * section to be drawn in the form its width allows. The two-line and cut widths come from
 * _size_for(), which asks the style, so padding and sort arrow are counted. is_section_wrapped()
 * settles both the height in sizeHint() and the drawing options, which keeps the two in agreement.
 */
#include "ui/widgets/list_header.h"

#include "ui/widgets/two_lines.h"

#include <QStyleOptionHeader>

#include <algorithm>

ListHeader::ListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    // As a table's own header.
    setSectionsClickable(true);
    setHighlightSections(true);
}

void ListHeader::set_wrapping(bool wrapping)
{
    if (wrapping == _wrapping) return;
    _wrapping = wrapping;
    // The height hint depends on wrapping, so the layout has to ask for it again; the repaint
    // below redraws the labels.
    updateGeometry();
    viewport()->update();
}

bool ListHeader::is_section_wrapped(int logical) const
{
    if (!_wrapping || isSectionHidden(logical)) return false;
    // A section too narrow even for two lines is cut on one, as before it wrapped.
    const int width = sectionSize(logical);
    // With hints of 120 on one line and 70 on two, a width of 90 wraps, 120 stays on one line and
    // 60 is cut.
    return width < sectionSizeHint(logical) && width >= wrapped_size_hint(logical);
}

int ListHeader::wrapped_size_hint(int logical) const { return _bounded(_two_lines_width(logical)); }

int ListHeader::cut_size_hint(int logical) const
{
    const int one_line = sectionSizeHint(logical);
    const std::optional<int> cut = _cut_width(logical);
    // The shortened text can come out wider than a label of narrow letters, so the smaller width
    // counts.
    return cut ? std::min(one_line, *cut) : one_line;
}

ListHeader::LabelWidths ListHeader::label_widths(int logical) const
{
    // Left unbounded, because needs_at() still changes the padding; bounds applied here would hide
    // the label's real width.
    return {sectionSizeFromContents(logical).width(), _two_lines_width(logical), _cut_width(logical),
            header_padding_of(this)};
}

ListHeader::SectionNeeds ListHeader::needs_at(const LabelWidths& label, ListPadding padding) const
{
    // Only the padding at the label's sides differs.
    const int gain = 2 * (list_side_padding(padding) - list_side_padding(label.drawn));
    // If the side padding goes from 12 to 8, gain is 2 * (8 - 12) = -8, and a label of 100 needs
    // 92. Bounds are applied after the gain.
    SectionNeeds needs;
    needs.one_line = _bounded(label.one_line + gain);
    needs.two_lines = _bounded(label.two_lines + gain);
    needs.cut = label.cut ? std::min(needs.one_line, *label.cut + gain) : needs.one_line;
    return needs;
}

int ListHeader::_two_lines_width(int logical) const { return _size_for(logical, _two_lines(logical)).width(); }

std::optional<int> ListHeader::_cut_width(int logical) const
{
    // Four letters still tell most labels apart ("Coll…", "Cent…").
    constexpr int kLetters = 4;
    const QString label = _label(logical);
    // Cutting a label of five letters would only trade its last one for "…": "Total" gives no cut,
    // "Status" gives "Stat…".
    if (label.size() <= kLetters + 1) return std::nullopt;
    return _size_for(logical, label.left(kLetters) + QChar(0x2026)).width();
}

int ListHeader::_bounded(int width) const
{
    // std::clamp needs its upper bound no lower than its lower one, hence the inner max.
    return std::clamp(width, minimumSectionSize(), std::max(minimumSectionSize(), maximumSectionSize()));
}

QString ListHeader::_label(int logical) const
{
    return model() ? model()->headerData(logical, orientation()).toString() : QString();
}

QSize ListHeader::sizeHint() const
{
    QSize hint = QHeaderView::sizeHint();
    // Runs no step while wrapping is off. Only sections wrapped at their present width can raise
    // the height.
    for (int logical = 0; _wrapping && logical < count(); ++logical) {
        if (is_section_wrapped(logical))
            hint.setHeight(std::max(hint.height(), _size_for(logical, _two_lines(logical)).height()));
    }
    return hint;
}

void ListHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logical) const
{
    QHeaderView::initStyleOptionForIndex(option, logical);
    if (!is_section_wrapped(logical)) {
        _elide_to_section(option, logical);
        return;
    }
    option->textAlignment = Qt::Alignment::fromInt(option->textAlignment.toInt() | Qt::TextWordWrap);
    // Eliding would shorten the label to a single line before it could wrap.
    if (auto* elided = qstyleoption_cast<QStyleOptionHeaderV2*>(option)) elided->textElideMode = Qt::ElideNone;
}

void ListHeader::mousePressEvent(QMouseEvent* event)
{
    // Set before the base class handles the press and cleared after it handles the release, so
    // slots it calls during either still find the header pressed.
    _pressed = true;
    QHeaderView::mousePressEvent(event);
}

void ListHeader::mouseReleaseEvent(QMouseEvent* event)
{
    QHeaderView::mouseReleaseEvent(event);
    _pressed = false;
}

void ListHeader::_elide_to_section(QStyleOptionHeader* option, int logical) const
{
    // The style lays a label wider than its room out from its alignment, so a right-aligned one
    // would lose its first letters; it ends in "…" instead.
    QStyleOptionHeader section = *option;
    section.rect = QRect(0, 0, sectionSize(logical), height());
    const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &section, this).width();
    // Bold, as in _size_for(), so the label is cut by the same measure its hints use.
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    if (metrics.horizontalAdvance(option->text) > room)
        option->text = metrics.elidedText(option->text, Qt::ElideRight, room);
}

QSize ListHeader::_size_for(int logical, const QString& text) const
{
    // Measured as the header measures a section for its hint, with the text given.
    QStyleOptionHeader option;
    // Not initStyleOptionForIndex(): that asks is_section_wrapped(), which measures through this
    // method and would recurse.
    initStyleOption(&option);
    option.section = logical;
    QFont bold = font();
    bold.setBold(true);
    option.fontMetrics = QFontMetrics(bold);
    option.text = text;
    // Reserves room for the arrow in every section, so sorting by another column does not change
    // the widths needed.
    if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

QString ListHeader::_two_lines(int logical) const
{
    // Candidate lines are compared by their full section width in the style, not by their number
    // of letters.
    return split_in_two_lines(_label(logical), [&](const QString& text) { return _size_for(logical, text).width(); });
}
