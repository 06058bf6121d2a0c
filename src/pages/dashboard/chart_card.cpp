/*
 * Lays out a framed card as one column: a header row with icon and title, then the chart widget.
 * The constructor installs the column and set_legend() relies on its order.
 */
#include "pages/dashboard/chart_card.h"

#include "ui/icon_loader.h"
#include "ui/theme.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ChartCard::ChartCard(const QString& title_text, const QString& icon_name, QWidget* canvas, QWidget* parent)
    : QFrame(parent), title_(title_text)
{
    const Theme& theme = current_theme;
    setObjectName(QStringLiteral("ChartCard"));
    setMinimumHeight(380);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 10);
    layout->setSpacing(6);

    auto* header = new QHBoxLayout();
    header->setSpacing(8);
    auto* icon = new QLabel();
    icon->setPixmap(load_svg_icon(icon_name, theme.primary, 18).pixmap(18, 18));
    icon->setFixedSize(18, 18);
    header->addWidget(icon);
    auto* title = new QLabel(title_text);
    QFont title_font(QStringLiteral("Segoe UI"), 12);
    title_font.setWeight(QFont::DemiBold);
    title->setFont(title_font);
    title->setObjectName(QStringLiteral("ChartCardTitle"));
    header->addWidget(title);
    header->addStretch();

    layout->addLayout(header);
    // The stretch gives the canvas the height the header leaves. Adding it here also makes the
    // card its parent and owner.
    layout->addWidget(canvas, 1);
}

void ChartCard::set_legend(QWidget* legend)
{
    // The cast holds because the constructor installs a QVBoxLayout, so changing the layout's type
    // means changing this too.
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Index 0 is the header, so the canvas moves from 1 to 2.
    column->insertWidget(1, legend);
}
