#include "unwired/render/hex_colour.h"

#include <QRegularExpression>

bool is_hex_colour(const QString& text)
{
    // Anchored as a whole: a plain "$" would also let a trailing newline through.
    static const QRegularExpression form(
        QRegularExpression::anchoredPattern(QStringLiteral("#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})")));
    return form.match(text).hasMatch();
}
