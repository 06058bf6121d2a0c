#include "advance_desk.h"
#include "support/cell_text_width.h"
#include "support/shot_window.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/list_table.h"

#include <QHeaderView>

#include <QtTest>

// The advance payments list, its form and the quick dialog, in both themes, for review.
class AdvancePaymentsScreenshots : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void page_form_and_dialog_data() { add_theme_rows(); }

    void page_form_and_dialog()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        AdvanceDesk desk;
        const qint64 asha = desk.add_patient(QStringLiteral("Asha"), QStringLiteral("Rao"),
                                             QStringLiteral("+91 98765 43210"), QStringLiteral("Mrs"));
        const qint64 ravi = desk.add_patient(QStringLiteral("Ravi"), QStringLiteral("Kumar — ರವಿ"), QVariant());
        const qint64 cbc = desk.db.add_test(QStringLiteral("Complete Blood Count (CBC)"), 450);
        const qint64 lft = desk.db.add_test(QStringLiteral("Liver Function Tests (LFT)"), 849.5);
        const qint64 paid = desk.db.add_report(asha, cbc, QStringLiteral("2025-01-31"));
        desk.db.link_report_test(paid, cbc);
        desk.db.link_report_test(paid, lft);
        desk.db.add_report(asha, lft, QStringLiteral("2025-02-01"));
        desk.add_advance(12, asha, paid, 250, QStringLiteral("Cash"));
        desk.add_advance(13, ravi, desk.db.add_report(ravi, cbc), 99.5, QStringLiteral("UPI"),
                         QStringLiteral("2025-02-01"));

        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new AdvancePaymentsPage(desk.advances, nullptr, [] { return ADVANCE_TODAY; });
        set_auth_manager(page, desk.user.auth());
        window.stack(page, 1);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QTest::qWait(50);
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 2; }, 5000));
        QVERIFY(window.save(QStringLiteral("advance_payments_%1_list").arg(theme)));

        page->show_create_dialog();
        AdvancePaymentFormWidget* form = page->form_widget;
        choose(form->pt_combo, QStringLiteral("Mrs Asha"));
        form->amount_input->setText(QStringLiteral("300"));
        form->notes_input->setPlainText(QStringLiteral("Paid at the front desk"));
        QTest::qWait(50);
        QVERIFY(window.save(QStringLiteral("advance_payments_%1_form").arg(theme)));

        AdvancePaymentDialog dialog(desk.advances, page, [] { return ADVANCE_TODAY; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        choose(dialog.pt_combo, QStringLiteral("Mrs Asha"));
        dialog.report_combo->setCurrentIndex(1);
        dialog.amount_input->setText(QStringLiteral("1e3"));
        dialog.amount_input->setFocus();
        QTest::keyClick(dialog.amount_input, Qt::Key_Return);
        QTest::qWait(50);
        QVERIFY(dialog.grab().save(shot_path(QStringLiteral("advance_payments_%1_dialog").arg(theme))));
    }
    // Beside the open sidebar of a 1366 x 768 window: the numbers and the "Payment Mode" header
    // read whole, however long the names and tests beside them.
    void numbers_and_headers_whole_at_1366()
    {
        use_theme(QStringLiteral("light"));
        AdvanceDesk desk;
        const qint64 patient =
            desk.add_patient(QStringLiteral("Venkataraghavan Subramaniam"), QStringLiteral("Krishnamurthy Iyengar"),
                             QStringLiteral("+91 98765 43210"), QStringLiteral("Mr"));
        const qint64 report = desk.db.add_report(patient, desk.db.add_test(QStringLiteral("Thyroid Profile"), 700));
        for (const char* name : {"Complete Blood Count (CBC)", "Liver Function Tests (LFT)", "Vitamin D3 (25-OH)"})
            desk.db.link_report_test(report, desk.db.add_test(QString::fromLatin1(name), 450));
        desk.add_advance(104857, patient, report, 12500.5, QStringLiteral("Bank Transfer"));
        ShotWindow window;
        auto* ribbon = new RibbonToolbar;
        window.stack(ribbon);
        auto* page = new AdvancePaymentsPage(desk.advances, nullptr, [] { return ADVANCE_TODAY; });
        set_auth_manager(page, desk.user.auth());
        window.stack(page, 1);
        window.resize(1126, 768);
        window.show();
        page->on_page_shown(ribbon->nav_bar.get());
        QVERIFY(QTest::qWaitFor([page] { return !page->is_loading() && page->table->row_count() == 1; }, 5000));
        QTest::qWait(50);
        ListTable* table = page->table;
        for (int column : {0, 2, 4, 5, 6}) {
            const QString text = table->text(0, column);
            QVERIFY2(cell_text_width(table, table->model()->index(0, column)) <= table->columnWidth(column),
                     qPrintable(text + QStringLiteral(" in %1").arg(table->columnWidth(column))));
            QVERIFY2(table->horizontalHeader()->sectionSizeHint(column) <= table->columnWidth(column),
                     qPrintable(table->model()->headerData(column, Qt::Horizontal).toString()));
        }
        const int right = table->columnViewportPosition(7) + table->columnWidth(7);
        QVERIFY(right <= table->viewport()->width());
        QVERIFY(window.save(QStringLiteral("advance_payments_light_list_1366")));
    }
};

QTEST_MAIN(AdvancePaymentsScreenshots)
#include "test_advance_payments_screenshots.moc"
