/*
 * Follows the splash window from construction through its status texts to its delayed end, and
 * checks what it shows when the artwork is missing. The tests read the window's own label and
 * movie members directly. The assets directory comes from the environment, so one test points it
 * at an empty directory while the window is built.
 */
#include "ui/splash_screen.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

class SplashScreenTest : public QObject {
    Q_OBJECT

private slots:
    void the_splash_is_a_frameless_card_above_everything()
    {
        auto* splash = new CorvunSplashScreen();
        QCOMPARE(splash->size(), QSize(360, 360));
        const Qt::WindowFlags flags = splash->windowFlags();
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
        QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(flags.testFlag(Qt::Tool));
        QCOMPARE(splash->_status_lbl->text(), QStringLiteral("Starting up..."));
        QVERIFY(splash->_movie);
        QCOMPARE(splash->_movie->state(), QMovie::Running);
        QVERIFY(splash->findChild<QLabel*>() != nullptr);
        delete splash;
    }

    void status_texts_are_shown_as_given_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("a step") << "Loading core modules...";
        QTest::newRow("empty") << "";
    }
    void status_texts_are_shown_as_given()
    {
        QFETCH(QString, text);
        CorvunSplashScreen splash;
        splash.show();
        splash.set_status(text);
        QCOMPARE(splash._status_lbl->text(), text);
    }

    void finish_stops_the_animation_and_closes_150_ms_later()
    {
        // QPointer turns null when its object is deleted, so the wait below proves that the splash
        // is destroyed, not merely hidden.
        QPointer<CorvunSplashScreen> splash = new CorvunSplashScreen();
        splash->show();
        splash->finish();
        QCOMPARE(splash->_movie->state(), QMovie::NotRunning);
        // The window has to outlast the call itself, because closing is left to a timer.
        QVERIFY(splash->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 2000);
    }

    void missing_artwork_gives_the_text_fallback()
    {
        QTemporaryDir empty_assets;
        const QByteArray saved = qgetenv("CORVUN_ASSETS_DIR");
        qputenv("CORVUN_ASSETS_DIR", empty_assets.path().toLocal8Bit());
        CorvunSplashScreen splash;
        // Put back right after construction, so that only this splash goes without its artwork.
        qputenv("CORVUN_ASSETS_DIR", saved);
        QVERIFY(!splash._movie);
        QCOMPARE(splash._gif_label->text(), QStringLiteral("Loading..."));
        // Style sheet colours reach the palette when a widget is polished. This splash is never
        // shown, so the polish is forced before the colour is read.
        splash._gif_label->ensurePolished();
        QCOMPARE(splash._gif_label->palette().color(QPalette::WindowText), QColor(QStringLiteral("#3B82F6")));
        // Only the name is left in the name row: no logo label carries a picture.
        for (QLabel* label : splash.findChildren<QLabel*>()) QVERIFY(label->pixmap().isNull());
        splash.finish();
    }

    void the_splash_is_captured_for_review()
    {
        CorvunSplashScreen splash;
        splash.set_status(QStringLiteral("Loading core modules..."));
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QTest::qWait(100);
        // save() does not create directories. The path is relative to the working directory, and
        // mkpath also succeeds if it already exists.
        QDir().mkpath(QStringLiteral("screenshots"));
        QVERIFY(splash.grab().save(QStringLiteral("screenshots/splash.png")));
    }
};

QTEST_MAIN(SplashScreenTest)
#include "test_splash_screen.moc"
