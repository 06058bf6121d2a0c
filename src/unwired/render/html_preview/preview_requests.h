#pragma once

#include <QSet>
#include <QString>
#include <QUrl>

// What a built page mock-up may load: the page itself and the pictures it names by file URL
// (an <img> source or a CSS url()). Nothing else, so no header or footer fragment reaches the
// network or any other file.
class PreviewRequests {
public:
    // The pictures named in `page_html`.
    static PreviewRequests of_page(const QString& page_html);

    // `main_frame` is the page's own navigation, which is its data: URL; `image` a picture
    // request of the page.
    bool allows(const QUrl& url, bool main_frame, bool image) const;

private:
    QSet<QString> pictures_;
};
