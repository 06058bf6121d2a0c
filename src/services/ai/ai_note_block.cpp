/*
 * Finds the paragraph that holds the note's anchor in the editor's HTML and replaces or cuts it
 * whole. Both operations use the one search, so the anchor that ai_note_paragraph writes must stay
 * in a form the search accepts.
 */
#include "services/ai/ai_note_block.h"

#include <QRegularExpression>

namespace {

// Offsets into the HTML, `end` being one past the last character; a negative start means there is
// no note.
struct Span {
    qsizetype start = -1;
    qsizetype end = -1;
};

// The paragraph element that holds the anchor. The editor writes text with "<" escaped, so
// tags found here are the document's own.
Span note_paragraph(const QString& html)
{
    static const QRegularExpression anchor(
        QStringLiteral("<a\\s+name\\s*=\\s*[\"']%1[\"']\\s*>").arg(QRegularExpression::escape(kAiNoteAnchor)));
    // The blank or bracket required after the p keeps a pre tag from passing for a paragraph.
    static const QRegularExpression paragraph_start(QStringLiteral("<p[\\s>]"));
    const QRegularExpressionMatch found = anchor.match(html);
    if (!found.hasMatch()) return {};
    const qsizetype start = html.lastIndexOf(paragraph_start, found.capturedStart());
    const qsizetype close = html.indexOf(QStringLiteral("</p>"), found.capturedEnd());
    if (start < 0 || close < 0) return {};
    // The closing tag is 4 characters long: found at 50, it makes the span end at 54.
    return {start, close + 4};
}

}  // namespace

QString ai_note_paragraph(const QString& content_html)
{
    return QStringLiteral("<p><a name=\"%1\"></a>%2</p>").arg(kAiNoteAnchor, content_html);
}

QString replace_ai_note(const QString& html, const QString& paragraph_html)
{
    const Span span = note_paragraph(html);
    if (span.start >= 0) return QString(html).replace(span.start, span.end - span.start, paragraph_html);
    const qsizetype body_end = html.lastIndexOf(QStringLiteral("</body>"));
    // A fragment without a body tag simply gets the note at its end.
    if (body_end < 0) return html + paragraph_html;
    return QString(html).insert(body_end, paragraph_html);
}

QString remove_ai_note(const QString& html)
{
    const Span span = note_paragraph(html);
    if (span.start < 0) return html;
    return QString(html).remove(span.start, span.end - span.start);
}
