#pragma once

#include <QPoint>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>

// The middle of a spin box's up arrow, as its style (the application sheet's, where one is set)
// draws it: where a person clicks to step the value up.
inline QPoint up_arrow_centre(const QSpinBox* box)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = box->hasFrame();
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box).center();
}
