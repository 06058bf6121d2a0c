#include "advance_desk.h"
#include "data/repositories/system_settings.h"
#include "support/committed.h"
#include "support/toast_texts.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/theme.h"

#include <QCompleter>
#include <QItemSelectionModel>
#include <QShortcut>
#include <QSignalSpy>
#include <QtTest>

namespace {

constexpr int kId = 0;
constexpr int kPatient = 1;
constexpr int kPhone = 2;
constexpr int kTests = 3;
constexpr int kAmount = 4;
constexpr int kMode = 5;
constexpr int kDate = 6;

// Advance 12 (Asha, 250, Cash) and 13 (Ravi without a phone, 99.5, UPI, a bare date).
struct ListedDesk : AdvanceDesk {
    explicit ListedDesk(const QString& role = QStringLiteral("super_admin"),
                        const QString& permissions = QStringLiteral("{}"))
        : AdvanceDesk(role, permissions)
    {
        asha = add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"), QStringLiteral("9876543210"));
        ravi = add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar"), QVariant());
        const qint64 cbc = db.add_test(QStringLiteral("Complete Blood Count (CBC)"), 450);
        const qint64 asha_report = db.add_report(asha, cbc, QStringLiteral("2025-01-31"));
        db.link_report_test(asha_report, cbc);
        db.link_report_test(asha_report, db.add_test(QStringLiteral("Liver Function Tests (LFT)"), 600));
        add_advance(12, asha, asha_report, 250, QStringLiteral("Cash"), QStringLiteral("2025-01-31 10:30:00"));
        add_advance(13, ravi, db.add_report(ravi, cbc), 99.5, QStringLiteral("UPI"), QStringLiteral("2025-02-01"));
    }

    QStringList row_texts(int row) const
    {
        QStringList cells;
        for (int column = kId; column <= kDate; ++column) cells << page->table->text(row, column);
        return cells;
    }

    qint64 asha = 0, ravi = 0;
};

}  // namespace

