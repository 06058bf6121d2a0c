/*
 * Checks the shortcuts page through its widget tree and through the pixels it paints. The pixel
 * tests show a page, grab a card into an image and compare chosen pixels with the expected
 * colours, at rest and with the card marked as under the pointer. The theme is shared by all tests
 * and must be set before a page is built, so light is put in place before the first test and again
 * after each one.
 */
#include "pages/shortcuts/shortcuts_page.h"
#include "support/shot_window.h"
#include "ui/theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

namespace {

// QLabel and QScrollArea derive from QFrame, so the search returns them too; the name prefix
// leaves just the cards. They come in object-tree order, on which the tests that pick a card by
// index depend.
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
        // An icon label holds a pixmap and no text, so a card's list starts with its title.
        if (!label->text().isEmpty()) found << label->text();
    }
    return found;
}

// `widget` as drawn, under the pointer when `hovered`.
QImage drawn(QWidget* widget, bool hovered = false)
{
    // Qt's hover state follows this attribute, so setting it by hand stands in for a real pointer.
    // It is cleared after the grab, or the next drawing would still look hovered. Callers use
    // widget positions as image positions, which agree at a device pixel ratio of 1.
    widget->setAttribute(Qt::WA_UnderMouse, hovered);
    widget->update();
    const QImage image = widget->grab().toImage();
    widget->setAttribute(Qt::WA_UnderMouse, false);
    return image;
}

// Sum of the three channel differences, from 0 to 765, with alpha ignored: #16A34A and #20C997
// differ by 10 + 38 + 77 = 125.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Antialiased text reaches its colour only at the middle of its strokes.
bool drawn_in(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (distance(image.pixelColor(x, y), colour) <= 24) return true;
        }
    }
    return false;
}

// `accent` at `alpha` over `ground`, channel by channel.
QColor tinted(const QColor& ground, const QColor& accent, double alpha)
{
    // Adding 0.5 before the cut to int rounds to the nearest value: 32 over 255 at 0.12 is 228.24,
    // plus 0.5 is 228.74, which gives 228.
    const auto mix = [alpha](int under, int over) { return int(under + (over - under) * alpha + 0.5); };
    return {mix(ground.red(), accent.red()), mix(ground.green(), accent.green()), mix(ground.blue(), accent.blue())};
}

// A page shown in the current theme, under the application sheet as in the program.
struct ShownPage {
    ShortcutsPage page;
    ShownPage()
    {
        page.resize(900, 800);
        page.show();
    }
};

}  // namespace

class TestShortcutsPage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { use_theme(QStringLiteral("light")); }
    // Runs after a failed test as well, so a dark row cannot leak into a later test that reads
    // current_theme without setting it.
    void cleanup() { use_theme(QStringLiteral("light")); }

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
        // The tint is the accent again in decimal: #20C997 is 32, 201, 151.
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
        use_theme(theme);
        ShownPage shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
        QFrame* card = cards(shown.page).first();
        const QImage resting = drawn(card);
        const int middle = card->height() / 2;
        // Half height on the left side meets the accent stripe, and half width on the top row
        // meets the outline, both away from the corners. Hovering must turn the outline from the
        // border colour to the accent.
        QCOMPARE(resting.pixelColor(1, middle), QColor(accent));
        QCOMPARE(resting.pixelColor(card->width() / 2, 0), QColor(current_theme.border));
        QCOMPARE(drawn(card, true).pixelColor(card->width() / 2, 0), QColor(accent));
        const auto labels = card->findChildren<QLabel*>();
        // The icon's square: its tint over the card, above the icon itself.
        const QStringList tint_channels = tint.mid(5, tint.size() - 6).split(", ");
        // The cut above drops "rgba(" and the closing bracket, so the light row yields 32, 201,
        // 151 and 0.12.
        const QColor tint_colour(tint_channels.at(0).toInt(), tint_channels.at(1).toInt(), tint_channels.at(2).toInt());
        // geometry() is relative to the label's parent, so this point and the badge copy below fit
        // the card's image only while both labels are direct children of the card.
        const QColor icon_ground = resting.pixelColor(labels.first()->geometry().topLeft() + QPoint(22, 2));
        QVERIFY2(
            distance(icon_ground, tinted(QColor(current_theme.bg_surface), tint_colour, tint_channels.at(3).toDouble()))
                <= 6,
            qPrintable(icon_ground.name()));
        QLabel* badge = labels.last();
        const QImage keys = resting.copy(badge->geometry());
        QCOMPARE(keys.pixelColor(0, badge->height() / 2), QColor(badge_border));
        QCOMPARE(keys.pixelColor(6, badge->height() / 2), QColor(badge_bg));
        QVERIFY(drawn_in(keys, QColor(accent)));
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(card->graphicsEffect());
        QVERIFY(shadow);
        QCOMPARE(shadow->color().alpha(), shadow_alpha);
        QCOMPARE(shadow->offset(), QPointF(0, 2));
    }

    // Patients and receipts have the same accent, so a hover outline tied to the colour and not to
    // the card would show on both.
    void shared_colours_keep_cards_apart()
    {
        ShownPage shown;
        QVERIFY(QTest::qWaitForWindowExposed(&shown.page));
        const QList<QFrame*> found = cards(shown.page);
        QFrame* patients = found.at(2);
        QFrame* receipts = found.at(6);
        const QColor green("#16A34A");
        QCOMPARE(drawn(patients).pixelColor(1, patients->height() / 2), green);
        QCOMPARE(drawn(receipts).pixelColor(1, receipts->height() / 2), green);
        // The pointer over one card outlines that card only.
        patients->setAttribute(Qt::WA_UnderMouse, true);
        // Done without drawn(), which clears the attribute before it returns; here it must stay
        // set while the other card is grabbed.
        patients->update();
        QCOMPARE(patients->grab().toImage().pixelColor(patients->width() / 2, 0), green);
        QCOMPARE(receipts->grab().toImage().pixelColor(receipts->width() / 2, 0), QColor(current_theme.border));
        patients->setAttribute(Qt::WA_UnderMouse, false);
    }

    void a_short_window_scrolls()
    {
        ShortcutsPage page;
        page.resize(900, 300);
        page.show();
        auto* scroll = page.findChild<QScrollArea*>();
        // The scroll bar appears once the layout has been worked out, so the check is repeated
        // while events run.
        QTRY_VERIFY(scroll->verticalScrollBar()->isVisible());
        QVERIFY(scroll->verticalScrollBar()->maximum() > 0);
    }
};

QTEST_MAIN(TestShortcutsPage)
#include "test_shortcuts_page.moc"
