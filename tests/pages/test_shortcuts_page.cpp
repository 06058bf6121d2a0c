#include "pages/shortcuts/shortcuts_page.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

QList<QFrame*> cards(const ShortcutsPage& page)
{
    QList<QFrame*> found;
    for (QFrame* frame : page.findChildren<QFrame*>()) {
        if (frame->objectName().startsWith("SC_")) found << frame;
    }
    return found;
}

QStringList texts(const QFrame* card)
{
    QStringList found;
    for (const QLabel* label : card->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) found << label->text();
    }
    return found;
}

}  // namespace

class TestShortcutsPage : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void seven_cards_in_table_order()
    {
        ShortcutsPage page;
        QCOMPARE(page.objectName(), QStringLiteral("ShortcutsPage"));
        const QList<QFrame*> found = cards(page);
        QStringList names;
        for (QFrame* card : found) names << card->objectName();
        QCOMPARE(names, (QStringList{"SC_clinics", "SC_doctors", "SC_patients", "SC_samples", "SC_reports",
                                     "SC_moneybag", "SC_receipt"}));
        QCOMPARE(texts(found.first()), (QStringList{"Hospitals", "Opens Add Hospital form", "Ctrl + H"}));
        QCOMPARE(texts(found.last()), (QStringList{"Receipts / Billing", "Opens Create Receipt form", "Ctrl + B"}));
        for (QFrame* card : found) {
            QCOMPARE(card->height(), 82);
            QVERIFY(!card->findChildren<QLabel*>().first()->pixmap().isNull());
        }
        const auto labels = page.findChildren<QLabel*>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Keyboard Shortcuts"; }));
    }

    void first_card_colours_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("tint");
        QTest::addColumn<QString>("badge_bg");
        QTest::addColumn<QString>("badge_border");
        QTest::addColumn<int>("shadow_alpha");
        QTest::newRow("light") << "light"
                               << "#20C997"
                               << "rgba(32, 201, 151, 0.12)"
                               << "#F0F4F8"
                               << "#CBD5E1" << 20;
        QTest::newRow("dark") << "dark"
                              << "#34D399"
                              << "rgba(52, 211, 153, 0.12)"
                              << "#0F172A"
                              << "#555" << 45;
    }

    void first_card_colours()
    {
        QFETCH(QString, theme);
        QFETCH(QString, accent);
        QFETCH(QString, tint);
        QFETCH(QString, badge_bg);
        QFETCH(QString, badge_border);
        QFETCH(int, shadow_alpha);
        ThemeManager::set_theme(theme);
        ShortcutsPage page;
        QFrame* card = cards(page).first();
        QVERIFY(card->styleSheet().contains("border-left: 4px solid " + accent));
        QVERIFY(card->styleSheet().contains("QFrame#SC_clinics:hover { border: 1px solid " + accent));
        const auto labels = card->findChildren<QLabel*>();
        QVERIFY(labels.first()->styleSheet().contains(tint));
        QLabel* badge = labels.last();
        QVERIFY(badge->styleSheet().contains("background: " + badge_bg));
        QVERIFY(badge->styleSheet().contains("color: " + accent));
        QVERIFY(badge->styleSheet().contains("1px solid " + badge_border + ";"));
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->color().alpha(), shadow_alpha);
        QCOMPARE(shadow->offset(), QPointF(0, 2));
    }

    void shared_colours_keep_cards_apart()
    {
        ShortcutsPage page;
        const QList<QFrame*> found = cards(page);
        QFrame* patients = found.at(2);
        QFrame* receipts = found.at(6);
        QVERIFY(patients->styleSheet().contains("#16A34A") && receipts->styleSheet().contains("#16A34A"));
        QVERIFY(patients->styleSheet().contains("QFrame#SC_patients:hover"));
        QVERIFY(!patients->styleSheet().contains("SC_receipt"));
    }

    void a_short_window_scrolls()
    {
        ShortcutsPage page;
        page.resize(900, 300);
        page.show();
        auto* scroll = page.findChild<QScrollArea*>();
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(TestShortcutsPage)
#include "test_shortcuts_page.moc"
