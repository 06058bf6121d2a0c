/*
 * Checks how the invoice template cards behave while their cloud pictures download on another
 * thread. A fake cloud holds back each download until the test releases it, so the state in
 * between can be examined for as long as needed. One test shows the page again and again during
 * the wait and counts the requests; the other destroys the page in the middle of a download.
 */
#include "template_library_desk.h"
#include "ui/theme.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>
#include <QtTest>

#include <atomic>
#include <thread>

namespace {

// A cloud that answers only once released: writes a PNG named after the cloud id and returns
// its path, or nothing for the id "fails".
class HeldThumbnails : public ThumbnailSource {
public:
    explicit HeldThumbnails(QString folder) : folder_(std::move(folder)) {}

    // Counts the call before it blocks, so a test can see that a download has begun while it is
    // still held. The wait sits in a loop because a wait condition may wake without `released_`
    // being set.
    QString download_thumbnail(const QString&, const QString& cloud_id) override
    {
        ++calls;
        QMutexLocker lock(&mutex_);
        while (!released_) opened_.wait(&mutex_);
        if (cloud_id == QLatin1String("fails")) return {};
        QImage image(120, 40, QImage::Format_RGB32);
        image.fill(Qt::darkMagenta);
        const QString path = QDir(folder_).filePath(QStringLiteral("tmpl_") + cloud_id + QStringLiteral(".png"));
        image.save(path);
        return path;
    }

    // The flag stays set, so downloads that start later pass straight through.
    void release()
    {
        QMutexLocker lock(&mutex_);
        released_ = true;
        opened_.wakeAll();
    }

    // Atomic because the downloading thread raises it while the test thread reads it without the
    // mutex.
    std::atomic<int> calls = 0;

private:
    QString folder_;
    QMutex mutex_;
    QWaitCondition opened_;
    bool released_ = false;
};

bool shows_picture(const QLabel* label) { return label && !label->pixmap().isNull() && label->text().isEmpty(); }

}  // namespace

class InvoiceTemplatesThumbnailsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void a_cloud_card_downloads_while_the_page_is_shown_again()
    {
        QTemporaryDir folder;
        HeldThumbnails cloud(folder.path());
        InvoiceTemplatesDesk desk({}, {}, &cloud);
        const qint64 id = desk.add(QStringLiteral("Cloud"), false, QStringLiteral("{}"), {},
                                   {{QStringLiteral("cloud_id"), QStringLiteral("c7")},
                                    {QStringLiteral("cloud_thumbnail_url"), QStringLiteral("https://cdn/c7.png")},
                                    {QStringLiteral("source"), QStringLiteral("cloud")}});
        const qint64 failing = desk.add(QStringLiteral("Failing"), false, QStringLiteral("{}"), {},
                                        {{QStringLiteral("cloud_id"), QStringLiteral("fails")},
                                         {QStringLiteral("cloud_thumbnail_url"), QStringLiteral("https://cdn/x.png")}});
        // Has a cloud id but no thumbnail address, so no download is expected for it and it reads
        // "No thumbnail" at once.
        desk.add(QStringLiteral("Local only"), false, QStringLiteral("{}"), {},
                 {{QStringLiteral("cloud_id"), QStringLiteral("c8")}});
        desk.open();
        QCOMPARE(desk.card_named(QStringLiteral("Cloud"))->thumbnail()->text(), QStringLiteral("Downloading..."));
        QCOMPARE(desk.card_named(QStringLiteral("Local only"))->thumbnail()->text(), QStringLiteral("No thumbnail"));

        for (int i = 0; i < 10; ++i) {
            desk.page->on_page_shown(*desk.ribbon.nav_bar);
            QCoreApplication::processEvents();
            // Carries out pending `deleteLater` calls, which `processEvents` alone can leave
            // waiting, so widgets dropped in one round are really gone before the next.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        QCOMPARE(desk.card_named(QStringLiteral("Cloud"))->thumbnail()->text(), QStringLiteral("Downloading..."));
        // One call each for Cloud and Failing: the ten further showings must not ask again for a
        // download that is still running.
        QCOMPARE(cloud.calls.load(), 2);
        QCOMPARE(desk.stored(id)->value(QStringLiteral("feature_img_path")).toString(), QString());

        cloud.release();
        // The card is looked up afresh on each try, so the check holds even if the page replaces
        // its cards meanwhile.
        QTRY_VERIFY(shows_picture(desk.card_named(QStringLiteral("Cloud"))->thumbnail()));
        QTRY_COMPARE(desk.card_named(QStringLiteral("Failing"))->thumbnail()->text(), QStringLiteral("No thumbnail"));
        const QString kept = QDir(folder.path()).filePath(QStringLiteral("tmpl_c7.png"));
        QCOMPARE(desk.stored(id)->value(QStringLiteral("feature_img_path")).toString(), kept);
        QCOMPARE(desk.stored(failing)->value(QStringLiteral("feature_img_path")).toString(), QString());

        // Shown again: the kept picture needs no download.
        desk.page->on_page_shown(*desk.ribbon.nav_bar);
        QVERIFY(shows_picture(desk.card_named(QStringLiteral("Cloud"))->thumbnail()));
        // Failing kept no path, so showing the page asks for it once more: 2 + 1 = 3. The short
        // wait after this would reveal a fourth call.
        QTRY_COMPARE(cloud.calls.load(), 3);
        QTest::qWait(50);
        QCOMPARE(cloud.calls.load(), 3);
    }

    // The page goes while its download still runs: it waits for the thread, and nothing reaches
    // the gone cards.
    void the_page_goes_during_a_download()
    {
        QTemporaryDir folder;
        // Declared before the desk, so the cloud outlives the page and the download that uses it.
        HeldThumbnails cloud(folder.path());
        InvoiceTemplatesDesk desk({}, {}, &cloud);
        desk.add(QStringLiteral("Cloud"), false, QStringLiteral("{}"), {},
                 {{QStringLiteral("cloud_id"), QStringLiteral("c9")},
                  {QStringLiteral("cloud_thumbnail_url"), QStringLiteral("https://cdn/c9.png")}});
        desk.open();
        // Waits until the download has really started; otherwise the page could go before there
        // was anything to wait for.
        QTRY_COMPARE(cloud.calls.load(), 1);
        // Destroying the page blocks the test thread until the download ends, so the release has
        // to come from another thread. The delay lets the destruction begin first.
        std::thread releaser([&cloud] {
            QThread::msleep(100);
            cloud.release();
        });
        desk.page.reset();
        releaser.join();
        // Delivers whatever the download left queued, so a result aimed at a destroyed card would
        // show up here.
        QCoreApplication::processEvents();
    }
};

QTEST_MAIN(InvoiceTemplatesThumbnailsTest)
#include "test_invoice_templates_thumbnails.moc"
