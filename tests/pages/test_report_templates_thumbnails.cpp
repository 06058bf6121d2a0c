/*
 * Checks how template cards get their pictures: from a local file, from a download that is then
 * kept on disk, or not at all. CloudDesk joins a local HTTP server, a thumbnail source with its
 * own folder and the page under test; the tests write cloud rows straight into the table, open the
 * page and watch three things: the card's label, the server's request count and the path stored in
 * the row. Rows have to be added before the page is opened or shown again, since a showing is what
 * builds the cards.
 */
#include "fakes/loopback_http_server.h"
#include "fakes/loopback_thumbnail_source.h"
#include "template_library_desk.h"
#include "ui/theme.h"

#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

namespace {

struct CloudDesk {
    CloudDesk() : source(folder.filePath(QStringLiteral("cloud_thumbnails"))), desk({}, {}, &source)
    {
        route_thumbnails(server);
    }

    // A template synced from the cloud: its cloud id and thumbnail address (either may be empty).
    qint64 add_cloud(const QString& name, const QString& cloud_id, const QString& path,
                     const QString& feature = QString())
    {
        // The row is first added like a local template, then turned into a cloud one by SQL. An
        // empty path is stored as an empty address instead of the server's base address, which
        // would look like something to download.
        const qint64 id = desk.add(name);
        desk.conn().execute(
            QStringLiteral("UPDATE report_templates SET cloud_id = ?, cloud_thumbnail_url = ?, feature_img_path = ?, "
                           "source = 'cloud' WHERE id = ?"),
            {cloud_id, path.isEmpty() ? QString() : server.base_url(path), feature, id});
        desk.conn().commit();
        return id;
    }

    QLabel* thumbnail_of(const QString& name) const
    {
        // The card is looked up by name on each call, because a new showing rebuilds the grid and
        // a label held from before would belong to a card that is gone.
        TemplateLibraryCard* card = desk.card_named(name);
        return card ? card->thumbnail() : nullptr;
    }

    // Counts the GET requests the server has received for this path so far, so a second download
    // shows up even when its result looks the same.
    int requests(const QByteArray& path) const { return int(server.requests_to("GET", path).size()); }

    QString feature_of(qint64 id) const
    {
        return desk.stored(id)->value(QStringLiteral("feature_img_path")).toString();
    }

    // The order of these members matters: the source is built from the folder's path and the desk
    // from the source's address. Destruction runs backwards, so the desk and its page go before
    // the source and server they use.
    QTemporaryDir folder;
    LoopbackHttpServer server;
    LoopbackThumbnailSource source;
    ReportTemplatesDesk desk;
};

// A picture alone is not enough: the text must be empty too, so a card that still reads
// "Downloading..." or "No thumbnail" does not pass. A null label counts as no picture.
bool shows_picture(const QLabel* label) { return label && !label->pixmap().isNull() && label->text().isEmpty(); }

}  // namespace

class ReportTemplatesThumbnailsTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    void cloud_cards_fetch_their_thumbnail_once_it_is_kept()
    {
        CloudDesk cloud;
        // This row already names a picture file, but the file does not exist. A stored path alone
        // must not keep the card from downloading.
        const qint64 ok = cloud.add_cloud(QStringLiteral("Fetched"), QStringLiteral("c1"), QStringLiteral("/ok.png"),
                                          cloud.folder.filePath(QStringLiteral("gone.png")));
        const qint64 missing =
            cloud.add_cloud(QStringLiteral("Missing"), QStringLiteral("c2"), QStringLiteral("/missing.png"));
        cloud.add_cloud(QStringLiteral("No id"), QString(), QStringLiteral("/ok.png"));
        cloud.add_cloud(QStringLiteral("No address"), QStringLiteral("c3"), QString());
        // Answers that take a moment, so that the cards are seen waiting for them even when the
        // page's first load keeps the event loop turning for a while.
        cloud.server.route("GET", "/ok.png",
                           LoopbackHttpServer::Reply{200, "image/png", {thumbnail_png()}, 2000, false});
        cloud.server.route("GET", "/missing.png",
                           LoopbackHttpServer::Reply{404, "text/plain", {"not here"}, 2000, false});
        cloud.desk.open();
        QCOMPARE(cloud.thumbnail_of(QStringLiteral("Fetched"))->text(), QStringLiteral("Downloading..."));
        QCOMPARE(cloud.thumbnail_of(QStringLiteral("Missing"))->text(), QStringLiteral("Downloading..."));
        QCOMPARE(cloud.thumbnail_of(QStringLiteral("No id"))->text(), QStringLiteral("No thumbnail"));
        QCOMPARE(cloud.thumbnail_of(QStringLiteral("No address"))->text(), QStringLiteral("No thumbnail"));

        QTRY_VERIFY_WITH_TIMEOUT(shows_picture(cloud.thumbnail_of(QStringLiteral("Fetched"))), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(cloud.thumbnail_of(QStringLiteral("Missing"))->text(), QStringLiteral("No thumbnail"),
                                  10000);
        // The kept file is named after the cloud id, so "c1" becomes tmpl_c1.png in the source's
        // folder.
        const QString kept = cloud.folder.filePath(QStringLiteral("cloud_thumbnails/tmpl_c1.png"));
        // Polled separately, as a picture on the card does not by itself prove that the row has
        // been written.
        QTRY_COMPARE(cloud.feature_of(ok), kept);
        QCOMPARE(cloud.feature_of(missing), QString());
        QCOMPARE(cloud.requests("/ok.png"), 1);
        QCOMPARE(cloud.requests("/missing.png"), 1);

        // Shown again: the kept picture needs no download; the one that failed is tried again.
        cloud.desk.page->on_page_shown(*cloud.desk.ribbon.nav_bar);
        QVERIFY(shows_picture(cloud.thumbnail_of(QStringLiteral("Fetched"))));
        QTRY_COMPARE_WITH_TIMEOUT(cloud.requests("/missing.png"), 2, 10000);
        QCOMPARE(cloud.requests("/ok.png"), 1);
        QVERIFY(toast_messages().isEmpty());
    }

    void a_local_picture_needs_no_download()
    {
        CloudDesk cloud;
        const QString local = cloud.folder.filePath(QStringLiteral("local.png"));
        QImage picture(100, 50, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(local));
        cloud.add_cloud(QStringLiteral("Local"), QStringLiteral("c9"), QStringLiteral("/ok.png"), local);
        cloud.desk.open();
        QVERIFY(shows_picture(cloud.thumbnail_of(QStringLiteral("Local"))));
        // Gives a download started by mistake time to reach the server; a count of 0 taken at once
        // would prove little.
        QTest::qWait(200);
        QCOMPARE(cloud.requests("/ok.png"), 0);
    }

    // The grid is rebuilt on every showing, also while a slow download runs: the rebuilt cards
    // wait for it, and the page can go before it ends.
    void showing_again_and_going_during_a_slow_download()
    {
        CloudDesk cloud;
        const qint64 slow = cloud.add_cloud(QStringLiteral("Slow"), QStringLiteral("s1"), QStringLiteral("/slow.png"));
        // Same cloud id and same address as the first row, so the two cards are expected to share
        // one download.
        const qint64 twin = cloud.add_cloud(QStringLiteral("Twin"), QStringLiteral("s1"), QStringLiteral("/slow.png"));
        cloud.desk.open();
        for (int i = 0; i < 5; ++i) {
            cloud.desk.page->on_page_shown(*cloud.desk.ribbon.nav_bar);
            // Lets the events of this showing run before the next, so the rebuilds really happen
            // one after another instead of piling up unhandled.
            QCoreApplication::processEvents();
        }
        QCOMPARE(cloud.thumbnail_of(QStringLiteral("Slow"))->text(), QStringLiteral("Downloading..."));
        QTRY_COMPARE_WITH_TIMEOUT(cloud.requests("/slow.png"), 1, 5000);

        // Destroys the page while the download is still under way; the desk, source and server
        // live on.
        cloud.desk.page.reset();
        QCoreApplication::processEvents();
        QCOMPARE(cloud.requests("/slow.png"), 1);
        // The page went before the result: nothing was kept for the next one.
        QCOMPARE(cloud.feature_of(slow), QString());
        QCOMPARE(cloud.feature_of(twin), QString());
    }

    void a_slow_download_reaches_the_cards_of_the_last_showing()
    {
        CloudDesk cloud;
        const qint64 slow = cloud.add_cloud(QStringLiteral("Slow"), QStringLiteral("s2"), QStringLiteral("/slow.png"));
        const qint64 twin = cloud.add_cloud(QStringLiteral("Twin"), QStringLiteral("s2"), QStringLiteral("/slow.png"));
        cloud.desk.open();
        cloud.desk.page->on_page_shown(*cloud.desk.ribbon.nav_bar);
        QTRY_VERIFY_WITH_TIMEOUT(shows_picture(cloud.thumbnail_of(QStringLiteral("Slow"))), 10000);
        // Checked without waiting: once the first card has its picture, the one result must
        // already have reached the other card as well.
        QVERIFY(shows_picture(cloud.thumbnail_of(QStringLiteral("Twin"))));
        QCOMPARE(cloud.requests("/slow.png"), 1);
        // Both rows must name the same file; the next line rules out that they agree merely by
        // both being empty.
        QCOMPARE(cloud.feature_of(slow), cloud.feature_of(twin));
        QVERIFY(cloud.feature_of(slow).endsWith(QStringLiteral("tmpl_s2.png")));
    }
};

QTEST_MAIN(ReportTemplatesThumbnailsTest)
#include "test_report_templates_thumbnails.moc"
