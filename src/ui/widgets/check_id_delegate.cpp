/*
 * Draws a tick and an ID straight into a table cell and measures the room they need. paint and
 * sizeHint rely on the same margins, sizes and font, so a change to one has to be made in the
 * other or IDs get cut. The delegate only reads the tick from the model; flipping it is left to
 * others. The icon loader at the end recolours an SVG and renders it for the screen's pixel ratio.
 */
#include "ui/widgets/check_id_delegate.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace {

constexpr int kLeftMargin = 8;
constexpr int kRightMargin = 4;
constexpr int kToggleSize = 22;
constexpr int kIconSize = 18;
constexpr int kSpacing = 6;
constexpr int kIdFontPixels = 13;

QFont id_font(QFont font)
{
    font.setPixelSize(kIdFontPixels);
    font.setWeight(QFont::Medium);
    return font;
}

}  // namespace

CheckIdDelegate::CheckIdDelegate(const QIcon& icon_unchecked, const QIcon& icon_checked, QObject* parent)
    : QStyledItemDelegate(parent), _icon_off(icon_unchecked), _icon_on(icon_checked)
{
    _hover_tint = QColor::fromString(current_theme.primary);
    // 0x15 is 21 of 255, about 8 % opaque, so what the style drew stays visible under the tint.
    _hover_tint.setAlpha(0x15);
    _text_color = QColor::fromString(current_theme.text_primary);
}

void CheckIdDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString id_text = item.text;
    // With the text emptied, the style draws the background and selection but no ID, which is
    // painted below in its own font and place.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    painter->save();
    const QRect cell = option.rect;
    if (option.state & QStyle::State_MouseOver) painter->fillRect(cell, _hover_tint);
    const int toggle_left = cell.left() + kLeftMargin;
    // Centres the 18 px icon in its 22 px box, 2 px in from each side; in a cell 40 px high it
    // starts 11 px down.
    const QRect icon_rect(toggle_left + (kToggleSize - kIconSize) / 2, cell.top() + (cell.height() - kIconSize) / 2,
                          kIconSize, kIconSize);
    (is_checked(index) ? _icon_on : _icon_off).paint(painter, icon_rect);

    const QFont font = id_font(option.font);
    painter->setFont(font);
    painter->setPen(_text_color);
    const int text_left = toggle_left + kToggleSize + kSpacing;
    // QRect::right() is left + width - 1. A cell 91 px wide at 0 ends at 90, and its text starts
    // at 8 + 22 + 6 = 36, leaving 90 - 4 - 36 = 50 px. A column too narrow for that gets width 0,
    // not a negative one.
    const QRect text_rect(text_left, cell.top(), std::max(0, cell.right() - kRightMargin - text_left), cell.height());
    painter->drawText(text_rect, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(font).elidedText(id_text, Qt::ElideRight, text_rect.width()));
    painter->restore();
}

QSize CheckIdDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const int text = QFontMetrics(id_font(option.font)).horizontalAdvance(item.text);
    // The painting's right edge is the cell's last pixel, one inside its width.
    const int width = kLeftMargin + kToggleSize + kSpacing + text + kRightMargin + 1;
    return {width, QStyledItemDelegate::sizeHint(option, index).height()};
}

QWidget* CheckIdDelegate::createEditor(QWidget*, const QStyleOptionViewItem&, const QModelIndex&) const
{
    return nullptr;
}

QIcon load_filled_icon(const QString& name, const QString& color, int size)
{
    const QString path = QDir(icon_folder()).filePath(name + QStringLiteral(".svg"));
    if (!QFileInfo::exists(path)) return load_svg_icon(name, color, size);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a file that exists but cannot be opened throws.
        throw IconError(QStringLiteral("Cannot read icon %1: %2").arg(path, file.errorString()));
    }
    const QString svg = _expand_viewbox(recolor_svg(QString::fromUtf8(file.readAll()), color));
    return QIcon(render_icon_pixmap(svg, size, icon_device_pixel_ratio()));
}
