/*
 * Fills a scrolled grid one widget at a time, taking each new card's cell from the number of items
 * already in the layout, so a reload has to call clear() before it adds cards or the empty text.
 */
#include "pages/template_library/template_card_grid.h"


#include <QGridLayout>
#include <QLabel>

TemplateCardGrid::TemplateCardGrid(QWidget* parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setObjectName(QStringLiteral("TemplateCardGrid"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("TemplateGrid"));
    _grid_layout = new QGridLayout(container);
    _grid_layout->setContentsMargins(4, 4, 4, 4);
    _grid_layout->setSpacing(16);
    _grid_layout->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    setWidget(container);
}

void TemplateCardGrid::clear()
{
    while (QLayoutItem* item = _grid_layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Deletion waits for the event loop and the widget is still a child of the container,
            // so without this it would stay visible until then.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void TemplateCardGrid::add_card(QWidget* card)
{
    // With three columns the fifth card finds a count of 4 and goes to row 1, column 1.
    const int place = _grid_layout->count();
    _grid_layout->addWidget(card, place / kColumns, place % kColumns);
}

void TemplateCardGrid::show_empty(const QString& text)
{
    auto* empty = new QLabel(text);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(QFont(QStringLiteral("Segoe UI"), 13));
    empty->setObjectName(QStringLiteral("TemplateGridEmpty"));
    _grid_layout->addWidget(empty, 0, 0, 1, kColumns);
}
