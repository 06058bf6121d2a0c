/*
 * Lines up groups in a row without margins inside a 0 x 0 px widget, which becomes their parent
 * and so deletes them.
 */
#include "ui/ribbon/ribbon_panel.h"

#include "ui/ribbon/ribbon_group.h"

#include <QHBoxLayout>

RibbonPanel::RibbonPanel(QWidget* parent) : QWidget(parent), _layout(new QHBoxLayout(this))
{
    _layout->setContentsMargins(0, 0, 0, 0);
    setFixedSize(0, 0);
}

void RibbonPanel::add_group(RibbonGroup* group) { _layout->addWidget(group); }

void RibbonPanel::finalise() {}
