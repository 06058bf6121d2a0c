/*
 * Tests ThumbnailDownloads against a local HTTP server, from the request to the picture or text on
 * the label. init() gives each case a new server and a source that writes into a temporary folder.
 * A case calls fetch() with an address, a cloud id and a label, then lets the event loop run until
 * `downloaded` arrives with the id and the written path. Request counts kept by the server show
 * when downloads were shared or repeated.
 */
#include "fakes/loopback_http_server.h"
#include "fakes/loopback_thumbnail_source.h"
#include "ui/template_components/thumbnail_downloads.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

using template_components::ThumbnailDownloads;

namespace {

// A source that fails as a careless one might: by throwing.
class ThrowingSource : public ThumbnailSource {
public:
    QString download_thumbnail(const QString&, const QString&) override { throw std::runtime_error("disk full"); }
};

// QLabel holds either text or a pixmap, so a finished label has a picture and no leftover
// "Downloading..." text.
bool shows_picture(const QLabel& label) { return !label.pixmap().isNull() && label.text().isEmpty(); }

}  // namespace

class ThumbnailDownloadsTest : public QObject {
    Q_OBJECT

private slots:
    // A new server per case also restarts the request counts that the tests compare with exact
    // numbers.
    void init()
    {
        server = std::make_unique<LoopbackHttpServer>();
        route_thumbnails(*server);
        source = std::make_unique<LoopbackThumbnailSource>(folder.filePath(QStringLiteral("thumbs")));
    }

    void cleanup()
    {
        source.reset();
        server.reset();
    }

    void a_label_shows_what_the_download_brings_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::newRow("png") << "/ok.png" << true;
        QTest::newRow("404") << "/missing.png" << false;
        QTest::newRow("slow png") << "/slow.png" << true;
    }

    void a_label_shows_what_the_download_brings()
    {
        QFETCH(QString, path);
        QFETCH(bool, picture);
        ThumbnailDownloads downloads(*source);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::downloaded);
        QLabel label(QStringLiteral("No thumbnail"));
        downloads.fetch(server->base_url(path), QStringLiteral("c7"), &label);
        // Checked before the event loop runs: fetch() must set the text and mark the id as running
        // before it returns.
        QCOMPARE(label.text(), QStringLiteral("Downloading..."));
        QVERIFY(downloads.is_downloading(QStringLiteral("c7")));

        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().at(0).toString(), QStringLiteral("c7"));
        const QString written = finished.first().at(1).toString();
        QCOMPARE(shows_picture(label), picture);
        if (picture) {
            QCOMPARE(written, QDir(folder.filePath(QStringLiteral("thumbs"))).filePath(QStringLiteral("tmpl_c7.png")));
            QCOMPARE(label.pixmap().size(), QSize(204, 68));
        } else {
            // Failure uses the same signal as success, with an empty path in place of the file
            // name.
            QCOMPARE(written, QString());
            QCOMPARE(label.text(), QStringLiteral("No thumbnail"));
        }
        QVERIFY(!downloads.is_downloading(QStringLiteral("c7")));
    }

    // Cards rebuilt while a download runs ask again for the same cloud id: they wait for the one
    // running, and a label gone meanwhile is left alone.
    void one_request_per_cloud_id_and_gone_labels_are_skipped()
    {
        ThumbnailDownloads downloads(*source);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::downloaded);
        auto first = std::make_unique<QLabel>();
        QLabel second;
        QLabel other;
        downloads.fetch(server->base_url(QStringLiteral("/slow.png")), QStringLiteral("c1"), first.get());
        // Same id as the request above, so it joins that download. Three fetches therefore end in
        // two signals, one for c1 and one for c2, and /slow.png is requested once.
        downloads.fetch(server->base_url(QStringLiteral("/slow.png")), QStringLiteral("c1"), &second);
        downloads.fetch(server->base_url(QStringLiteral("/ok.png")), QStringLiteral("c2"), &other);
        // Destroys a label that is still waiting; the shared download must go on to serve
        // `second`.
        first.reset();

        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
        QVERIFY(shows_picture(second));
        QVERIFY(shows_picture(other));
        QCOMPARE(server->requests_to("GET", "/slow.png").size(), 1);
        QCOMPARE(server->requests_to("GET", "/ok.png").size(), 1);

        // Finished downloads are not remembered: a later request fetches again.
        QLabel later;
        downloads.fetch(server->base_url(QStringLiteral("/ok.png")), QStringLiteral("c2"), &later);
        QTRY_VERIFY_WITH_TIMEOUT(shows_picture(later), 10000);
        QCOMPARE(server->requests_to("GET", "/ok.png").size(), 2);
    }

    void going_during_a_slow_download_waits_for_it_and_touches_no_label()
    {
        QLabel label;
        {
            ThumbnailDownloads downloads(*source);
            downloads.fetch(server->base_url(QStringLiteral("/slow.png")), QStringLiteral("c3"), &label);
            // Waits until the server has seen the request, so the block ends with a download
            // really under way and not merely queued.
            QTRY_COMPARE_WITH_TIMEOUT(server->requests_to("GET", "/slow.png").size(), 1, 5000);
        }
        // Delivers whatever was queued for this thread; a late result that still reached the label
        // would change its text here.
        QCoreApplication::processEvents();
        QCOMPARE(label.text(), QStringLiteral("Downloading..."));
        // The file shows that the destructor waited for the download to complete instead of
        // dropping it.
        QVERIFY(QFileInfo::exists(folder.filePath(QStringLiteral("thumbs/tmpl_c3.png"))));
    }

    void a_throwing_source_ends_as_no_thumbnail()
    {
        ThrowingSource throwing;
        ThumbnailDownloads downloads(throwing);
        QSignalSpy finished(&downloads, &ThumbnailDownloads::downloaded);
        QLabel label;
        // The address is never contacted, since ThrowingSource throws without looking at its
        // arguments. The exception has to end as an ordinary failure with an empty path.
        downloads.fetch(QStringLiteral("http://127.0.0.1:9/x.png"), QStringLiteral("c4"), &label);
        QVERIFY(finished.wait(5000));
        QCOMPARE(finished.first().at(1).toString(), QString());
        QCOMPARE(label.text(), QStringLiteral("No thumbnail"));
    }

private:
    // One folder for the whole run, so files stay between cases; tests that look at a file use
    // their own cloud id.
    QTemporaryDir folder;
    std::unique_ptr<LoopbackHttpServer> server;
    std::unique_ptr<LoopbackThumbnailSource> source;
};

QTEST_MAIN(ThumbnailDownloadsTest)
#include "test_thumbnail_downloads.moc"
