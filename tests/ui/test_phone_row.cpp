/*
 * Checks the phone row, a country code list beside a number input, from its table and stored
 * default to its look and its reaction to a new default. PhonePage builds rows the way a form
 * does, over a fresh RepoDatabase, and each row picks its starting code from the settings when it
 * is built. Later changes arrive through the CountryCodeBroadcaster, a single object shared by all
 * rows and by all tests in the run. The theme is shared as well, so a test must set both theme and
 * settings before it builds a page.
 */
#include "operations/common/country_codes.h"
#include "operations/settings/settings_service.h"
#include "support/repo_database.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "ui/widgets/form_navigation/country_code_broadcaster.h"
#include "ui/widgets/form_navigation/phone_row.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A form page holding phone rows, as the forms build them.
struct PhonePage {
    // The lists hold plain pointers. The page's layout makes the page the parent of each
    // container, so the pointers are valid only as long as the page.
    explicit PhonePage(Db& conn, int rows = 1) : settings(conn)
    {
        page = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(page.get());
        for (int i = 0; i < rows; ++i) {
            auto* input = new QLineEdit(QStringLiteral("98765 43210"));
            const PhoneRow row = build_phone_row(input, settings, current_theme);
            layout->addWidget(row.container);
            combos << row.combo;
            inputs << input;
            containers << row.container;
        }
    }
    // Declared before the page, so the settings outlive the widgets built from them.
    const SettingsService settings;
    std::unique_ptr<QWidget> page;
    QList<QComboBox*> combos;
    QList<QLineEdit*> inputs;
    QList<QWidget*> containers;
};

}  // namespace

class PhoneRowTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so a row that switched to dark does not affect
    // the next.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_table_lists_thirty_unique_codes()
    {
        QCOMPARE(COUNTRY_CODES.size(), 30);
        QSet<QString> codes;
        for (const CountryCode& entry : COUNTRY_CODES) codes.insert(entry.code);
        // The set drops duplicates, so thirty entries here mean that no code occurs twice.
        QCOMPARE(codes.size(), 30);
        QCOMPARE(COUNTRY_CODES[0].label, QStringLiteral("🇮🇳 India (+91)"));
        QCOMPARE(COUNTRY_CODES[2].label, QStringLiteral("🇬🇧 UK (+44)"));
        QCOMPARE(COUNTRY_CODES[9].label, QStringLiteral("🇱🇰 Sri Lanka (+94)"));
        QCOMPARE(COUNTRY_CODES[29].label, QStringLiteral("🇹🇷 Turkey (+90)"));
    }

    void every_country_shows_whole_in_the_box_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }
    void every_country_shows_whole_in_the_box()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        RepoDatabase db;
        PhonePage phones(db.conn());
        phones.page->show();
        // The width is read only after the window is exposed, when the layout has given the box
        // its real size.
        QVERIFY(QTest::qWaitForWindowExposed(phones.page.get()));
        QComboBox* combo = phones.combos.first();
        QFont font = combo->font();
        font.setPixelSize(13);
        const QFontMetrics metrics(font);
        // The box's style: 8 px on the left, 24 px for the arrow on the right, 1 px borders.
        for (const CountryCode& entry : COUNTRY_CODES) {
            // The extras add up to 34 px, so a box 140 px wide would leave 106 px for the label.
            QVERIFY2(metrics.horizontalAdvance(entry.label) + 8 + 24 + 2 <= combo->width(),
                     qPrintable(QStringLiteral("%1 in %2 px").arg(entry.label).arg(combo->width())));
        }
    }

    // The column "code" is what the settings return and "shown" is what the list selects. A
    // missing, null or empty value gives "+91" in both. A value that is present but matches no
    // entry is returned unchanged, while the list falls back to India.
    void default_code_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("shown");
        const QString india = QStringLiteral("🇮🇳 India (+91)");
        QTest::newRow("as set up") << ""
                                   << "+91" << india;
        QTest::newRow("UK") << "UPDATE app_settings SET value = '+44' WHERE key = 'phone_country_code'"
                            << "+44"
                            << "🇬🇧 UK (+44)";
        QTest::newRow("no row") << "DELETE FROM app_settings WHERE key = 'phone_country_code'"
                                << "+91" << india;
        QTest::newRow("null value") << "UPDATE app_settings SET value = NULL WHERE key = 'phone_country_code'"
                                    << "+91" << india;
        QTest::newRow("empty value") << "UPDATE app_settings SET value = '' WHERE key = 'phone_country_code'"
                                     << "+91" << india;
        // The leading blank is not trimmed, so " +44" does not match "+44".
        QTest::newRow("blank around the code")
            << "UPDATE app_settings SET value = ' +44' WHERE key = 'phone_country_code'"
            << " +44" << india;
        QTest::newRow("code not in the table")
            << "UPDATE app_settings SET value = '+999' WHERE key = 'phone_country_code'"
            << "+999" << india;
        QTest::newRow("missing table") << "DROP TABLE app_settings"
                                       << "+91" << india;
    }

    void default_code()
    {
        QFETCH(QString, setup);
        QFETCH(QString, code);
        QFETCH(QString, shown);
        RepoDatabase db;
        if (!setup.isEmpty()) {
            db.conn().execute(setup);
            db.conn().commit();
        }
        PhonePage page(db.conn());
        QCOMPARE(page.settings.default_dialling_code(), code);
        QCOMPARE(page.combos[0]->currentText(), shown);
        QCOMPARE(page.combos[0]->count(), 30);
        // Ties the item's data to its label: "🇬🇧 UK (+44)" gives "+44)" after the bracket, and
        // dropping the last character leaves "+44".
        QCOMPARE(page.combos[0]->currentData().toString(), page.combos[0]->currentText().section('(', 1).chopped(1));
    }

    void a_closed_connection_gives_the_default()
    {
        RepoDatabase db;
        db.conn().close();
        // The failed read must end in the default rather than in an error reaching the caller.
        QCOMPARE(SettingsService(db.conn()).default_dialling_code(), QStringLiteral("+91"));
    }

    void the_row_holds_the_input_beside_the_list()
    {
        RepoDatabase db;
        PhonePage page(db.conn());
        QCOMPARE(page.inputs[0]->parentWidget(), page.containers[0]);
        QCOMPARE(page.inputs[0]->text(), QStringLiteral("98765 43210"));
        QCOMPARE(page.combos[0]->height(), 42);
        QVERIFY(page.combos[0]->width() >= 140);
        QVERIFY(!page.combos[0]->isEditable());
        QCOMPARE(page.containers[0]->styleSheet(), QStringLiteral("background: transparent;"));
    }

    void the_list_tint_follows_the_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<int>("alpha");
        QTest::newRow("light") << "light" << 0x18;
        QTest::newRow("dark") << "dark" << 0x25;
    }

    void the_list_tint_follows_the_theme()
    {
        QFETCH(QString, theme);
        QFETCH(int, alpha);
        // Set before the page is built, because the row takes its colours from the current theme
        // at that moment.
        ThemeManager::set_theme(theme);
        RepoDatabase db;
        PhonePage page(db.conn());
        const QString tint = color_tint(current_theme.primary, alpha);
        QVERIFY(page.combos[0]->styleSheet().contains(QStringLiteral("selection-background-color: ") + tint));
        // The tint must appear in both rules, the list's selection colour and the selected item's
        // background.
        QVERIFY(page.combos[0]->styleSheet().contains(
            QStringLiteral("QComboBox QAbstractItemView::item:selected { background-color: ") + tint));
    }

    void a_broadcast_moves_only_rows_showing_the_previous_default()
    {
        RepoDatabase db;
        PhonePage open(db.conn(), 2);
        PhonePage hidden_page(db.conn());
        PhonePage hidden_combo(db.conn());
        PhonePage user_chose(db.conn());
        for (PhonePage* page : {&open, &hidden_page, &hidden_combo, &user_chose}) page->page->show();
        // Hiding the page leaves the combo itself unhidden, so this row still follows the default.
        // The next line hides the combo directly, and that row stays where it is.
        hidden_page.page->hide();
        hidden_combo.combos[0]->hide();
        // Stands for a user's choice: "+61" differs from the default "+91" the row started with.
        user_chose.combos[0]->setCurrentIndex(user_chose.combos[0]->findData(QStringLiteral("+61")));

        CountryCodeBroadcaster::instance().broadcast(QStringLiteral("+1"));
        QCOMPARE(open.combos[0]->currentText(), QStringLiteral("🇺🇸 USA (+1)"));
        QCOMPARE(open.combos[1]->currentText(), QStringLiteral("🇺🇸 USA (+1)"));
        QCOMPARE(hidden_page.combos[0]->currentText(), QStringLiteral("🇺🇸 USA (+1)"));
        QCOMPARE(hidden_combo.combos[0]->currentText(), QStringLiteral("🇮🇳 India (+91)"));
        QCOMPARE(user_chose.combos[0]->currentText(), QStringLiteral("🇦🇺 Australia (+61)"));

        // No entry has this code, so every row stays put. The rows on "+1" also keep following:
        // the later "+44" still moves the first one.
        CountryCodeBroadcaster::instance().broadcast(QStringLiteral("+999"));
        QCOMPARE(open.combos[0]->currentData().toString(), QStringLiteral("+1"));
        QCOMPARE(user_chose.combos[0]->currentData().toString(), QStringLiteral("+61"));

        // The user's pick in an open form survives every later default too.
        open.combos[1]->setCurrentIndex(open.combos[1]->findData(QStringLiteral("+94")));
        CountryCodeBroadcaster::instance().broadcast(QStringLiteral("+44"));
        QCOMPARE(open.combos[0]->currentText(), QStringLiteral("🇬🇧 UK (+44)"));
        // This row had followed to "+1" before the pick, so having followed once does not bind it
        // to later defaults.
        QCOMPARE(open.combos[1]->currentText(), QStringLiteral("🇱🇰 Sri Lanka (+94)"));
        QCOMPARE(user_chose.combos[0]->currentData().toString(), QStringLiteral("+61"));
    }

    void a_destroyed_form_is_never_touched()
    {
        RepoDatabase db;
        auto closed = std::make_unique<PhonePage>(db.conn());
        PhonePage kept(db.conn());
        // Destroyed before any broadcast, so a row still registered would be reached through a
        // dangling pointer below.
        closed.reset();
        CountryCodeBroadcaster::instance().broadcast(QStringLiteral("+65"));
        // In a full run the last code broadcast before this test was "+44", yet this new row
        // starts at "+91" and must still move. The previous default thus cannot be taken from the
        // broadcaster's last code.
        QCOMPARE(kept.combos[0]->currentData().toString(), QStringLiteral("+65"));
        CountryCodeBroadcaster::instance().broadcast(QStringLiteral("+60"));
        // The second step shows that "+65" has become the row's previous default; comparing with
        // the original "+91" would leave it behind.
        QCOMPARE(kept.combos[0]->currentData().toString(), QStringLiteral("+60"));
    }

    void there_is_one_broadcaster()
    {
        // Compares addresses: a sender and a row holding different instances would never meet.
        QCOMPARE(&CountryCodeBroadcaster::instance(), &CountryCodeBroadcaster::instance());
    }
};

QTEST_MAIN(PhoneRowTest)
#include "test_phone_row.moc"
