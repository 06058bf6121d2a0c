#include "ui/text_tool_focus.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <QWidget>

void keep_typing_in_text(QWidget* toolbar, QSpinBox* size_box, QWidget* text)
{
    for (QAbstractButton* button : toolbar->findChildren<QAbstractButton*>()) button->setFocusPolicy(Qt::NoFocus);
    // Only a finished size: the focus would leave the box after the first digit typed.
    size_box->setKeyboardTracking(false);
    QObject::connect(size_box, &QSpinBox::valueChanged, text, [text] { text->setFocus(Qt::OtherFocusReason); });
}
