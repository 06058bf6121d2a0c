// Which requests of a built page mock-up are let through: its own data: page and the pictures it
// names by file URL, however written; nothing on the network and no other file.
#include "unwired/render/html_preview/preview_requests.h"

#include <QtTest>

class PreviewRequestsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this slot before requests() and runs requests() once for each row, so a new
    // case needs only a row here that fills all five columns in this order.
    void requests_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("main_frame");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("allowed");
        // One page serves all rows but the last. It spells its pictures differently on purpose: an
        // encoded blank, a quoted CSS url(), an &amp; in a query, a relative path and a network
        // address.
        const QString page = QStringLiteral(
            "<img src=\"file:///data/uploads/header/logo%20one.png\">"
            "<div style=\"background:url('file:///data/uploads/bg.png') center\">"
            "<img src=\"file:///data/a.png?x=1&amp;y=2\"><img src=\"relative.png\">"
            "<img src=\"http://127.0.0.1:9/x.png\">");
        QTest::newRow("the page itself") << page << "data:text/html;charset=UTF-8,%3Cp%3E" << true << false << true;
        QTest::newRow("a page from the network instead") << page << "http://127.0.0.1:9/" << true << false << false;
        QTest::newRow("a file page instead") << page << "file:///etc/hostname" << true << false << false;
        QTest::newRow("a named picture") << page << "file:///data/uploads/header/logo%20one.png" << false << true
                                         << true;
        // QUrl parses tolerantly and encodes the blank as %20, so this request equals the one in
        // the row above.
        QTest::newRow("a named picture, blank unencoded")
            << page << "file:///data/uploads/header/logo one.png" << false << true << true;
        QTest::newRow("a background picture") << page << "file:///data/uploads/bg.png" << false << true << true;
        // The page holds x=1&amp;y=2 while the request holds x=1&y=2, so they match only once the
        // entity is decoded.
        QTest::newRow("a picture with an escaped query")
            << page << "file:///data/a.png?x=1&y=2" << false << true << true;
        QTest::newRow("a named file fetched as something else")
            << page << "file:///data/uploads/bg.png" << false << false << false;
        // The three steps up from /data/uploads/header/ reach the root and give /etc/passwd.
        // Sharing the start of a named path must not be enough.
        QTest::newRow("a path climbing out of a named one")
            << page << "file:///data/uploads/header/../../../etc/passwd" << false << true << false;
        QTest::newRow("a relative picture as resolved") << page << "file:///relative.png" << false << true << false;
        QTest::newRow("a picture on the network, though named")
            << page << "http://127.0.0.1:9/x.png" << false << true << false;
        QTest::newRow("a file no page names") << page << "file:///etc/shadow" << false << true << false;
        // The same request is let through for the full page above, so the permission comes from
        // the page's HTML alone.
        QTest::newRow("nothing named") << QString() << "file:///data/uploads/bg.png" << false << true << false;
    }
    void requests()
    {
        QFETCH(QString, html);
        QFETCH(QString, url);
        QFETCH(bool, main_frame);
        QFETCH(bool, image);
        QFETCH(bool, allowed);
        QCOMPARE(PreviewRequests::of_page(html).allows(QUrl(url), main_frame, image), allowed);
    }
};

QTEST_GUILESS_MAIN(PreviewRequestsTest)
#include "test_preview_requests.moc"
