/*
 * Cleans the pieces of a model's answer and turns the whole into simple HTML by replacements whose
 * order matters.
 */
#include "services/ai/ai_note_format.h"

#include <QRegularExpression>

QString clean_ai_piece(const QString& piece)
{
    QString cleaned = piece;
    cleaned.replace(QChar(0x00A0), QLatin1Char(' '));
    cleaned.replace(QChar(0x202F), QLatin1Char(' '));
    cleaned.remove(QChar(0x200B));
    return cleaned;
}

QString format_ai_note(const QString& answer)
{
    qsizetype start = 0;
    while (start < answer.size() && answer.at(start).isSpace()) ++start;
    // Escaping comes before any tag is added, or it would escape those too. toHtmlEscaped leaves
    // the single quote alone, so that is replaced separately.
    QString html = answer.mid(start).toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#x27;"));
    // Done before the markers are matched, because a dot does not match a newline: this way a bold
    // passage may run over several lines.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    static const QRegularExpression bold(QStringLiteral("\\*\\*(.*?)\\*\\*"));
    static const QRegularExpression italic(QStringLiteral("\\*(.*?)\\*"));
    static const QRegularExpression underline(QStringLiteral("__(.*?)__"));
    // Bold must precede italic, whose pattern would take each double star as an empty pair.
    html.replace(bold, QStringLiteral("<b>\\1</b>"));
    html.replace(italic, QStringLiteral("<i>\\1</i>"));
    html.replace(underline, QStringLiteral("<u>\\1</u>"));
    return html;
}
