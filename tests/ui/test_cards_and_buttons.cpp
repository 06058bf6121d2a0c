/*
 * Builds real cards, buttons and stat cards, shows them and compares grabbed pixels, style sheets
 * and palettes with the colours of the active theme. The theme is state shared by the whole
 * process: init sets it to light before each test function and data row, and a test that wants
 * another theme sets it before building its widget. pixel_of turns a shown widget into one colour,
 * and make_button turns the kind named in a data row into a button. The application style sheet is
 * shared as well, so the hover test clears it as its last step.
 */
#include "ui/icons.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/theme_colors.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/stat_card.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// If the window is not exposed in time, the result is an invalid QColor, which differs from a
// valid expected colour, so a comparison in the caller fails instead of passing on an unpainted
// widget.
QColor pixel_of(QWidget& widget, QPoint point)
{
    widget.show();
    if (!QTest::qWaitForWindowExposed(&widget)) return {};
    // The point counts pixels of the grabbed image. They match the widget's own coordinates at a
    // device pixel ratio of 1; at 1.5, widget row 18 would be image row 27.
    return widget.grab().toImage().pixelColor(point);
}

// A kind that matches none of the three names ends as a danger button, so a new kind needs its own
// line here before a data row can use it. The button has no parent, and the returned pointer owns
// it.
std::unique_ptr<QPushButton> make_button(const QString& kind, const QIcon& icon = QIcon())
{
    const QString text = QStringLiteral("New");
    if (kind == QLatin1String("primary")) return std::make_unique<PrimaryButton>(text, icon);
    if (kind == QLatin1String("secondary")) return std::make_unique<SecondaryButton>(text, icon);
    if (kind == QLatin1String("success")) return std::make_unique<SuccessButton>(text, icon);
    return std::make_unique<DangerButton>(text, icon);
}

}  // namespace

class CardsAndButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void cards_paint_themselves_but_not_their_children_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("flat");
        // Qt Test stores a streamed string literal as a QString, which is why plain literals fit
        // the QString columns.
        QTest::newRow("modern light") << "light" << false;
        QTest::newRow("flat dark") << "dark" << true;
    }

    void cards_paint_themselves_but_not_their_children()
    {
        QFETCH(QString, theme);
        QFETCH(bool, flat);
        // The cards take their look from the application sheet.
        ThemeManager::set_theme(theme);
        // This follows the theme switch because the pixel below is compared with current_theme, so
        // the sheet has to be applied while the row's theme is active.
        apply_global_styles(qApp);
        // Both arms are spelt as a pointer to QFrame, since pointers to FlatCard and to ModernCard
        // share no type the conditional could settle on.
        std::unique_ptr<QFrame> card =
            flat ? std::unique_ptr<QFrame>(new FlatCard) : std::unique_ptr<QFrame>(new ModernCard);
        QCOMPARE(card->objectName(), flat ? QStringLiteral("FlatCard") : QStringLiteral("ModernCard"));
        // The layout belongs to the card, and adding the child to it makes the card the child's
        // parent, so the one owning pointer frees all three.
        auto* layout = new QVBoxLayout(card.get());
        auto* child = new QFrame;
        child->setFixedSize(40, 40);
        layout->addWidget(child);
        card->resize(200, 120);
        // The point lies ten pixels above the card's lower edge, below the 40 px child that the
        // layout centres, so it shows the card's own surface.
        QCOMPARE(pixel_of(*card, QPoint(100, 110)), QColor::fromString(current_theme.bg_surface));
        // A plain QFrame starts with no style sheet and no frame, so these two checks hold as long
        // as nothing gives the child a look of its own.
        QVERIFY(child->styleSheet().isEmpty());
        QCOMPARE(child->frameShape(), QFrame::NoFrame);
        QVERIFY(card->graphicsEffect() == nullptr);
    }

    void buttons_take_the_colours_of_their_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("text");
        QTest::newRow("primary light") << "light"
                                       << "primary"
                                       << "#0B5ED7"
                                       << "#FFFFFF";
        QTest::newRow("primary dark") << "dark"
                                      << "primary"
                                      << "#2563EB"
                                      << "#FFFFFF";
        QTest::newRow("secondary light") << "light"
                                         << "secondary"
                                         << "#FFFFFF"
                                         << "#0B5ED7";
        QTest::newRow("secondary dark") << "dark"
                                        << "secondary"
                                        << "#1E293B"
                                        << "#3B82F6";
        // This row reads its background from the theme table and follows a change there, while the
        // other rows spell their colours out and would fail.
        QTest::newRow("success light") << "light"
                                       << "success" << LIGHT_THEME.success << "#FFFFFF";
        QTest::newRow("danger dark") << "dark"
                                     << "danger"
                                     << "#7F1D1D"
                                     << "#F87171";
    }

    void buttons_take_the_colours_of_their_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, kind);
        QFETCH(QString, normal);
        QFETCH(QString, text);
        ThemeManager::set_theme(theme);
        const auto button = make_button(kind);
        // Without focus the sampled pixel shows the button's normal state, with no focus look
        // mixed in.
        button->setFocusPolicy(Qt::NoFocus);
        QCOMPARE(button->height(), 36);
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(button->icon().isNull());
        // Near the left end a primary button's gradient is still at its first stop.
        const QColor left = pixel_of(*button, QPoint(4, 18));
        // The three channel distances may add up to 6, which allows for a slight drift along the
        // gradient: #0D60D8 against #0B5ED7 gives 2 + 2 + 1 = 5 and passes. An invalid colour from
        // pixel_of reads as 0, 0, 0 and gives 11 + 94 + 215 = 320.
        const QColor expected = QColor::fromString(normal);
        QVERIFY2(std::abs(left.red() - expected.red()) + std::abs(left.green() - expected.green())
                         + std::abs(left.blue() - expected.blue())
                     <= 6,
                 qPrintable(left.name()));
        // Qt puts a style sheet's text colour into the palette when it polishes the widget, and
        // showing the button in pixel_of has brought that about by now.
        QCOMPARE(button->palette().color(QPalette::ButtonText), QColor::fromString(text));
    }

    void danger_hover_and_pressed_in_the_dark_theme()
    {
        ThemeManager::set_theme(QStringLiteral("dark"));
        DangerButton button(QStringLiteral("Delete"));
        // The rules are compared as text, spaces included, so reformatting the sheet breaks this
        // test even when the colours stay. The pressed colour equals the normal dark background
        // expected in the table above.
        QVERIFY(button.styleSheet().contains(QStringLiteral("QPushButton:hover { background-color: #991B1B; }")));
        QVERIFY(button.styleSheet().contains(QStringLiteral("QPushButton:pressed { background-color: #7F1D1D; }")));
    }

    void a_disabled_button_wears_the_disabled_colours_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("kind");
        for (const char* theme : {"light", "dark"}) {
            for (const char* kind : {"primary", "secondary", "success", "danger"}) {
                QTest::addRow("%s %s", kind, theme) << QString::fromLatin1(theme) << QString::fromLatin1(kind);
            }
        }
    }
    void a_disabled_button_wears_the_disabled_colours()
    {
        QFETCH(QString, theme);
        QFETCH(QString, kind);
        ThemeManager::set_theme(theme);
        // Taken after the switch, because current_theme follows the active theme: an earlier copy
        // would hold the light colours in the dark rows.
        const ThemeColors muted = theme_colors(current_theme);
        const auto button = make_button(kind);
        button->setFocusPolicy(Qt::NoFocus);
        const QColor enabled = pixel_of(*button, QPoint(4, 18));
        button->setEnabled(false);
        // grab renders the widget afresh in its present state, so there is no repaint to wait for
        // after setEnabled.
        const QImage disabled = button->grab().toImage();
        QCOMPARE(disabled.pixelColor(4, 18), QColor::fromString(muted.disabled_bg));
        // Were the two states the same colour, the check above would pass without the button
        // changing at all.
        QVERIFY(enabled != disabled.pixelColor(4, 18));
        QCOMPARE(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                 QColor::fromString(muted.disabled_text));
        button->setEnabled(true);
        // No tolerance is needed here, as the same pixel of the same button is compared with its
        // earlier self.
        QCOMPARE(pixel_of(*button, QPoint(4, 18)), enabled);
    }

    void an_icon_shows_at_16_px_and_a_callers_size_wins()
    {
        PrimaryButton button(QStringLiteral("New"), get_icon(QStringLiteral("plus"), QStringLiteral("#FFFFFF")));
        QVERIFY(!button.icon().isNull());
        // The test sets no icon size, so the 16 px come from the button itself.
        QCOMPARE(button.iconSize(), QSize(16, 16));
        button.setFixedSize(90, 36);
        QCOMPARE(button.size(), QSize(90, 36));
        int clicks = 0;
        connect(&button, &QPushButton::clicked, this, [&] { ++clicks; });
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 1);
    }

    void stat_card_values_data()
    {
        // Each row passes through two values, the first given to the constructor and the second to
        // set_value. The two treat zero differently: 0 hides the label at construction, but
        // set_value shows it as "0". A null or empty second value hides the label and leaves its
        // text, so 5 followed by a null ends hidden, still reading "5".
        QTest::addColumn<QVariant>("initial");
        QTest::addColumn<bool>("shown_at_start");
        QTest::addColumn<QVariant>("later");
        QTest::addColumn<bool>("shown_later");
        QTest::addColumn<QString>("text_later");
        QTest::newRow("empty, then 12") << QVariant(QString()) << false << QVariant(12) << true << "12";
        QTest::newRow("zero hides, set zero shows") << QVariant(0) << false << QVariant(0) << true << "0";
        QTest::newRow("null keeps the text") << QVariant(5) << true << QVariant() << false << "5";
        QTest::newRow("empty text keeps the text")
            << QVariant(QStringLiteral("9")) << true << QVariant(QString()) << false << "9";
    }

    void stat_card_values()
    {
        QFETCH(QVariant, initial);
        QFETCH(bool, shown_at_start);
        QFETCH(QVariant, later);
        QFETCH(bool, shown_later);
        QFETCH(QString, text_later);
        StatCard card(QStringLiteral("Patients"), initial, QStringLiteral("All patients"), QStringLiteral("users"),
                      {QStringLiteral("#0B5ED7"), QStringLiteral("#2563EB")});
        // isVisible is false for a child of a window that is not shown, so without this the rows
        // expecting a hidden label would pass for the wrong reason.
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        QCOMPARE(card.value_lbl->isVisible(), shown_at_start);
        card.set_value(later);
        QCOMPARE(card.value_lbl->isVisible(), shown_later);
        QCOMPARE(card.value_lbl->text(), text_later);
    }

    void stat_card_background_choice_data()
    {
        QTest::addColumn<QStringList>("gradient");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("in_sheet");
        // Two colours win over the single colour passed beside them; three do not count as a
        // gradient, and the single colour is taken.
        QTest::newRow("two colours") << QStringList{"#111111", "#222222"} << "#2563EB"
                                     << "stop:0 #111111, stop:1 #222222";
        QTest::newRow("three colours fall back") << QStringList{"#111111", "#222222", "#333333"} << "#2563EB"
                                                 << "background-color: #2563EB;";
        // White text needs a background: the theme's primary, in either theme.
        QTest::newRow("nothing") << QStringList{} << ""
                                 << "background-color: #0B5ED7;";
    }

    void stat_card_background_choice()
    {
        QFETCH(QStringList, gradient);
        QFETCH(QString, color);
        QFETCH(QString, in_sheet);
        StatCard card(QStringLiteral("Tests"), QString(), QString(), QString(), gradient, color);
        QVERIFY2(card.styleSheet().contains(in_sheet), qPrintable(card.styleSheet()));
        QCOMPARE(card.findChildren<QLabel*>().size(), 2);
    }

    // Under the pointer the card shows its outline; its labels, frames as well, show none.
    void stat_card_hover_outlines_the_card_alone()
    {
        apply_global_styles(qApp);
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        auto* card = new StatCard(QStringLiteral("Patients"), 42, QString(), QStringLiteral("users"),
                                  {QStringLiteral("#0B5ED7"), QStringLiteral("#2563EB")});
        // This label gives the pointer a place off the card, so that the still images show the
        // card without hover.
        auto* away = new QLabel(QStringLiteral("elsewhere"));
        layout->addWidget(card);
        layout->addWidget(away);
        page.resize(420, 160);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTest::mouseMove(away, away->rect().center());
        QTRY_VERIFY(!card->underMouse());
        const QImage card_still = card->grab().toImage();
        const QImage value_still = card->value_lbl->grab().toImage();
        const QImage title_still = card->title_lbl->grab().toImage();

        // The pointer goes onto a label inside the card, which Qt counts as being over the card
        // too.
        QTest::mouseMove(card->value_lbl, card->value_lbl->rect().center());
        QTRY_VERIFY(card->grab().toImage() != card_still);
        // The labels are compared once the card has visibly changed; any earlier they could match
        // merely because the hover had not arrived.
        QCOMPARE(card->value_lbl->grab().toImage(), value_still);
        QCOMPARE(card->title_lbl->grab().toImage(), title_still);
        qApp->setStyleSheet(QString());
    }

    void stat_card_clicks_on_left_press_only()
    {
        StatCard card(QStringLiteral("Reports"), 3);
        QSignalSpy clicked(&card, &StatCard::clicked);
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        // The count runs on through the test: 0 after the right press, 1 after the left press and
        // still 1 after the release, so the signal belongs to the press.
        QTest::mousePress(&card, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mousePress(&card, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QTest::mouseRelease(&card, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }
};

QTEST_MAIN(CardsAndButtonsTest)
#include "test_cards_and_buttons.moc"
