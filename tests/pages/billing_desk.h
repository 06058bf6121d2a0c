#pragma once

#include "core/isolated_text.h"
#include "data/connection.h"
#include "data/repositories/receipts.h"
#include "pages/receipts/billing_lines_model.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/report_card_widget.h"
#include "support/committed.h"
#include "support/page_desk.h"
#include "ui/icon_combo_box.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"

#include <QLineEdit>
#include <QTableView>
#include <QtTest>

// The receipts page on a real database, with the rows billing reads.
struct BillingDesk : PageDesk<BillingPage> {
    using PageDesk::PageDesk;
    // The page goes before the service it holds.
    ~BillingDesk() { page.reset(); }

    BillingPage& open(const QString& module) { return show_opened(new BillingPage(receipts, module)); }

    ReceiptsService receipts{conn()};
};

// A patient with a title and a phone.
inline qint64 add_billed_patient(RepoDatabase& db, const QString& title, const QString& first, const QString& last,
                                 const QVariant& phone = QStringLiteral("9876543210"))
{
    const qint64 id = db.add_patient(first, last);
    db.conn().execute(QStringLiteral("UPDATE patients SET title = ?, phone = ? WHERE id = ?"), {title, phone, id});
    db.conn().commit();
    return id;
}

// A report of `patient` that links the tests, in order, dated `date`.
inline qint64 add_linked_report(RepoDatabase& db, qint64 patient, const QList<qint64>& tests,
                                const QString& date = QStringLiteral("2026-03-01"))
{
    const qint64 report = db.add_report(patient, tests.first(), date);
    for (qint64 test : tests) db.link_report_test(report, test);
    return report;
}

inline void add_advance(Db& conn, qint64 id, qint64 patient, qint64 report, double amount, const QString& mode)
{
    conn.execute(QStringLiteral("INSERT INTO advance_payments (id, patient_id, report_id, amount, payment_mode, "
                                "payment_date, created_at) VALUES (?, ?, ?, ?, ?, '2024-01-05 10:30:00', "
                                "'2024-01-05 10:30:00')"),
                 {id, patient, report, amount, mode});
    conn.commit();
}

// A stored receipt as a list row shows it.
inline qint64 add_stored_receipt(Db& conn, const QVariant& patient, const QString& name, double grand_total,
                                 const QString& status, const QString& mode, const Records& items = {})
{
    const qint64 id = create_receipt(committed(conn),
                                     {{"patient_id", patient},
                                      {"patient_name_snapshot", name},
                                      {"total_amount", grand_total},
                                      {"discount", 0.0},
                                      {"tax", 0.0},
                                      {"grand_total", grand_total},
                                      {"payment_status", status},
                                      {"amount_paid", grand_total},
                                      {"due_amount", 0.0},
                                      {"payment_mode", mode}},
                                     items);
    // A fixed time, so what the list shows does not follow the clock.
    conn.execute(QStringLiteral("UPDATE receipts SET created_at = '2026-03-02 09:15:00' WHERE id = ?"), {id});
    conn.commit();
    return id;
}

// Chooses the patient whose entry starts with `name` and waits for the cards.
inline void choose_patient(ReceiptFormWidget* form, const QString& name)
{
    for (int index = 1; index < form->pt_combo->count(); ++index) {
        if (without_isolates(form->pt_combo->itemText(index)).startsWith(name)) {
            form->pt_combo->setCurrentIndex(index);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no patient %1").arg(name)), __FILE__, __LINE__);
}

// The text of the form's line `row` in column `column`, as the grid shows it.
inline QString line_cell(const ReceiptFormWidget* form, int row, int column)
{
    return form->billing_lines->index(row, column).data().toString();
}

inline int line_count(const ReceiptFormWidget* form) { return form->billing_lines->rowCount(); }

inline QStringList item_rows(const ReceiptFormWidget* form)
{
    QStringList rows;
    for (int row = 0; row < line_count(form); ++row) {
        QStringList cells;
        for (int column = 0; column < BillingLinesModel::COLUMN_COUNT; ++column) cells << line_cell(form, row, column);
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

// Types `text` over the quantity of line `row` as a user does: F2, the text, Return; the cell then
// shows `shown` (the typed text unless said otherwise).
inline void type_quantity(ReceiptFormWidget* form, int row, const QString& text, const QString& shown = {})
{
    QTableView* grid = form->items_table;
    grid->setCurrentIndex(form->billing_lines->index(row, BillingLinesModel::QUANTITY));
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once control returns to the event loop.
    QTRY_COMPARE(line_cell(form, row, BillingLinesModel::QUANTITY), shown.isNull() ? text : shown);
}
