#include "ui/widgets/color_tint.h"

#include <QColor>

QString color_tint(const QString& hex_color, int alpha)
{
    const QColor color = QColor::fromString(hex_color);
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(alpha / 255.0, 'f', 4));
}

QString adjust_color(const QString& hex_color, double)
{
    return hex_color;
}
