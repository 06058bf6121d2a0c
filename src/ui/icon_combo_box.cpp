/*
 * Paints a chevron over the base combo box and, once keep_list_within_box() has run, holds the
 * popup to the box's width, with tool tips giving the full text of entries.
 */
#include "ui/icon_combo_box.h"

#include <QAbstractItemView>
#include <QLineEdit>

void IconComboBox::keep_list_within_box()
{
    // A second call would connect the tool tip slot again.
    if (_list_within_box) return;
    _list_within_box = true;
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
    setToolTip(currentText());
}

void IconComboBox::make_editable()
{
    if (isEditable()) return;
    auto* line = new QLineEdit(this);
    line->setPalette(palette());
    setLineEdit(line);
}

void IconComboBox::showPopup()
{
    if (_list_within_box) {
        for (int i = 0; i < count(); ++i) {
            // An entry that already has its own tool tip keeps it.
            if (!itemData(i, Qt::ToolTipRole).isValid()) setItemData(i, itemText(i), Qt::ToolTipRole);
        }
    }
    QComboBox::showPopup();
    if (!_list_within_box) return;
    // Qt widens the list to its longest entry; it goes back under the box.
    QWidget* list = view()->window();
    // Must follow the base call, which sets the list's geometry; y and height are kept, so only
    // the left edge and width change.
    if (list->width() > width()) list->setGeometry(mapToGlobal(QPoint(0, 0)).x(), list->y(), width(), list->height());
}

void IconComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    paint_drop_arrow(*this, *_arrow_renderer);
}
