#include "pages/settings/settings_card_frame.h"

#include "ui/icons.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/color_tint.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QVBoxLayout* settings_card_layout(QWidget* card)
{
    card->setAttribute(Qt::WA_StyledBackground, true);
    // Scoped to the card: unscoped, the surface colour would paint every label of a framed box.
    card->setObjectName(QStringLiteral("settings_card"));
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(30, 20, 30, 30);
    layout->setSpacing(16);
    return layout;
}

QWidget* create_section_header(const QString& title, const QString& icon_name)
{
    auto* container = new QWidget();
    container->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 10, 0, 5);
    layout->setSpacing(12);
    auto* icon = new QLabel();
    icon->setPixmap(get_icon_pixmap(icon_name, current_theme.primary, 22));
    layout->addWidget(icon);
    auto* text = new QLabel(title);
    // In the style sheet: the application's sheet sets label fonts, which a setFont would lose to.
    text->setStyleSheet(QStringLiteral("color: %1; font-family: 'Segoe UI'; font-size: 14pt; font-weight: bold;")
                            .arg(current_theme.text_primary));
    layout->addWidget(text);
    layout->addStretch();
    return container;
}

QFrame* create_divider()
{
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    // A styled frame draws no line of its own: the 1 px background above the margin is the line.
    line->setFixedHeight(11);
    line->setStyleSheet(QStringLiteral("background: %1; border: none; margin-bottom: 10px;").arg(current_theme.border));
    return line;
}

QHBoxLayout* save_section_footer(const QString& label, QPushButton*& button, const std::function<void()>& callback)
{
    auto* row = new QHBoxLayout();
    row->addStretch();
    button = new PrimaryButton(label);
    button->setFixedHeight(36);
    button->setMinimumWidth(140);
    button->setCursor(Qt::PointingHandCursor);
    QObject::connect(button, &QPushButton::clicked, button, [callback] { callback(); });
    row->addWidget(button);
    return row;
}

QLabel* settings_form_label(const QString& text, int min_width)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 500; color: %1; border: none; min-width: %2px;")
                             .arg(current_theme.text_secondary)
                             .arg(min_width));
    return label;
}

QFormLayout* settings_form(int vertical_spacing)
{
    auto* form = new QFormLayout();
    form->setVerticalSpacing(vertical_spacing);
    form->setFormAlignment(Qt::AlignLeft);
    return form;
}

QString popup_item_tint(const Theme& theme)
{
    return color_tint(theme.primary, theme.name == QLatin1String("light") ? 0x18 : 0x25);
}

QString popup_combo_style(const Theme& theme, const PopupComboLook& look)
{
    const QString tint = popup_item_tint(theme);
    QString drop_down = QStringLiteral(
                            "subcontrol-origin: padding; subcontrol-position: center right; border: none; "
                            "width: %1px;")
                            .arg(look.drop_down_width);
    QString arrow;
    if (look.own_arrow_box) {
        drop_down += QStringLiteral(" padding-right: 4px;");
        arrow = QStringLiteral("QComboBox::down-arrow { width: 16px; height: 16px; margin-right: 6px; }");
    }
    return QStringLiteral(
               "QComboBox { background-color: %1; border: 1px solid %2; border-radius: 6px; padding: %3; "
               "padding-right: 32px; color: %4; font-size: %5px; }"
               "QComboBox:hover { border-color: %6; }"
               "QComboBox::drop-down { %7 }"
               "%8"
               "QComboBox QAbstractItemView { background-color: %9; color: %4; border: 1px solid %2; "
               "border-radius: 4px; padding: 4px; outline: none; selection-background-color: %10; }"
               "QComboBox QAbstractItemView::item { padding: 8px 12px; min-height: %11px; "
               "border-radius: 4px; }"
               "QComboBox QAbstractItemView::item:hover { background-color: %10; }"
               "QComboBox QAbstractItemView::item:selected { background-color: %10; }")
        .arg(theme.input_bg, theme.border, look.padding, theme.text_primary)
        .arg(look.font_px)
        .arg(theme.primary, drop_down, arrow, theme.bg_surface, tint)
        .arg(look.item_min_height);
}
