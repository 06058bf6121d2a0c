/*
 * Collects the local picture URLs a page's HTML names, then answers load requests against that
 * set. Both sides pass through the same normalised, fully encoded text, so they compare as equal
 * strings.
 */
#include "unwired/render/html_preview/preview_requests.h"

#include <QRegularExpression>

namespace {

// The attribute text as written by QString::toHtmlEscaped, read back.
QString unescaped(QString text)
{
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    // The ampersand comes last: replaced first, the text &amp;lt; would become &lt; and then <,
    // one step too far.
    return text.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

QString comparable(const QUrl& url) { return url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded); }

}  // namespace

PreviewRequests PreviewRequests::of_page(const QString& page_html)
{
    static const QRegularExpression named(QStringLiteral(R"re(src="([^"]*)"|url\('([^']*)'\))re"));
    PreviewRequests requests;
    for (auto it = named.globalMatch(page_html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Group 1 is a src value, group 2 a url() argument; an empty src leaves both empty, and
        // the resulting URL is no local file.
        const QString escaped = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
        const QUrl url(unescaped(escaped));
        if (url.isLocalFile()) requests.pictures_.insert(comparable(url));
    }
    return requests;
}

bool PreviewRequests::allows(const QUrl& url, bool main_frame, bool image) const
{
    if (main_frame) return url.scheme() == QLatin1String("data");
    return image && url.isLocalFile() && pictures_.contains(comparable(url));
}
