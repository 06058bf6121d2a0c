/*
 * Shows a tick and an ID that flip together wherever the user clicks. The tick button and a left
 * press on the rest of the cell both end in _on_click, which flips the state, swaps the icon and
 * emits the signal. Setting the state from code shares the icon step but stays silent, so a table
 * can tick many cells without a signal from each.
 */
#include "ui/widgets/check_id_cell.h"

#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

CheckIdCell::CheckIdCell(const QString& id_text, const QIcon& icon_unchecked, const QIcon& icon_checked,
                         QWidget* parent)
    : QWidget(parent), _icon_off(icon_unchecked), _icon_on(icon_checked), _id(id_text)
{
    // A QWidget subclass paints its style-sheet background only with this attribute; without it
    // the hover tint would not show.
    setAttribute(Qt::WA_StyledBackground);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("CheckIdCell { background: transparent; border: none; }"
                                 "CheckIdCell:hover { background: %1; }")
                      .arg(color_tint(current_theme.primary, 0x15)));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(6);
    layout->setAlignment(Qt::AlignVCenter);

    _toggle = new QPushButton(this);
    _toggle->setFixedSize(22, 22);
    _toggle->setIcon(_icon_off);
    _toggle->setIconSize(QSize(18, 18));
    _toggle->setCursor(Qt::PointingHandCursor);
    // Focus stays with the table, so Ctrl+A after a tick still reaches it.
    _toggle->setFocusPolicy(Qt::NoFocus);
    _toggle->setStyleSheet(QStringLiteral("QPushButton { background:transparent; border:none; padding:0; }"));
    // The button takes its own left press, so mousePressEvent does not run as well and one click
    // flips the tick once.
    connect(_toggle, &QPushButton::clicked, this, &CheckIdCell::_on_click);
    layout->addWidget(_toggle);

    auto* label = new QLabel(_id, this);
    label->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 500; background: transparent; border: none;")
                             .arg(current_theme.text_primary));
    layout->addWidget(label);
    layout->addStretch();
}

void CheckIdCell::setChecked(bool val)
{
    _checked = val;
    _show_state();
}

void CheckIdCell::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        _on_click();
        // An accepted press stops here and does not go on to the parent widget.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void CheckIdCell::_on_click()
{
    _checked = !_checked;
    _show_state();
    // Emitted last, so a slot that asks isChecked() gets the new state.
    emit toggled();
}

void CheckIdCell::_show_state()
{
    _toggle->setIcon(_checked ? _icon_on : _icon_off);
}
