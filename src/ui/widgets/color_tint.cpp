/*
 * Converts between colour values and the text style sheets use, so that a tint written by
 * color_tint can be read back by style_sheet_color.
 */
#include "ui/widgets/color_tint.h"

#include <QColor>
#include <QRegularExpression>

QString color_tint(const QString& hex_color, int alpha)
{
    const QColor color = QColor::fromString(hex_color);
    // Alpha 0x15 becomes 21 / 255 = 0.0824; four decimals are enough to tell all 256 steps apart.
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(QString::number(alpha / 255.0, 'f', 4));
}

QColor style_sheet_color(const QString& text)
{
    static const QRegularExpression rgba(
        QStringLiteral("^rgba\\(\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*(\\d+)\\s*,\\s*([0-9.]+)\\s*\\)$"));
    const QRegularExpressionMatch match = rgba.match(text.trimmed());
    // Text that is not rgba() falls through to Qt's own parser for hex and names.
    if (!match.hasMatch()) return QColor::fromString(text.trimmed());
    QColor color(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    color.setAlphaF(static_cast<float>(match.captured(4).toDouble()));
    return color;
}

QString adjust_color(const QString& hex_color, double) { return hex_color; }
