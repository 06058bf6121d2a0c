/*
 * Drives the settings page through its real widgets against a real database, and checks what is
 * shown, what is stored and which boxes and toasts appear. Most tests build a SettingsDesk, store
 * any starting values, open the page, act, then read the database back; the last one runs a whole
 * main window instead. Tables pass Step functions, so one test body can serve several sections
 * with different edits and checks. Modal boxes are answered by helpers armed before events run,
 * since an open box would otherwise hold the test. Theme and styles are shared by the whole
 * process, so they are reset before each row.
 */
#include "app/app_controller.h"
#include "app/main_window.h"
#include "app/page_table.h"
#include "auth/auth_manager.h"
#include "core/uploads.h"
#include "data/local_db.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "pages/page_design/invoice_editor/invoice_template_editor.h"
#include "pages/page_design/template_editor/report_template_editor.h"
#include "pages/settings/backup_sync_card.h"
#include "pages/settings/image_pick.h"
#include "pages/settings/software_update_card.h"
#include "settings_desk.h"
#include "support/committed.h"
#include "support/database_snapshot.h"
#include "support/known_account.h"
#include "support/loopback_probe_targets.h"
#include "support/modal_answer.h"
#include "support/recording_services.h"
#include "support/scripted_seams.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "support/toast_texts.h"
#include "ui/icon_combo_box.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/form_navigation/phone_row.h"
#include "ui/widgets/inputs.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>

namespace {

using Step = std::function<void(SettingsDesk&)>;

// A PNG of `width` x `height`, padded with trailing bytes to `size` when given.
QString picture(const QTemporaryDir& dir, const QString& name, int width = 60, int height = 30, qint64 size = 0)
{
    // The format is given outright, so the file holds PNG data whatever extension the name has;
    // one test relies on this with a .bmp name.
    const QString path = dir.filePath(name);
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path, "PNG");
    if (size > 0) {
        // ReadWrite keeps the image already written, where WriteOnly alone would empty the file.
        // Growing it adds bytes after the PNG's end, so it still decodes; a size below the encoded
        // length would cut the picture instead.
        QFile file(path);
        if (file.open(QIODevice::ReadWrite)) file.resize(size);
    }
    return path;
}

// Makes saves fail inside SQLite with a known text, so the page's own error path and rollback run.
// The default condition refuses each inserted or updated row; a narrower one, such as a test on
// NEW.key, lets earlier rows of the same save through first. Deletes are not refused.
void refuse_writes_to(Db& conn, const QString& table, const QString& when = QStringLiteral("1"))
{
    for (const char* event : {"INSERT", "UPDATE"}) {
        conn.execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 WHEN %3 "
                                    "BEGIN SELECT RAISE(ABORT, 'disk is full'); END")
                         .arg(table, QLatin1String(event), when));
    }
    // Creating a trigger is part of a transaction in SQLite. Without this commit the rollback of
    // the failed save would take the triggers away, and the check that no transaction is left open
    // would start from a false state.
    conn.commit();
}

// Every field, box and list of choices on the page's cards, the AI card's own provider fields
// included while they stand outside the column.
QList<QWidget*> inputs_of(SettingsPage& page)
{
    // The search goes through all levels, so a compound input such as a spin box is listed
    // together with the line edit inside it.
    QList<QWidget*> inputs;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        const bool input = qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)
                           || qobject_cast<QCheckBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)
                           || qobject_cast<QTextEdit*>(widget);
        if (input) inputs << widget;
    }
    const AiSettingsCard& ai = *page.ai_settings;
    for (QWidget* own : {static_cast<QWidget*>(ai.ai_provider_combo), static_cast<QWidget*>(ai.ai_api_key_input),
                         static_cast<QWidget*>(ai.ai_model_input), static_cast<QWidget*>(ai.ai_endpoint_input)}) {
        // The four provider fields may already have been found under the page; adding them again
        // would only repeat the same checks.
        if (!inputs.contains(own)) inputs << own;
    }
    return inputs;
}

QString described(const QWidget* input)
{
    // Names an input in a failure message. Check boxes carry their own text; for the rest the
    // placeholder is read as a dynamic property, which gives an empty string for a class that has
    // none instead of needing a cast per type.
    const auto* box = qobject_cast<const QCheckBox*>(input);
    return QStringLiteral("%1 \"%2\"")
        .arg(QLatin1String(input->metaObject()->className()),
             box ? box->text() : input->property("placeholderText").toString());
}

}  // namespace

// QtTest keeps table cells in QVariant, which needs the type declared before addColumn<Step>() and
// QFETCH can use it. The macro specialises a Qt template, so it has to stand outside the anonymous
// namespace.
Q_DECLARE_METATYPE(Step)

class SettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so a row that switched the theme, or
    // failed halfway through doing so, does not change what the next one sees.
    void init() { use_light(); }

    void the_ribbon_holds_one_reset_button_and_no_search()
    {
        SettingsDesk desk;
        SettingsPage& page = desk.open();
        page.on_page_shown(*desk.ribbon.nav_bar);
        QTest::qWait(10);
        QStringList actions;
        for (QPushButton* button : desk.ribbon.findChildren<QPushButton*>()) {
            if (button->text() == QLatin1String("Reset to Default") && button->parent()) actions << button->text();
        }
        // Comparing the whole list fails on a second reset button as well as on a missing one.
        QCOMPARE(actions, QStringList{QStringLiteral("Reset to Default")});
        QVERIFY(desk.ribbon.nav_bar->search_input->isHidden());
    }

    void the_cards_stack_in_a_frameless_scroll_area()
    {
        SettingsDesk desk;
        SettingsPage& page = desk.open();
        auto* scroll = page.findChild<QScrollArea*>();
        QVERIFY(scroll);
        QCOMPARE(scroll->frameShape(), QFrame::NoFrame);
        QLayout* cards = scroll->widget()->layout();
        QCOMPARE(cards->contentsMargins(), QMargins(16, 16, 16, 16));
        QCOMPARE(cards->spacing(), 12);
        QCOMPARE(cards->itemAt(0)->widget(), &desk.general());
        QCOMPARE(cards->itemAt(1)->widget(), &desk.ai());
        // bottom() is the last pixel row inside a card, top + height - 1, so a plain less-than
        // already holds for cards that merely touch. This proves order and no overlap; the gap is
        // covered by the spacing check.
        QVERIFY(cards->itemAt(0)->widget()->geometry().bottom() < cards->itemAt(1)->widget()->geometry().top());
    }

    void stored_values_fill_the_cards()
    {
        SettingsDesk desk;
        Db& conn = desk.conn();
        // The values are stored before the page opens, because opening is what loads them into the
        // cards. The null address is there to show that a NULL column becomes an empty field.
        update_system_settings(committed(conn),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Diagnostics")},
                                {QStringLiteral("billing_address"), QVariant()},
                                {QStringLiteral("currency_symbol"), QStringLiteral("₹")}});
        set_setting(committed(conn), QStringLiteral("theme_mode"), QStringLiteral("dark"));
        set_setting(committed(conn), QStringLiteral("phone_country_code"), QStringLiteral("+44"));
        set_setting(committed(conn), QStringLiteral("report_download_path"), QStringLiteral("/srv/reports"));
        conn.commit();
        desk.open();
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Diagnostics"));
        QCOMPARE(desk.general().billing_address->text(), QString());
        QCOMPARE(desk.general().currency_symbol->text(), QStringLiteral("₹"));
        QVERIFY(desk.general().dark_mode->isChecked());
        QCOMPARE(desk.general().phone_country_code_combo->currentData().toString(), QStringLiteral("+44"));
        QCOMPARE(desk.general().download_path_input->text(), QStringLiteral("/srv/reports"));
        QCOMPARE(desk.general().logo_preview->text(), QStringLiteral("No Logo Selected"));
    }

    void an_unknown_country_code_shows_the_first_and_saves_it()
    {
        SettingsDesk desk;
        set_setting(committed(desk.conn()), QStringLiteral("phone_country_code"), QStringLiteral("+999"));
        desk.conn().commit();
        desk.open();
        QCOMPARE(desk.general().phone_country_code_combo->currentIndex(), 0);
        // Nothing was chosen by hand, yet the save replaces the stored +999: the combo cannot show
        // an unknown code, falls back to index 0, and the save writes what index 0 stands for,
        // here +91.
        desk.click(QStringLiteral("Save Phone Settings"));
        QCOMPARE(desk.setting(QStringLiteral("phone_country_code")), QStringLiteral("+91"));
    }

    // Each row gives the edit to make on an open page, the text of the button to press, a check
    // that reads the database, and the toast expected afterwards.
    void each_save_writes_its_section_data()
    {
        QTest::addColumn<Step>("edit");
        QTest::addColumn<QString>("button");
        QTest::addColumn<Step>("check");
        QTest::addColumn<QString>("toast");
        QTest::newRow("lab") << Step([](SettingsDesk& d) {
            QTest::keyClicks(d.general().billing_company_name, QStringLiteral("Rao Diagnostics"));
            // The quote and the SQL after it must come back exactly as typed, which fails if the
            // save ever pastes values into its statement instead of binding them.
            QTest::keyClicks(d.general().billing_tagline, QStringLiteral("Care ' OR 1=1 --"));
            // keyClicks() sends characters as Latin-1, which has no rupee sign, so the symbol is
            // put in with insert().
            d.general().currency_symbol->insert(QStringLiteral("₹"));
        }) << "Save Lab Settings"
                             << Step([](SettingsDesk& d) {
                                    const Record row = get_system_settings(d.conn());
                                    QCOMPARE(row.value("billing_company_name").toString(),
                                             QStringLiteral("Rao Diagnostics"));
                                    QCOMPARE(row.value("billing_tagline").toString(),
                                             QStringLiteral("Care ' OR 1=1 --"));
                                    QCOMPARE(row.value("currency_symbol").toString(), QStringLiteral("₹"));
                                    QCOMPARE(row.value("billing_address").toString(), QString());
                                    // toString() gives an empty string for NULL too, so the check
                                    // above cannot tell them apart. A text field left blank is
                                    // stored as an empty string, while a logo that was not chosen
                                    // is stored as NULL.
                                    QVERIFY(!row.value("billing_address").isNull());
                                    QVERIFY(row.value("billing_logo_path").isNull());
                                })
                             << "Lab settings saved!";
        QTest::newRow("phone") << Step([](SettingsDesk& d) {
            QComboBox* combo = d.general().phone_country_code_combo;
            // The entry is found by its data, the dialling code, so the test does not depend on
            // the label shown or on the order of the list.
            combo->setCurrentIndex(combo->findData(QStringLiteral("+971")));
        }) << "Save Phone Settings"
                               << Step([](SettingsDesk& d) {
                                      QCOMPARE(d.setting(QStringLiteral("phone_country_code")), QStringLiteral("+971"));
                                  })
                               << "Phone settings saved!";
        QTest::newRow("folder") << Step(
            [](SettingsDesk& d) { d.general().download_path_input->insert(QStringLiteral("/srv/lab reports/ünï")); })
                                << "Save File Settings" << Step([](SettingsDesk& d) {
                                       QCOMPARE(d.setting(QStringLiteral("report_download_path")),
                                                QStringLiteral("/srv/lab reports/ünï"));
                                   })
                                << "File settings saved!";
        QTest::newRow("empty folder") << Step([](SettingsDesk&) {}) << "Save File Settings"
                                      << Step([](SettingsDesk& d) {
                                             // setting() gives an empty string for a key that was
                                             // not stored as well, so the row itself is looked up.
                                             // Saving a blank folder has to write the key, not
                                             // skip it.
                                             QVERIFY(d.conn()
                                                         .scalar(QStringLiteral("SELECT value FROM app_settings WHERE "
                                                                                "key = 'report_download_path'"))
                                                         .isValid());
                                             QCOMPARE(d.setting(QStringLiteral("report_download_path")), QString());
                                         })
                                      << "File settings saved!";
    }

    void each_save_writes_its_section()
    {
        QFETCH(Step, edit);
        QFETCH(QString, button);
        QFETCH(Step, check);
        QFETCH(QString, toast);
        SettingsDesk desk;
        desk.open();
        edit(desk);
        desk.click(button);
        check(desk);
        // The check above reads through the same connection that saved and would see uncommitted
        // rows too. Only with no transaction left open is the save known to be finished.
        QVERIFY(!desk.conn().in_transaction());
        QVERIFY(toast_texts().contains(toast));
    }

    // A change a section has not stored is the page's unsaved input until that section's own
    // save; another section's save leaves it unsaved. The theme box is the switch itself and
    // never counts.
    void a_change_is_unsaved_until_its_section_saves_data()
    {
        // Each row names two buttons: the one that stores the edit, and one of another section
        // that must leave it counted as unsaved.
        QTest::addColumn<Step>("edit");
        QTest::addColumn<QString>("own_save");
        QTest::addColumn<QString>("other_save");
        QTest::newRow("lab name") << Step([](SettingsDesk& d) {
            QTest::keyClicks(d.general().billing_company_name, QStringLiteral("Rao Diagnostics"));
        }) << "Save Lab Settings"
                                  << "Save File Settings";
        QTest::newRow("phone code") << Step([](SettingsDesk& d) {
            QComboBox* combo = d.general().phone_country_code_combo;
            combo->setCurrentIndex(combo->findData(QStringLiteral("+971")));
        }) << "Save Phone Settings"
                                    << "Save Lab Settings";
        QTest::newRow("folder") << Step([](SettingsDesk& d) {
            QTest::keyClicks(d.general().download_path_input, QStringLiteral("/srv/reports"));
        }) << "Save File Settings"
                                << "Save Phone Settings";
        QTest::newRow("ai key") << Step([](SettingsDesk& d) {
            d.ai().ai_api_key_input->insert(QStringLiteral("sk-typed"));
        }) << "Save AI Settings"
                                << "Save Lab Settings";
    }
    void a_change_is_unsaved_until_its_section_saves()
    {
        QFETCH(Step, edit);
        QFETCH(QString, own_save);
        QFETCH(QString, other_save);
        SettingsDesk desk;
        SettingsPage& page = desk.open();
        // A page that has just loaded its values must count as clean; otherwise filling the fields
        // from the database would itself look like an edit.
        QVERIFY(!page.holds_unsaved_input());
        desk.general().dark_mode->click();
        QVERIFY(!page.holds_unsaved_input());
        edit(desk);
        QVERIFY(page.holds_unsaved_input());
        // The other section saves first, while the edit is still pending. This catches a save that
        // clears the unsaved state of the whole page instead of its own section's.
        desk.click(other_save);
        QVERIFY(page.holds_unsaved_input());
        desk.click(own_save);
        QVERIFY(!page.holds_unsaved_input());
    }

    void a_saved_country_code_reaches_an_open_phone_row()
    {
        SettingsDesk desk;
        desk.open();
        // The row takes the input over.
        const PhoneRow row = build_phone_row(new QLineEdit(), desk.services.settings, current_theme);
        // The row has no parent widget, so this holder deletes it. It is declared after the desk
        // and therefore goes first, while the settings service the row was built on still exists.
        std::unique_ptr<QWidget> holder(row.container);
        QCOMPARE(row.combo->currentData().toString(), QStringLiteral("+91"));
        QComboBox* combo = desk.general().phone_country_code_combo;
        combo->setCurrentIndex(combo->findData(QStringLiteral("+44")));
        // Choosing a code on the settings card does not reach other rows yet. The open row moves
        // from +91 to +44 only once the section is saved.
        QCOMPARE(row.combo->currentData().toString(), QStringLiteral("+91"));
        desk.click(QStringLiteral("Save Phone Settings"));
        QCOMPARE(row.combo->currentData().toString(), QStringLiteral("+44"));
    }

    void a_browsed_folder_fills_the_field_and_a_cancel_keeps_it()
    {
        SettingsDesk desk;
        desk.open();
        ScriptedFileDialogs dialogs;
        // The answers are handed out in order: a folder for the first Browse, then the empty
        // string that Qt's file dialogs return on cancel. An empty answer must not be written over
        // the field.
        dialogs.file_answers = {QStringLiteral("/srv/exports"), QString()};
        desk.click(QStringLiteral("Browse..."));
        QCOMPARE(desk.general().download_path_input->text(), QStringLiteral("/srv/exports"));
        desk.click(QStringLiteral("Browse..."));
        QCOMPARE(desk.general().download_path_input->text(), QStringLiteral("/srv/exports"));
        QCOMPARE(dialogs.questions.first(), QStringList{QStringLiteral("Select Report Download Folder")});
        // Browsing only fills the field; the setting stays unstored until the section's own save
        // button is pressed.
        QCOMPARE(desk.setting(QStringLiteral("report_download_path")), QString());
    }

    void a_logo_at_the_limit_is_taken_and_one_byte_more_refused_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("taken");
        // The limit is inclusive: 2 * 1024 * 1024 = 2097152 bytes is accepted, and 2097153 is
        // refused.
        QTest::newRow("2 MiB") << qint64(2097152) << true;
        QTest::newRow("2 MiB and a byte") << qint64(2097153) << false;
    }

    void a_logo_at_the_limit_is_taken_and_one_byte_more_refused()
    {
        QFETCH(qint64, size);
        QFETCH(bool, taken);
        SettingsDesk desk;
        desk.open();
        QTemporaryDir dir;
        ScriptedFileDialogs dialogs;
        dialogs.file_answers = {picture(dir, QStringLiteral("logo.png"), 60, 30, size)};
        // Only the refused row opens a box. An answer is armed for that one alone, and before the
        // click, because the warning is modal and the click does not return while it is open.
        const std::shared_ptr<ShownBox> warning = taken ? nullptr : answer_box();
        desk.click(QStringLiteral("Upload Logo"));
        QCOMPARE(dialogs.questions.first(),
                 (QStringList{QStringLiteral("Select Logo Image"), QStringLiteral("Images (*.png *.jpg *.jpeg)")}));
        // One comparison serves both rows: a path is held exactly when the file was taken, so a
        // refused picture must leave the path empty.
        QCOMPARE(!desk.general().billing_logo_path.isEmpty(), taken);
        if (taken) {
            // The preview is scaled to fit 120 x 120 with its proportions kept, and small pictures
            // are enlarged: 60 x 30 doubles to 120 x 60, where the width reaches the edge first.
            QCOMPARE(desk.general().logo_preview->pixmap().size(), QSize(120, 60));
        } else {
            QTRY_VERIFY(!warning->labels.isEmpty());
            QVERIFY(warning->labels.contains(QStringLiteral("Image too large")));
            QCOMPARE(warning->message, QStringLiteral("Logo file size must be under 2MB."));
            QCOMPARE(desk.general().logo_preview->text(), QStringLiteral("No Logo Selected"));
        }
    }

    void a_saved_logo_lives_in_the_uploads_and_survives_its_original()
    {
        SettingsDesk desk;
        desk.open();
        QTemporaryDir dir;
        // A tall picture tests the other edge. 300 x 600 is limited by its height and shrinks by
        // five to 60 x 120.
        const QString original = picture(dir, QStringLiteral("tall.png"), 300, 600);
        ScriptedFileDialogs dialogs;
        dialogs.file_answers = {original};
        desk.click(QStringLiteral("Upload Logo"));
        QCOMPARE(desk.general().logo_preview->pixmap().size(), QSize(60, 120));
        // Picking a logo changes only the card. The copy into the uploads folder and the stored
        // path both come with the lab section's save.
        QVERIFY(get_system_settings(desk.conn()).value("billing_logo_path").isNull());
        desk.click(QStringLiteral("Save Lab Settings"));
        const QString stored = get_system_settings(desk.conn()).value("billing_logo_path").toString();
        QVERIFY(stored.startsWith(QStringLiteral("uploads/logos/logo_")));
        // With the original gone, the preview after reopening can only come from the copy in the
        // uploads folder.
        QFile::remove(original);

        desk.open();
        QCOMPARE(desk.general().billing_logo_path, stored);
        QCOMPARE(desk.general().logo_preview->pixmap().size(), QSize(60, 120));
        // The card now holds a path that is already inside the uploads. Saving again must keep
        // that path, not make another copy under a new name.
        desk.click(QStringLiteral("Save Lab Settings"));
        QCOMPARE(get_system_settings(desk.conn()).value("billing_logo_path").toString(), stored);

        desk.click(QStringLiteral("Remove"));
        QCOMPARE(desk.general().logo_preview->text(), QStringLiteral("No Logo Selected"));
        desk.click(QStringLiteral("Save Lab Settings"));
        // A removed logo is stored as NULL, the same as one that was never chosen, and not as an
        // empty string.
        QVERIFY(get_system_settings(desk.conn()).value("billing_logo_path").isNull());
    }

    void a_stored_logo_whose_file_is_gone_shows_none()
    {
        SettingsDesk desk;
        update_system_settings(committed(desk.conn()),
                               {{QStringLiteral("billing_logo_path"), QStringLiteral("uploads/logos/gone.png")}});
        desk.open();
        QCOMPARE(desk.general().logo_preview->text(), QStringLiteral("No Logo Selected"));
        // The missing file's path is dropped while loading, not just left out of the preview. The
        // next lab save therefore writes NULL over the stored path, even if the user changed
        // something else in that section.
        QVERIFY(desk.general().billing_logo_path.isEmpty());
        desk.click(QStringLiteral("Save Lab Settings"));
        QVERIFY(get_system_settings(desk.conn()).value("billing_logo_path").isNull());
    }

    void the_invoice_pickers_work_without_a_preview_data()
    {
        // The number picks the same place in the three arrays of the test body, so the order
        // header, footer, signature must match there. The limits are 5 * 1024 * 1024 = 5242880 and
        // 3 * 1024 * 1024 = 3145728 bytes.
        QTest::addColumn<int>("member");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("warning");
        QTest::newRow("header") << 0 << qint64(5242880) << "Header image must be under 5MB.";
        QTest::newRow("footer") << 1 << qint64(5242880) << "Footer image must be under 5MB.";
        QTest::newRow("signature") << 2 << qint64(3145728) << "Signature image must be under 3MB.";
    }

    void the_invoice_pickers_work_without_a_preview()
    {
        QFETCH(int, member);
        QFETCH(qint64, limit);
        QFETCH(QString, warning);
        SettingsDesk desk;
        desk.open();
        GeneralSettingsCard& card = desk.general();
        // The card's methods are called directly, since these pickers have no preview here to work
        // through. The three arrays run in parallel, so a new picker needs an entry at the same
        // index in each of them and a row in the table.
        const std::array<std::function<void()>, 3> upload{[&] { card.upload_invoice_header_img(); },
                                                          [&] { card.upload_invoice_footer_img(); },
                                                          [&] { card.upload_signature(); }};
        const std::array<std::function<void()>, 3> remove{[&] { card.remove_invoice_header_img(); },
                                                          [&] { card.remove_invoice_footer_img(); },
                                                          [&] { card.remove_signature(); }};
        const std::array<QString*, 3> path{&card.invoice_header_img_path, &card.invoice_footer_img_path,
                                           &card.signature_img_path};
        QTemporaryDir dir;
        const QString fits = picture(dir, QStringLiteral("fits.bmp"), 60, 30, limit);
        ScriptedFileDialogs dialogs;
        // Three picks follow one another: a file exactly at the limit, one a byte larger, and a
        // cancel. Only the first may change the path.
        dialogs.file_answers = {fits, picture(dir, QStringLiteral("big.png"), 60, 30, limit + 1), QString()};
        upload[member]();
        // The path held is that of the picked file itself; picking makes no copy.
        QCOMPARE(*path[member], fits);
        const std::shared_ptr<ShownBox> shown = answer_box();
        upload[member]();
        QTRY_COMPARE(shown->message, warning);
        upload[member]();
        // Both the refusal and the cancel must leave the earlier choice alone, so the path still
        // names the first file after all three picks.
        QCOMPARE(*path[member], fits);
        remove[member]();
        QVERIFY(path[member]->isEmpty());
    }

    void reset_blanks_the_cards_and_stores_nothing()
    {
        SettingsDesk desk;
        update_system_settings(committed(desk.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Labs")}});
        set_setting(committed(desk.conn()), QStringLiteral("ai_mode"), QStringLiteral("custom"));
        set_setting(committed(desk.conn()), QStringLiteral("phone_country_code"), QStringLiteral("+44"));
        desk.conn().commit();
        desk.open();
        // The snapshot is read through a second connection, which sees committed data only.
        // Comparing it before and after shows what really reached the database, not what the
        // page's own connection has pending.
        const QStringList before = database_snapshot(*desk.db.other_connection());

        answer_box(QStringLiteral("No"));
        QMetaObject::invokeMethod(desk.ribbon_reset(), "click", Qt::QueuedConnection);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));

        const std::shared_ptr<ShownBox> question = answer_box(QStringLiteral("Yes"));
        // The result is shared between this function and the callback that fills it, so neither
        // depends on the other's lifetime.
        auto done = std::make_shared<ShownBox>();
        // The reset opens two boxes in turn, a question and then a notice. The zero timer fires
        // only when events are next handled, so the answer to the notice is armed after the one to
        // the question and does not take its place.
        QTimer::singleShot(0, [done] {
            answer_next_modal([done](QDialog* box) {
                *done = read_box(box);
                click_button(box, QStringLiteral("OK"));
            });
        });
        desk.ribbon_reset()->click();
        QTRY_COMPARE(done->message, QStringLiteral("Settings have been reset to blank properties."));
        QVERIFY(done->labels.contains(QStringLiteral("Reset Complete")));
        QCOMPARE(question->message,
                 QStringLiteral("Are you sure you want to clear all System Settings back to defaults?"));
        QCOMPARE(desk.general().billing_company_name->text(), QString());
        // The form goes back to the first code although +44 is still stored; reset works on the
        // widgets alone, and the snapshot below confirms that the stored values were left as they
        // were.
        QCOMPARE(desk.general().phone_country_code_combo->currentIndex(), 0);
        QCOMPARE(desk.ai().ai_mode_combo->currentIndex(), 0);
        QCOMPARE(desk.ai().ai_model_input->count(), 0);
        QVERIFY(desk.ai().ai_custom_card->isHidden());
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
    }

    void a_failed_save_leaves_the_database_as_it_was_data()
    {
        // Each row breaks one save in its own way. The message column holds the start of the text
        // expected in the error box.
        QTest::addColumn<Step>("break_it");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("lab") << Step([](SettingsDesk& d) {
            refuse_writes_to(d.conn(), QStringLiteral("system_settings"));
        }) << "Save Lab Settings"
                             << "Failed to save lab settings: disk is full";
        QTest::newRow("logo copy") << Step([](SettingsDesk& d) {
            // A file where the logos folder belongs: the copy cannot be made.
            write_file(uploads_dir(QStringLiteral("logos")), "not a folder");
            // The save reads the picture after this step has returned. A plain local folder would
            // be deleted by then, and the copy would fail for the wrong reason; a static one lasts
            // until the program ends.
            static QTemporaryDir dir;
            ScriptedFileDialogs dialogs;
            dialogs.file_answers = {picture(dir, QStringLiteral("logo.png"))};
            d.general().upload_logo();
        }) << "Save Lab Settings"
                                   << "Failed to save lab settings: Cannot create the uploads folder";
        QTest::newRow("phone") << Step([](SettingsDesk& d) {
            refuse_writes_to(d.conn(), QStringLiteral("app_settings"));
        }) << "Save Phone Settings"
                               << "Failed to save phone settings: disk is full";
        QTest::newRow("folder") << Step([](SettingsDesk& d) {
            refuse_writes_to(d.conn(), QStringLiteral("app_settings"));
        }) << "Save File Settings"
                                << "Failed to save file settings: disk is full";
        QTest::newRow("theme") << Step([](SettingsDesk& d) {
            refuse_writes_to(d.conn(), QStringLiteral("app_settings"));
        }) << "Save UI Settings"
                               << "Failed to apply theme: disk is full";
        QTest::newRow("ai, at its fourth key") << Step([](SettingsDesk& d) {
            // The trigger refuses just this key, so the keys written before it in the same save
            // succeed first. The unchanged snapshot then proves that they were rolled back
            // together and that the save is not done key by key.
            refuse_writes_to(d.conn(), QStringLiteral("app_settings"), QStringLiteral("NEW.key = 'ai_custom_model'"));
            d.ai().ai_mode_combo->setCurrentIndex(2);
            QTest::keyClicks(d.ai().ai_api_key_input, QStringLiteral("sk-new"));
        }) << "Save AI Settings"
                                               << "Failed to save AI settings: disk is full";
    }

    void a_failed_save_leaves_the_database_as_it_was()
    {
        QFETCH(Step, break_it);
        QFETCH(QString, button);
        QFETCH(QString, message);
        SettingsDesk desk;
        desk.open();
        // Every row makes these two edits, whichever section it breaks. They give the end of the
        // test something to look for: typed text that must survive and a theme that must not be
        // applied.
        QTest::keyClicks(desk.general().billing_company_name, QStringLiteral("Rao Labs"));
        desk.general().dark_mode->setChecked(true);
        break_it(desk);
        // Taken after the step, so that whatever the step itself put into the database is part of
        // the starting state, and only the save can make a difference.
        const QStringList before = database_snapshot(*desk.db.other_connection());
        const std::shared_ptr<ShownBox> shown = answer_box();
        // The click is queued so that it runs while the next line waits. A direct click would not
        // return until the error box closed.
        QMetaObject::invokeMethod(desk.button(button), "click", Qt::QueuedConnection);
        QTRY_VERIFY(!shown->labels.isEmpty());
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        // Only the start is compared, because the box may add details after the expected text,
        // such as a path.
        QVERIFY2(shown->message.startsWith(message), qPrintable(shown->message));
        // A failed save has to roll back. A transaction left open would keep the database locked
        // for others and carry half a save into the next one.
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
        // Dark was ticked but could not be stored, so the running theme must still be light:
        // storing comes before applying.
        QCOMPARE(current_theme.name, QStringLiteral("light"));
        QVERIFY(toast_texts().filter(QStringLiteral("saved")).isEmpty());
        // The form keeps what was typed, so the user can try again without entering it a second
        // time.
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));
    }

    void a_read_only_account_sees_the_values_and_cannot_change_them()
    {
        SettingsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})"));
        update_system_settings(committed(desk.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Labs")}});
        desk.open();
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));
        for (const char* text : {"Save Lab Settings", "Save Phone Settings", "Save File Settings", "Save UI Settings",
                                 "Save AI Settings", "Upload Logo"}) {
            // The lookup by text gives null when no such button is on offer, so the page must not
            // show these to an account that may only read.
            QVERIFY2(!desk.button(QLatin1String(text)), text);
        }
        const QStringList before = database_snapshot(*desk.db.other_connection());
        // setText() works on a disabled field, so the handler below is given a real change to
        // store. Without it, an unchanged database would prove nothing.
        desk.general().billing_company_name->setText(QStringLiteral("Changed"));
        const std::shared_ptr<ShownBox> shown = answer_box();
        // The handler runs from the event loop, so its modal box opens while the next line waits.
        // The page is the timer's context, which drops the call if the page is deleted first.
        QTimer::singleShot(0, desk.page.get(), [&desk] { desk.general()._save_lab_settings(); });
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        QTimer::singleShot(0, desk.page.get(), [&desk] { desk.ai()._save_ai_settings(); });
        // Arming the answer after the timer is still in time, because the timer cannot fire until
        // the wait below handles events.
        const std::shared_ptr<ShownBox> again = answer_box();
        QTRY_VERIFY(again->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
    }

    // A viewer is not offered the reset, and one reached all the same refuses.
    void a_read_only_account_cannot_reset_the_form()
    {
        SettingsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})"));
        update_system_settings(committed(desk.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Labs")}});
        SettingsPage& page = desk.open();
        QPushButton* reset = desk.ribbon_reset();
        // Unlike the save buttons, the reset can still be reached here; it is checked for being
        // both hidden and disabled, as either one alone would leave a way to it.
        QVERIFY(reset && reset->isHidden() && !reset->isEnabled());
        const std::shared_ptr<ShownBox> shown = answer_box();
        QTimer::singleShot(0, desk.page.get(), [&page] { page.reset_settings(); });
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        // The right is checked before the question is asked, so a viewer is not asked to confirm
        // something that is then refused.
        QVERIFY(!shown->labels.contains(QStringLiteral("Reset Settings?")));
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));
    }

    // Nor can a viewer type, tick or choose in any card: every input shows the disabled look,
    // and real keys and clicks change none.
    void a_read_only_account_edits_no_input()
    {
        SettingsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})"));
        update_system_settings(committed(desk.conn()),
                               {{QStringLiteral("billing_company_name"), QStringLiteral("Rao Labs")}});
        SettingsPage& page = desk.open();
        // The walk covers the inputs found on the page at run time, so a field added later is
        // tested without a change here, and the message names the one that failed.
        for (QWidget* input : inputs_of(page)) QVERIFY2(!input->isEnabled(), qPrintable(described(input)));
        QVERIFY(!desk.button(QStringLiteral("Browse...")));

        // QWidget drops key and mouse events while it is disabled, so real input must leave the
        // text as it was. setText() would get past that and test nothing.
        QTest::keyClicks(desk.general().billing_company_name, QStringLiteral("'; DROP TABLE x; --"));
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));
        for (QCheckBox* box : {desk.general().dark_mode, page.backup_settings->sync_enabled}) {
            const bool was = box->isChecked();
            QTest::mouseClick(box, Qt::LeftButton);
            QTest::keyClick(box, Qt::Key_Space);
            QCOMPARE(box->isChecked(), was);
        }
        IconComboBox* code = desk.general().phone_country_code_combo;
        const int shown_code = code->currentIndex();
        // On an enabled combo box the Down key moves to the next entry, so an unchanged index
        // shows that the key was ignored.
        QTest::keyClick(code, Qt::Key_Down);
        QCOMPARE(code->currentIndex(), shown_code);
    }

    // An editor keeps every input and the reset.
    void an_editor_keeps_every_input_and_the_reset()
    {
        SettingsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read", "update"]})"));
        SettingsPage& page = desk.open();
        QVERIFY(!desk.ribbon_reset()->isHidden() && desk.ribbon_reset()->isEnabled());
        for (QWidget* input : inputs_of(page)) {
            // The schedule's boxes follow the server's configuration as well as the right.
            if (page.backup_settings->isAncestorOf(input)) continue;
            QVERIFY2(input->isEnabled(), qPrintable(described(input)));
        }
        QTest::keyClicks(desk.general().billing_company_name, QStringLiteral("Rao Labs"));
        QCOMPARE(desk.general().billing_company_name->text(), QStringLiteral("Rao Labs"));
    }

    // What stores itself or starts something on the update and backup cards is out of a
    // viewer's reach too; the box keeps showing its value.
    void a_read_only_account_starts_nothing_on_any_card()
    {
        SettingsDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"settings": ["read"]})"));
        SettingsPage& page = desk.open();
        QCheckBox* auto_checks = page.update_settings->auto_check_updates;
        QVERIFY(auto_checks->isVisible());
        QVERIFY(!auto_checks->isEnabled());
        const QStringList before = database_snapshot(*desk.db.other_connection());
        QTest::mouseClick(auto_checks, Qt::LeftButton);
        // The box starts ticked with nothing stored, so a click that got through would clear it
        // and, as it saves itself, also change the snapshot.
        QVERIFY(auto_checks->isChecked());
        for (QPushButton* button :
             {page.update_settings->btn_install_update, page.backup_settings->btn_gdrive_connect}) {
            QVERIFY2(!button->isVisible() && !button->isEnabled(), qPrintable(button->text()));
        }
        QVERIFY(!desk.button(QStringLiteral("Connect Google Drive")));

        // Reached all the same, each handler refuses.
        const std::shared_ptr<ShownBox> shown = answer_box();
        QTimer::singleShot(0, desk.page.get(), [&page] { page.backup_settings->_on_gdrive_connect(); });
        QTRY_VERIFY(shown->labels.contains(QStringLiteral("Access Denied")));
        // The label still offers to connect, so the handler refused before it began the sign-in.
        QCOMPARE(page.backup_settings->btn_gdrive_connect->text(), QStringLiteral("Connect Google Drive"));
        const std::shared_ptr<ShownBox> again = answer_box();
        QTimer::singleShot(0, desk.page.get(), [&page] { page.update_settings->_on_install_update(); });
        QTRY_VERIFY(again->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(database_snapshot(*desk.db.other_connection()), before);
    }

    void every_section_header_shows_its_icon_data()
    {
        QTest::addColumn<QString>("title");
        // The titles double as row names and as the text to search for, so they must match the
        // section headers exactly.
        for (const char* title : {"Lab Settings", "Phone Settings", "File Management & Exports", "Application UI",
                                  "AI Configuration", "Software Update", "Backup & Sync"}) {
            QTest::newRow(title) << QString::fromUtf8(title);
        }
    }
    void every_section_header_shows_its_icon()
    {
        QFETCH(QString, title);
        SettingsDesk desk;
        SettingsPage& page = desk.open();
        QLabel* header = nullptr;
        for (QLabel* label : page.findChildren<QLabel*>()) {
            if (label->text() == title) header = label;
        }
        QVERIFY(header);
        // The icon is expected as the first item of the layout that holds the title. If that place
        // holds a nested layout, widget() is null, the cast passes the null on, and the next check
        // fails cleanly.
        auto* icon = qobject_cast<QLabel*>(header->parentWidget()->layout()->itemAt(0)->widget());
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());
    }

    // The page holds the two designers it builds on its own connection, shown nowhere; a new one
    // replaces the one held before.
    void the_template_designers_are_built_on_the_pages_connection_and_kept()
    {
        SettingsDesk desk;
        SettingsPage& page = desk.open();
        // Opening the page must build neither designer; each one is made only when asked for.
        QVERIFY(!page.findChild<QTabWidget*>());
        QVERIFY(!page.template_editor);
        QVERIFY(!page.invoice_template_editor);

        // QPointer turns null when its object is deleted. That is how the test sees that making a
        // second designer destroys the first and does not leave it behind.
        const QPointer<ReportTemplateEditor> first = page.create_template_settings();
        QVERIFY(first);
        QCOMPARE(page.template_editor.get(), first.data());
        // Addresses are compared, not values: the designer has to work on the page's own services,
        // not on a copy.
        QCOMPARE(&first->services, &page.services);
        // With no parent, no widget tree will delete the designer, so the page's own member is
        // what keeps it alive and ends it.
        QVERIFY(!first->parent());
        QVERIFY(!first->isVisible());
        const QPointer<ReportTemplateEditor> second = page.create_template_settings();
        QVERIFY(!first);
        QCOMPARE(page.template_editor.get(), second.data());

        const QPointer<InvoiceTemplateEditor> invoice = page._create_invoice_template_tab();
        QCOMPARE(page.invoice_template_editor.get(), invoice.data());
        QCOMPARE(invoice->services, &page.services);
        QVERIFY(!invoice->preview_mode);
        QVERIFY(!invoice->parent());
        QVERIFY(!invoice->isVisible());
        const QPointer<InvoiceTemplateEditor> next = page._create_invoice_template_tab();
        QVERIFY(!invoice);
        QCOMPARE(page.invoice_template_editor.get(), next.data());
        // The two designers are held apart, so replacing the invoice one leaves the report one
        // untouched.
        QCOMPARE(page.template_editor.get(), second.data());
    }

    // The real main window with the real settings page: saving the theme stores it and
    // rebuilds the window, the settings page a new one.
    void saving_the_theme_rebuilds_the_window()
    {
        // Declared first and so destroyed last: the database file under this folder is in use
        // until the controller is gone.
        TempAppData data;
        // The services outlive the window: its close hands the monitor to a worker.
        RecordingServices services;
        AppController controller(std::make_unique<LocalDatabase>(data.root() + QStringLiteral("/lab.db")));
        add_known_account(controller.db->get_connection(), QStringLiteral("root"), QStringLiteral("super_admin"),
                          QStringLiteral("{}"));
        QVERIFY(controller.auth_manager->login(QStringLiteral("root"), kKnownPassword));
        const ServiceHub hub = services.hub();
        controller.main_window =
            std::make_unique<MainWindow>(*controller.auth_manager, default_page_table(), hub, refused_probe_targets());
        // Together these two connections make the chain under test: a theme change restyles the
        // application, and the finished restyle has the controller reload the window.
        const QMetaObject::Connection restyle =
            connect(ThemeManager::signal(), &ThemeSignal::theme_changed, qApp, &reapply_global_styles);
        const QMetaObject::Connection reload = connect(style_signal(), &StyleSignal::styles_reapplied, &controller,
                                                       &AppController::soft_reload_main_window);
        // The reference is used again after the reload, so the reload must rebuild the pages
        // inside this same window object and not replace the window.
        MainWindow& window = *controller.main_window;
        window.show();
        window.switch_page(QStringLiteral("settings"));
        const QPointer<SettingsPage> before =
            qobject_cast<SettingsPage*>(window.pages.value(QStringLiteral("settings")));
        QVERIFY(before);
        before->general_settings->dark_mode->setChecked(true);
        // The save handler is called directly, so its own call stack is still inside the page when
        // the theme switch is asked for.
        before->general_settings->_save_ui_settings();

        // Applied once the click is over: the switch deletes the page that asked for it.
        QVERIFY(before);
        // Turns true once the old page has been deleted. Everything below must wait for this, as
        // the stored pages are being exchanged until then.
        QTRY_VERIFY(!before);
        // qApp outlives this test, so the restyle connection would stay and run again on theme
        // changes in later tests. The reload is cut as well, before the controller goes away.
        disconnect(restyle);
        disconnect(reload);
        QCOMPARE(current_theme.name, QStringLiteral("dark"));
        QCOMPARE(get_setting(controller.db->get_connection(), QStringLiteral("theme_mode")), QStringLiteral("dark"));
        // The page is looked up again by its key, since the pointer held earlier belonged to the
        // deleted one.
        auto* after = qobject_cast<SettingsPage*>(window.pages.value(QStringLiteral("settings")));
        QVERIFY(after && after != before.data());
        QCOMPARE(window.content_area->currentWidget(), after);
        // The new page loads its values from the database, so the ticked box shows that the theme
        // was stored before the rebuild.
        QVERIFY(after->general_settings->dark_mode->isChecked());
        QVERIFY(toast_texts().contains(QStringLiteral("UI theme applied!")));
        // Closed while the controller and the services still exist, because closing the window
        // makes use of them.
        window.close();
    }

private:
    static void use_light()
    {
        // The theme is set before the styles are applied, so that they are applied under light.
        // The call is made outright because within this class only the window test connects a
        // restyle to the theme signal.
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }
};

// Creates the QApplication and runs all the slots in one process, which is why the theme, the
// styles and any toasts can carry from one test into the next.
QTEST_MAIN(SettingsPageTest)
#include "test_settings_page.moc"
