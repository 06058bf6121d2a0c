/*
 * Lines up buttons in a row without margins inside a 0 x 0 px frame, which becomes their parent.
 */
#include "ui/ribbon/ribbon_group.h"

#include <QHBoxLayout>

RibbonGroup::RibbonGroup(const QString&, QWidget* parent) : QFrame(parent), btn_layout(new QHBoxLayout(this))
{
    btn_layout->setContentsMargins(0, 0, 0, 0);
    setFixedSize(0, 0);
}

void RibbonGroup::add_button(QWidget* button) { btn_layout->addWidget(button); }
