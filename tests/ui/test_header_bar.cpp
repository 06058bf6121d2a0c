/*
 * Presses on parts of the header bar and counts the signals, then reads single pixels from grabbed
 * images to check the avatar and the bar under both themes. The theme is shared by the process, so
 * cleanup puts light back after each test and data row.
 */
#include "support/shot_window.h"
#include "ui/theme.h"
#include "unwired/ui/header/circular_avatar.h"
#include "unwired/ui/header/header_bar.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Finds the first label with exactly this text, or null, so callers check the result before
// pressing on it.
QLabel* label_with(const HeaderBar& bar, const QString& text)
{
    for (QLabel* label : bar.findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

}  // namespace

class TestHeaderBar : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void presses_on_the_blocks_emit_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }

    void presses_on_the_blocks_emit()
    {
        QFETCH(int, button);
        HeaderBar bar;
        bar.resize(1000, 50);
        bar.show();
        QSignalSpy profile(&bar, &HeaderBar::profile_clicked);
        QSignalSpy contact(&bar, &HeaderBar::contact_clicked);
        QSignalSpy settings(&bar, &HeaderBar::settings_clicked);
        auto* avatar = bar.findChild<CircularAvatar*>();
        QVERIFY(avatar);
        // Only presses are sent, without releases, so the signals must come from the press itself
        // and from either button.
        QTest::mousePress(avatar, Qt::MouseButton(button));
        QTest::mousePress(avatar->parentWidget(), Qt::MouseButton(button));
        // One signal for the avatar and one for the block around it; a press on the avatar must
        // not count twice.
        QCOMPARE(profile.count(), 2);
        QLabel* notice = label_with(bar, "New Update v2.1.0");
        QVERIFY(notice);
        QTest::mousePress(notice, Qt::MouseButton(button));
        // A point on the bar itself: with a width of 1000 it is x 310, at half the height. Neither
        // this press nor the one on the notice may emit.
        QTest::mousePress(&bar, Qt::MouseButton(button), {}, QPoint(bar.width() / 4 + 60, 25));
        QCOMPARE(profile.count(), 2);
        QCOMPARE(contact.count(), 0);
        const auto labels = bar.findChildren<QLabel*>();
        // Relies on the phone icon being the last label found, so a label added after it in the
        // bar would break this lookup.
        QLabel* phone_icon = labels.last();
        QTest::mousePress(phone_icon->parentWidget(), Qt::MouseButton(button));
        QCOMPARE(contact.count(), 1);
        QCOMPARE(settings.count(), 0);
        QCOMPARE(bar.height(), 50);
    }

    void avatar_paints_the_figure_in_the_live_primary_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("theme");
        QTest::newRow("32 light") << 32 << "light";
        QTest::newRow("40 dark") << 40 << "dark";
    }

    void avatar_paints_the_figure_in_the_live_primary()
    {
        QFETCH(int, size);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        CircularAvatar avatar(size);
        QCOMPARE(avatar.size, size);
        QCOMPARE(avatar.width(), size);
        const QImage image = avatar.grab().toImage();
        // The probes are fixed offsets from the centre. For size 32 the centre is 16, so they read
        // y 14 for the head, 8 for its ring and 31 for the body at the lower edge.
        const int c = size / 2;
        const QColor primary(ThemeManager::current().primary);
        QCOMPARE(image.pixelColor(c, c - 2).rgb(), primary.rgb());               // inside the head
        QCOMPARE(image.pixelColor(c, c - 8).rgb(), QColor(Qt::white).rgb());     // the head's ring
        QCOMPARE(image.pixelColor(c, size - 1).rgb(), QColor(Qt::white).rgb());  // the cut-off body
        QVERIFY(image.pixelColor(0, 0).rgb() != primary.rgb());                  // outside the disc
        // A later switch reaches the disc at the next paint.
        ThemeManager::set_theme(theme == "light" ? "dark" : "light");
        const QImage repainted = avatar.grab().toImage();
        // The same avatar object is grabbed again, so a colour stored when it was built would fail
        // here.
        QCOMPARE(repainted.pixelColor(c, c - 2).rgb(), QColor(ThemeManager::current().primary).rgb());
    }

    // The bar and its blocks take their shades from the application sheet, so a theme switch
    // after they are built reaches them.
    void bar_follows_a_theme_switch()
    {
        use_theme(QStringLiteral("light"));
        HeaderBar bar;
        bar.resize(1000, 50);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        auto* notice = bar.findChild<QFrame*>(QStringLiteral("HeaderNotice"));
        QVERIFY(notice);
        // Dark comes first because the bar was built in light, which makes both steps real
        // switches.
        for (const char* theme : {"dark", "light"}) {
            use_theme(QString::fromLatin1(theme));
            const Theme& t = ThemeManager::current();
            // Retried, since the new sheet may reach the bar only after some events have run.
            QTRY_COMPARE(bar.grab().toImage().pixelColor(2, 2), QColor::fromString(t.bg_sidebar));
            // Reads near the middle of the top edge, away from the notice's text and corners.
            QCOMPARE(notice->grab().toImage().pixelColor(notice->width() / 2, 1), QColor::fromString(t.accent_1));
        }
    }
};

QTEST_MAIN(TestHeaderBar)
#include "test_header_bar.moc"
