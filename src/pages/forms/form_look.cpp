/*
 * Gives forms a shared look: a combo box style, a Close and Save row, and captioned controls.
 * Colours are read from the current theme at each call and written into the style text, so after a
 * theme change the styles have to be made again.
 */
#include "pages/forms/form_look.h"

#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/color_tint.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QString form_combo_style()
{
    const Theme& theme = current_theme;
    // Style sheets read eight hex digits as #AARRGGBB, so the tint is written as rgba().
    const QString highlight = color_tint(theme.primary, theme.name == QStringLiteral("light") ? 0x18 : 0x25);
    // The arguments fill %1 to %6 by position in one call, and %2, %3 and %6 appear more than
    // once, so a new colour belongs at the end, as %7.
    return QStringLiteral(
               "QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: 10px 12px; "
               "padding-right: 32px; color: %3; font-size: 14px; }"
               "QComboBox:hover { border-color: %4; }"
               "QComboBox::drop-down { subcontrol-origin: padding; subcontrol-position: center right; border: none; "
               "width: 28px; padding-right: 4px; }"
               "QComboBox::down-arrow { width: 16px; height: 16px; margin-right: 6px; }"
               "QComboBox QAbstractItemView { background-color: %5; border: 1px solid %2; border-radius: 4px; "
               "padding: 4px; color: %3; selection-background-color: %6; outline: none; }"
               "QComboBox QAbstractItemView::item { padding: 8px 12px; min-height: 28px; border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover, QComboBox QAbstractItemView::item:selected "
               "{ background-color: %6; }")
        .arg(theme.input_bg, theme.border, theme.text_primary, theme.primary, theme.bg_surface, highlight);
}

QPushButton* form_close_button()
{
    const Theme& theme = current_theme;
    auto* button = new QPushButton(QStringLiteral("Close"));
    button->setFixedSize(120, 42);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: %1; border: 1px solid %2; border-radius: 6px; "
                       "color: %3; font-weight: bold; font-size: 14px; }"
                       "QPushButton:hover { background-color: %4; border-color: %5; }")
            .arg(theme.bg_surface, theme.border, theme.text_primary, theme.bg_hover, FORM_CLOSE_HOVER_BORDER));
    return button;
}

// Neither button is connected here; the caller wires them through the returned pointers. The row
// has no parent yet, and the buttons get theirs once it is installed in a widget's layout.
FormButtons form_buttons()
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 10, 0, 0);
    // The stretch comes first and takes the spare width, which keeps both buttons at the right
    // edge.
    row->addStretch();
    QPushButton* close = form_close_button();
    auto* save = new PrimaryButton(QStringLiteral("Save"));
    save->setFixedSize(120, 42);
    row->addWidget(close);
    row->addWidget(save);
    return {row, close, save};
}

// The layout makes `control` a child of the returned cell, so deleting the cell deletes the
// control too, and hiding the cell hides caption and control together.
QWidget* form_labelled(const QString& caption, QWidget* control)
{
    auto* cell = new QWidget;
    auto* layout = new QVBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(caption);
    label->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(current_theme.text_secondary));
    layout->addWidget(label);
    layout->addWidget(control);
    return cell;
}
