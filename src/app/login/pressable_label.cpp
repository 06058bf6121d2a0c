#include "app/login/pressable_label.h"

#include <QMouseEvent>

PressableLabel::PressableLabel(const QString& rich_text, QWidget* parent) : QLabel(rich_text, parent)
{
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignCenter);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    setCursor(Qt::PointingHandCursor);
}

void PressableLabel::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    emit pressed();
}
