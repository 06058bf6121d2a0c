#include "pages/receipts/receipt_form_look.h"

#include "ui/theme.h"
#include "ui/widgets/color_tint.h"

#include <QFrame>
#include <QLabel>

QString receipt_highlight_color()
{
    return color_tint(current_theme.primary, current_theme.name == QLatin1String("light") ? 0x18 : 0x25);
}

QString receipt_combo_style()
{
    const Theme& theme = current_theme;
    const QString highlight = receipt_highlight_color();
    const QString s = QStringLiteral("            ");
    const QString d = QStringLiteral("                ");
    const QString end = QStringLiteral("\n");
    return end + s + QStringLiteral("QComboBox {") + end + d + QStringLiteral("background-color: ") + theme.input_bg
           + QStringLiteral(";") + end + d + QStringLiteral("border: 1px solid ") + theme.border + QStringLiteral(";")
           + end + d + QStringLiteral("border-radius: 7px;") + end + d + QStringLiteral("padding: 8px 12px;") + end + d
           + QStringLiteral("padding-right: 32px;") + end + d + QStringLiteral("color: ") + theme.text_primary
           + QStringLiteral(";") + end + d + QStringLiteral("font-size: 13px;") + end + d
           + QStringLiteral("max-height: 38px;") + end + s + QStringLiteral("}") + end + s
           + QStringLiteral("QComboBox:hover { border-color: ") + theme.primary + QStringLiteral("; }") + end + s
           + QStringLiteral("QComboBox:focus { border-color: ") + theme.primary + QStringLiteral("; }") + end + s
           + QStringLiteral("QComboBox::drop-down {") + end + d
           + QStringLiteral("subcontrol-origin: padding; subcontrol-position: center right;") + end + d
           + QStringLiteral("border: none; width: 28px; padding-right: 4px;") + end + s + QStringLiteral("}") + end + s
           + QStringLiteral("QComboBox::down-arrow { width: 14px; height: 14px; margin-right: 4px; }") + end + s
           + QStringLiteral("QComboBox QAbstractItemView {") + end + d + QStringLiteral("background-color: ")
           + theme.bg_surface + QStringLiteral("; border: 1px solid ") + theme.border + QStringLiteral(";") + end + d
           + QStringLiteral("border-radius: 6px; padding: 4px;") + end + d + QStringLiteral("color: ")
           + theme.text_primary + QStringLiteral("; font-size: 13px;") + end + d
           + QStringLiteral("selection-background-color: ") + highlight + QStringLiteral("; outline: none;") + end + s
           + QStringLiteral("}") + end + s + QStringLiteral("QComboBox QAbstractItemView::item {") + end + d
           + QStringLiteral("padding: 7px 12px; min-height: 32px; border-radius: 4px;") + end + s + QStringLiteral("}")
           + end + s + QStringLiteral("QComboBox QAbstractItemView::item:hover { background-color: ") + highlight
           + QStringLiteral("; }") + end + s
           + QStringLiteral("QComboBox QAbstractItemView::item:selected { background-color: ") + highlight
           + QStringLiteral("; }") + end + QStringLiteral("        ");
}

QString receipt_label_style(const QString& color, int size_px, int weight)
{
    return QStringLiteral("color: %1; font-size: %2px; font-weight: %3; background: transparent; border: none;")
        .arg(color, QString::number(size_px), QString::number(weight));
}

QLabel* receipt_section_heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(receipt_label_style(current_theme.text_primary, 15, 700));
    return label;
}

QFrame* receipt_divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(current_theme.border));
    return line;
}
