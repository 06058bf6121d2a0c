/*
 * Runs the contact page against a temporary repository database and checks what the user sees.
 * Settings written to the database reach the page through SettingsService, and the tests read them
 * back from the page's labels. Other tests cover the fixed wording, the absence of links and
 * buttons, and what showing the page does to the ribbon. The current theme is shared by all tests,
 * so it is put back after each one.
 */
#include "data/connection.h"
#include "data/repositories/settings.h"
#include "operations/settings/settings_service.h"
#include "pages/contact/contact_page.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {

// The search goes down through nested widgets, so a text is found wherever the layout puts its
// label. Empty labels are skipped.
QStringList label_texts(const QWidget& page)
{
    QStringList texts;
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

}  // namespace

class ContactPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and data row, so a dark screenshot row cannot
    // colour the next test.
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_three_values_come_from_the_settings_data()
    {
        QTest::addColumn<QString>("support");
        QTest::addColumn<QString>("sales");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all set") << "help@corvun.example"
                                 << "ideas@corvun.example"
                                 << "+91 80 4000 1234"
                                 << QStringList{"ideas@corvun.example", "help@corvun.example", "+91 80 4000 1234"};
        QTest::newRow("unset") << QString() << QString() << QString() << QStringList{"Not set", "Not set", "Not set"};
        // Three spaces are stored as a real value and must still read "Not set", while the phone
        // beside them is shown as usual.
        QTest::newRow("blank is unset") << "   "
                                        << ""
                                        << "+1 555 0100" << QStringList{"Not set", "Not set", "+1 555 0100"};
        QTest::newRow("markup stays text") << "<a href='x'>mail</a>"
                                           << "a@b.c"
                                           << "<b>1</b>" << QStringList{"a@b.c", "<a href='x'>mail</a>", "<b>1</b>"};
    }
    void the_three_values_come_from_the_settings()
    {
        QFETCH(QString, support);
        QFETCH(QString, sales);
        QFETCH(QString, phone);
        QFETCH(QStringList, shown);
        RepoDatabase db;
        for (const auto& [key, value] : QList<std::pair<QString, QString>>{
                 {"support_email", support}, {"sales_email", sales}, {"support_phone", phone}}) {
            // A null value is not written at all, so the "unset" row tests missing settings rather
            // than blank ones.
            if (!value.isNull()) set_setting(committed(db.conn()), key, value);
        }
        db.conn().commit();
        SettingsService settings(db.conn());
        ContactPage page(settings);
        QCOMPARE((QStringList{page.val_feedback->text(), page.val_support->text(), page.phone_number->text()}), shown);
        // Plain text format is what keeps a stored tag such as <b>1</b> visible as typed; Qt's
        // automatic detection would render it. The flags must equal mouse selection alone, so link
        // interaction is ruled out too.
        for (const QLabel* value : {page.val_feedback, page.val_support, page.phone_number}) {
            QCOMPARE(value->textFormat(), Qt::PlainText);
            QCOMPARE(value->textInteractionFlags(), Qt::TextSelectableByMouse);
        }
    }

    void fixed_texts_and_no_links()
    {
        RepoDatabase db;
        SettingsService settings(db.conn());
        ContactPage page(settings);
        const QStringList texts = label_texts(page);
        for (const QString& text :
             {QStringLiteral("Contact Support & Feedback"),
              QStringLiteral("We're here to help. Reach out to us via email or phone for any assistance."),
              QStringLiteral("Email Support & Feedback"), QStringLiteral("Urgent Phone Support"),
              QStringLiteral("Feedback:"), QStringLiteral("Support:"), QStringLiteral("Calling Time: 12 PM to 5 PM"),
              QStringLiteral("Only for urgent assistance")}) {
            QVERIFY2(texts.contains(text), qPrintable(text));
        }
        // Only the start and end of the long paragraph are compared, so its middle can be reworded
        // without touching this test.
        QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
            return text.startsWith(QStringLiteral("At Corvun, we are committed"))
                   && text.endsWith(
                       QStringLiteral("center.\n\nFor bug reports and routine assistance, please reach out "
                                      "via our support channel."));
        }));
        for (const QLabel* label : page.findChildren<QLabel*>()) {
            QVERIFY(!label->openExternalLinks());
            QVERIFY(!label->text().contains(QStringLiteral("href")));
        }
        QVERIFY(page.findChildren<QAbstractButton*>().isEmpty());
    }

    // Puts a foreign "New" button in the ribbon first, so there is something for the page to
    // clear. The second call checks that showing the page again is harmless.
    void shown_twice_it_keeps_the_ribbon_empty()
    {
        RepoDatabase db;
        RibbonToolbar ribbon;
        ribbon.show();
        ribbon.nav_bar->add_action_button(new PrimaryButton(QStringLiteral("New")));
        SettingsService settings(db.conn());
        ContactPage page(settings);
        page.on_page_shown(*ribbon.nav_bar);
        page.on_page_shown(*ribbon.nav_bar);
        QVERIFY(ribbon.nav_bar->search_input->isHidden());
        // Lets the event loop run, so a button removed with deleteLater is gone before the search
        // below.
        QTest::qWait(10);
        for (const QPushButton* button : ribbon.findChildren<QPushButton*>())
            QVERIFY(button->text() != QStringLiteral("New"));
    }

    void screenshots_data() { add_theme_rows(); }
    void screenshots()
    {
        QFETCH(QString, theme);
        // The theme has to be chosen before the page is built, because the palette check below
        // expects this theme's primary colour.
        use_theme(theme);
        RepoDatabase db;
        set_setting(committed(db.conn()), QStringLiteral("support_email"), QStringLiteral("help@corvun.example"));
        set_setting(committed(db.conn()), QStringLiteral("support_phone"), QStringLiteral("+91 80 4000 1234"));
        db.conn().commit();
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        SettingsService settings(db.conn());
        auto* page = new ContactPage(settings);
        window.stack(page, 1);
        window.show();
        page->on_page_shown(*ribbon->nav_bar);
        // Built under this theme, the page keeps its colours.
        QCOMPARE(page->phone_number->palette().color(QPalette::WindowText), QColor(current_theme.primary));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("contact_%1").arg(theme)));
    }
};

QTEST_MAIN(ContactPageTest)
#include "test_contact_page.moc"