// The advance payments page: its list, search and delete, its rights, and the form it opens.
class AdvancePaymentsPageTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void lists_every_advance_newest_first()
    {
        ListedDesk desk;
        desk.open_page();
        QCOMPARE(desk.page->table->row_count(), 2);
        QCOMPARE(desk.row_texts(0), (QStringList{"13", "Ravi Kumar", "", "CBC", "\u20B999.50", "UPI", "2025-02-01"}));
        QCOMPARE(desk.row_texts(1),
                 (QStringList{"12", "Asha Rao", "9876543210", "CBC, LFT", "\u20B9250.00", "Cash", "2025-01-31"}));
        QCOMPARE(desk.tooltips_of(0), QStringList{"Delete"});
        QVERIFY(desk.page->table->model()->index(0, kAmount).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                & Qt::AlignRight);
    }

    void amounts_follow_the_settings_currency()
    {
        ListedDesk desk;
        update_system_settings(committed(desk.conn()), {{QStringLiteral("currency_symbol"), QStringLiteral("$")}});
        desk.open_page();
        QCOMPARE(desk.visible(kAmount), (QStringList{"$99.50", "$250.00"}));
    }

    void no_advances_no_rows()
    {
        AdvanceDesk desk;
        desk.open_page();
        QCOMPARE(desk.page->table->row_count(), 0);
    }

    void search_reads_names_and_phones_only_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("capitals and blanks") << "  ASHA " << QStringList{"12"};
        QTest::newRow("last name") << "kumar" << QStringList{"13"};
        QTest::newRow("phone digits") << "43210" << QStringList{"12"};
        QTest::newRow("empty") << "" << QStringList{"13", "12"};
        QTest::newRow("id") << "13" << QStringList{};
        QTest::newRow("tests") << "CBC" << QStringList{};
        QTest::newRow("amount") << "250" << QStringList{};
        QTest::newRow("mode") << "Cash" << QStringList{};
        QTest::newRow("date") << "2025" << QStringList{};
    }

    void search_reads_names_and_phones_only()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, ids);
        ListedDesk desk;
        desk.open_page();
        desk.search(text);
        QCOMPARE(desk.visible(kId), ids);
        // A reload keeps what the user is looking for.
        desk.page->refresh_data();
        desk.settle();
        QCOMPARE(desk.visible(kId), ids);
    }

    void a_long_list_fills_whole_under_the_search_in_force()
    {
        ListedDesk desk;
        // More advances than one step of the fill: every one is listed, Asha's on even ids.
        constexpr int kMany = 2 * ListPage::FILL_STEP + 500;
        desk.conn().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n "
                                           "WHERE i < ?) INSERT INTO advance_payments (id, patient_id, amount, "
                                           "payment_mode, payment_date, created_at) SELECT i, CASE i % 2 WHEN 0 THEN ? "
                                           "ELSE ? END, 10, 'Cash', '2025-03-01', '2025-03-01 09:00:00' FROM n"),
                            {99 + kMany, desk.asha, desk.ravi});
        desk.conn().commit();
        desk.open_page();
        // Typed while the later rows are still being added.
        desk.search(QStringLiteral("asha"));
        QTRY_COMPARE(desk.page->table->row_count(), kMany + 2);
        const QStringList shown = desk.visible(kId);
        QCOMPARE(shown.size(), kMany / 2 + 1);
        QCOMPARE(shown.first(), QString::number(98 + kMany));
        QCOMPARE(shown.last(), QStringLiteral("12"));
        for (const QString& id : shown) QVERIFY(id == QStringLiteral("12") || id.toInt() % 2 == 0);
        QCOMPARE(desk.page->table->text(kMany + 1, kId), QStringLiteral("12"));
    }

    void delete_asks_then_deletes_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << "Yes" << QStringList{"13"};
        QTest::newRow("No") << "No" << QStringList{"13", "12"};
    }

    void delete_asks_then_deletes()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        ListedDesk desk;
        desk.open_page();
        const auto asked = answer_box(answer);
        desk.press(desk.row_where(kId, QStringLiteral("12")), QStringLiteral("Delete"));
        QVERIFY(asked->labels.contains(QStringLiteral("Confirm")));
        QCOMPARE(asked->message, QStringLiteral("Delete this advance payment?"));
        desk.settle();
        QCOMPARE(desk.visible(kId), left);
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), left.size());
        QCOMPARE(toast_texts().contains(QStringLiteral("Advance payment deleted successfully.")), answer == "Yes");
    }

    void a_delete_during_a_load_is_not_left_listed()
    {
        ListedDesk desk;
        desk.open_page();
        desk.page->refresh_data();
        QVERIFY(desk.page->is_loading());
        answer_box(QStringLiteral("Yes"));
        desk.page->_delete(12);
        desk.settle();
        QCOMPARE(desk.visible(kId), QStringList{"13"});
    }

    void an_advance_gone_meanwhile_is_reported()
    {
        ListedDesk desk;
        desk.open_page();
        const std::unique_ptr<Db> other = desk.db.other_connection();
        other->execute(QStringLiteral("DELETE FROM advance_payments WHERE id = 12"));
        other->commit();
        answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        desk.page->_delete(12);
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        desk.settle();
        QCOMPARE(desk.visible(kId), QStringList{"13"});
    }

    void a_staff_user_gets_only_the_rights_granted_data()
    {
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("new_shown");
        QTest::addColumn<bool>("delete_shown");
        QTest::newRow("read only") << R"(["read"])" << false << false;
        QTest::newRow("create") << R"(["read", "create"])" << true << false;
        QTest::newRow("delete") << R"(["read", "delete"])" << false << true;
    }

    void a_staff_user_gets_only_the_rights_granted()
    {
        QFETCH(QString, rights);
        QFETCH(bool, new_shown);
        QFETCH(bool, delete_shown);
        ListedDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"advance_payments": %1})").arg(rights));
        desk.open_page();
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, new_shown);
        QCOMPARE(desk.tooltips_of(0).contains(QStringLiteral("Delete")), delete_shown);
        if (new_shown) return;
        const auto refused = answer_box();
        desk.page->show_create_dialog();
        QVERIFY(refused->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(refused->message, QStringLiteral("You don't have local staff permission to add in Advance Payments."));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        if (delete_shown) return;
        const auto delete_refused = answer_box();
        desk.page->_delete(12);
        QVERIFY(delete_refused->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 2);
    }

    // The window's Ctrl+A opens a new advance, except in the table, which selects its rows.
    void ctrl_a_in_the_table_selects_its_rows()
    {
        ListedDesk desk;
        desk.open_page();
        QVERIFY(QTest::qWaitForWindowActive(desk.page.get()));
        QShortcut window_shortcut(QKeySequence(QStringLiteral("Ctrl+A")), desk.page.get());
        QSignalSpy new_advance(&window_shortcut, &QShortcut::activated);
        desk.page->table->setFocus();
        QTest::keyClick(desk.page->table, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(new_advance.count(), 0);
        QCOMPARE(desk.page->table->selectionModel()->selectedRows().size(), 2);

        desk.page->setFocusPolicy(Qt::StrongFocus);
        desk.page->setFocus();
        QTest::keyClick(desk.page.get(), Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(new_advance.count(), 1);
    }

    void the_form_opens_reset_and_the_ribbon_follows()
    {
        ListedDesk desk;
        desk.open_page();
        QLineEdit* search = desk.ribbon.nav_bar->search_input;
        desk.search(QStringLiteral("asha"));
        QTest::mouseClick(desk.ribbon_button(QStringLiteral("New")), Qt::LeftButton);
        AdvancePaymentFormWidget* form = desk.page->form_widget;
        QCOMPARE(desk.page->stacked_widget->currentWidget(), form);
        QVERIFY(search->isHidden());
        QVERIFY(!desk.ribbon_button(QStringLiteral("New")));

        choose(form->pt_combo, QStringLiteral("Asha"));
        form->amount_input->setText(QStringLiteral("75"));
        form->notes_input->setPlainText(QStringLiteral("left over"));
        form->mode_combo->setCurrentIndex(3);
        form->date_edit->setDate(QDate(2020, 1, 1));
        // Cancel asks before the typed advance goes.
        QString asked;
        answer_next_modal([&asked](QDialog* question) {
            asked = read_box(question).message;
            click_button(question, QStringLiteral("Yes"));
        });
        QTest::mouseClick(form->btn_cancel, Qt::LeftButton);
        QCOMPARE(asked, QStringLiteral("Discard unsaved changes?"));
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QVERIFY(!search->isHidden());
        QCOMPARE(search->text(), QString());
        QVERIFY(desk.ribbon_button(QStringLiteral("New")));
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 2);

        desk.page->show_create_dialog();
        QVERIFY(!desk.page->has_unsaved_edits());
        form->amount_input->setText(QStringLiteral("5"));
        QVERIFY(desk.page->has_unsaved_edits());
        desk.page->show_create_dialog();
        QCOMPARE(form->pt_combo->currentIndex(), 0);
        QCOMPARE(form->report_combo->count(), 0);
        QCOMPARE(form->amount_input->text(), QString());
        QCOMPARE(form->notes_input->toPlainText(), QString());
        QCOMPARE(form->mode_combo->currentText(), QStringLiteral("Cash"));
        QCOMPARE(form->date_edit->date(), ADVANCE_TODAY);
    }

    void a_saved_advance_is_listed_at_once()
    {
        ListedDesk desk;
        const qint64 meena = desk.add_patient(QStringLiteral("Meena"), QStringLiteral("Das"), QStringLiteral("91234"));
        desk.db.add_report(meena, desk.db.add_test(QStringLiteral("ESR"), 120));
        desk.open_page();
        desk.page->show_create_dialog();
        AdvancePaymentFormWidget* form = desk.page->form_widget;
        choose(form->pt_combo, QStringLiteral("Meena"));
        form->amount_input->setText(QStringLiteral("60"));
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        desk.settle();
        QCOMPARE(desk.row_texts(0).mid(kPatient),
                 (QStringList{"Meena Das", "91234", "ESR", "\u20B960.00", "Cash", "2025-02-03"}));
    }

    void enter_walks_the_form_and_saves_at_the_mode()
    {
        ListedDesk desk;
        const qint64 meena = desk.add_patient(QStringLiteral("Meena"), QStringLiteral("Das"), QStringLiteral("91234"));
        desk.db.add_report(meena, desk.db.add_test(QStringLiteral("ESR"), 120));
        desk.open_page();
        QVERIFY(QTest::qWaitForWindowActive(desk.page.get()));
        desk.page->show_create_dialog();
        AdvancePaymentFormWidget* form = desk.page->form_widget;
        choose(form->pt_combo, QStringLiteral("Meena"));
        const auto focus_in = [](QWidget* field) {
            QWidget* focus = QApplication::focusWidget();
            return focus == field || field->isAncestorOf(focus);
        };
        form->pt_combo->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QVERIFY(focus_in(form->pt_combo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(focus_in(form->report_combo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(focus_in(form->amount_input));
        QTest::keyClicks(form->amount_input, QStringLiteral("15"));
        QTest::keyClick(form->amount_input, Qt::Key_Return);
        QVERIFY(focus_in(form->mode_combo));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(desk.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(desk.db.count(QStringLiteral("advance_payments")), 3);
        const Record stored =
            *desk.conn().query_one(QStringLiteral("SELECT amount FROM advance_payments WHERE id NOT IN (12, 13)"));
        QCOMPARE(stored.value("amount").toDouble(), 15.0);
    }

    void typed_search_finds_patients_after_a_pause()
    {
        ListedDesk desk;
        desk.add_patient(QStringLiteral("Rahul"), QStringLiteral("Sen"), QStringLiteral("70000"));
        desk.open_page();
        desk.page->show_create_dialog();
        AdvancePaymentFormWidget* form = desk.page->form_widget;
        QLineEdit* text = form->pt_combo->lineEdit();
        text->clear();
        QTest::keyClicks(text, QStringLiteral("ra "));
        QVERIFY(form->_pt_search_timer->isActive());
        QTRY_COMPARE(entries(form->pt_combo), (QStringList{"Select a patient\u2026", "Rahul Sen \u2014 70000",
                                                           "Ravi Kumar \u2014", "Asha Rao \u2014 9876543210"}));
        QCOMPARE(text->text(), QStringLiteral("ra "));
        QCOMPARE(text->cursorPosition(), 3);

        QTest::keyClicks(text, QStringLiteral("zzz"));
        QTRY_COMPARE(entries(form->pt_combo), QStringList{"Select a patient\u2026"});
        QCOMPARE(text->text(), QStringLiteral("ra zzz"));

        // Erasing the text brings back every patient at once and opens the suggestions.
        text->selectAll();
        QTest::keyClick(text, Qt::Key_Backspace);
        QVERIFY(!form->_pt_search_timer->isActive());
        QCOMPARE(form->pt_combo->count(), 4);
        QCOMPARE(form->report_combo->count(), 0);
        QTRY_VERIFY(form->pt_combo->completer()->popup()->isVisible());
    }
};

QTEST_MAIN(AdvancePaymentsPageTest)
#include "test_advance_payments_page.moc"
