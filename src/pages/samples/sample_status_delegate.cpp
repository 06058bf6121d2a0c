/*
 * Draws a status cell in two layers: the style paints the cell without text, then the status word
 * goes on top, in a badge or plain. Whether colours_of knows the status decides that for painting,
 * sizing and placing alike, so the three agree. The width is measured with the same font the badge
 * is painted in.
 */
#include "pages/samples/sample_status_delegate.h"

#include "ui/theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <optional>

namespace {

struct BadgeColours {
    QColor background;
    QColor text;
};

// The badge colours of the three statuses a sample goes through; any other status is plain.
std::optional<BadgeColours> colours_of(const QString& status)
{
    // The match is exact, upper and lower case included, while badge_text ignores case.
    if (status == QLatin1String("pending"))
        return BadgeColours{QColor(current_theme.badge_pending_bg), QColor(current_theme.badge_pending_fg)};
    if (status == QLatin1String("processed"))
        return BadgeColours{QColor(current_theme.badge_info_bg), QColor(current_theme.badge_info_fg)};
    if (status == QLatin1String("completed"))
        return BadgeColours{QColor(current_theme.badge_success_bg), QColor(current_theme.badge_success_fg)};
    return std::nullopt;
}

QFont badge_font(const QFont& cell_font)
{
    QFont font = cell_font;
    // A fixed size, because the badge height is fixed too: a larger cell font must not push the
    // word out of it.
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

int badge_width(const QString& status, const QFont& cell_font)
{
    // The word's width plus 2 * 12 + 4 = 28 pixels.
    return QFontMetrics(badge_font(cell_font)).horizontalAdvance(SampleStatusDelegate::badge_text(status))
           + 2 * SampleStatusDelegate::BADGE_PADDING + 4;
}

}  // namespace

QString SampleStatusDelegate::badge_text(const QString& status)
{
    const QString lower = status.toLower();
    // An empty status gives an empty word.
    return lower.left(1).toUpper() + lower.mid(1);
}

QRect SampleStatusDelegate::badge_rect(const QRect& cell, const QString& status, const QFont& font)
{
    if (!colours_of(status)) return {};
    QRect badge(0, 0, badge_width(status, font), BADGE_HEIGHT);
    badge.moveCenter(cell.center());
    return badge;
}

void SampleStatusDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The cell's own background, selection and hover first, without any text.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // initStyleOption has just filled in the model's text; left there, the style could draw it
    // beneath the badge.
    cell.text.clear();
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    const QString status = index.data(STATUS_ROLE).toString();
    const QString text = badge_text(status);
    // The view uses this painter for other cells too, so the font, pen, brush and render hint set
    // below are undone by restore().
    painter->save();
    if (const std::optional<BadgeColours> colours = colours_of(status)) {
        const QRect badge = badge_rect(option.rect, status, option.font);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colours->background);
        painter->drawRoundedRect(badge, 4, 4);
        painter->setFont(badge_font(option.font));
        painter->setPen(colours->text);
        painter->drawText(badge, Qt::AlignCenter, text);
    } else {
        painter->setFont(option.font);
        painter->setPen(option.palette.color(QPalette::Text));
        painter->drawText(option.rect, Qt::AlignCenter, text);
    }
    painter->restore();
}

QSize SampleStatusDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString status = index.data(STATUS_ROLE).toString();
    const int width = colours_of(status) ? badge_width(status, option.font)
                                         : QFontMetrics(option.font).horizontalAdvance(badge_text(status));
    // Plain statuses get the badge height as well, so the rows do not differ by status.
    return {width, BADGE_HEIGHT};
}

QWidget* SampleStatusDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}
