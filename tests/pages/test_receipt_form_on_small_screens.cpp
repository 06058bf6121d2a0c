// The new-receipt form in the real main window as it opens on the front desk's screens: every
// field can be reached, scrolling where it must, and shows whole, beside no other, in both
// themes, with and without a refused bill; the lines keep their height and the cards their box.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "pages/receipts/billing_lines_model.h"
#include "pages/receipts/billing_page.h"
#include "pages/receipts/receipt_form_widget.h"
#include "pages/receipts/report_card_widget.h"
#include "support/cell_text_width.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/in_view.h"
#include "support/real_wheel.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/icon_combo_box.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/cards.h"
#include "ui/widgets/inputs.h"
#include "ui/widgets/list_table.h"

#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The tests of the first report: names no abbreviation shortens, too many for a narrow card.
const QStringList kLongReport{QStringLiteral("Ferritin"),     QStringLiteral("Creatinine"),
                              QStringLiteral("Phosphorus"),   QStringLiteral("Bilirubin"),
                              QStringLiteral("Electrolytes"), QStringLiteral("Triglycerides")};

// A patient of two reports of eight tests in all, the first paid in advance.
void seed(Db& conn)
{
    const qint64 patient = add_patient(conn, QStringLiteral("Lakshmi"), QStringLiteral("Narayanan"));
    const QList<QStringList> reports{kLongReport,
                                     {QStringLiteral("Complete Blood Count (CBC)"), QStringLiteral("Lipid Profile")}};
    for (const QStringList& names : reports) {
        QList<qint64> tests;
        for (const QString& name : names) {
            const qint64 test = add_test(conn, name);
            conn.execute(QStringLiteral("UPDATE diagnostic_tests SET price = 450 WHERE id = ?"), {test});
            tests << test;
        }
        const qint64 report = add_report(conn, patient, tests.first());
        for (const qint64 test : tests)
            conn.execute(QStringLiteral("INSERT INTO report_tests (report_id, test_id) VALUES (?, ?)"), {report, test});
        if (names == kLongReport) {
            conn.execute(QStringLiteral("INSERT INTO advance_payments (patient_id, report_id, amount, payment_mode, "
                                        "payment_date, created_at) VALUES (?, ?, 300, 'Cash', '2026-12-27 10:30:00', "
                                        "'2026-12-27 10:30:00')"),
                         {patient, report});
        }
    }
    conn.commit();
}

// A third report of the seeded patient, billed on a receipt already.
void receipt_a_third_report(Db& conn)
{
    const qint64 patient = conn.query(QStringLiteral("SELECT id FROM patients")).first().value("id").toLongLong();
    const qint64 report = add_report(conn, patient, add_test(conn, QStringLiteral("Urine Culture")));
    conn.execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_id, patient_name_snapshot, "
                                "total_amount, grand_total) VALUES ('RCP-1', ?, 'Lakshmi Narayanan', 450, 450)"),
                 {patient});
    conn.execute(QStringLiteral("INSERT INTO receipt_items (receipt_id, report_id, test_name_snapshot) "
                                "VALUES (last_insert_rowid(), ?, 'Urine Culture')"),
                 {report});
    conn.commit();
}

// The scroll area `widget` lies in, if any.
QScrollArea* scroll_area_of(QWidget* widget)
{
    for (QWidget* at = widget->parentWidget(); at; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) return area;
    }
    return nullptr;
}

// Turns the wheel over the scroll bar of the scroll area `field` lies in (over the area itself it
// may scroll a table inside), up to the top and then down, until the field shows whole; false
// when it never does.
bool scroll_into_view(QWidget* field, QWidget* window)
{
    // What the user sees: the layouts a turn of the wheel asked for have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (wholly_in_view(field, window)) return true;
    QScrollArea* area = scroll_area_of(field);
    if (!area || !area->verticalScrollBar()->isVisible()) return false;
    QScrollBar* bar = area->verticalScrollBar();
    turn_real_wheel_over(bar, 30, QPoint(0, 120));
    for (int notch = 0; notch < 30; ++notch) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        if (wholly_in_view(field, window)) return true;
        turn_real_wheel_over(bar, 1);
    }
    return wholly_in_view(field, window);
}

// `widget`'s rectangle in `ancestor`.
QRect in_ancestor(const QWidget* widget, const QWidget* ancestor)
{
    return QRect(widget->mapTo(ancestor, QPoint(0, 0)), widget->size());
}

QLabel* label_reading(const QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

// The real window at the size it opens at on `screen`, in the program's look, on the receipts page with the form open
// and every card of the seeded patient ticked by a click: eight lines.
struct OpenForm {
    explicit OpenForm(QSize screen)
    {
        // The program's own sheet, whose fonts and paddings size every row.
        apply_global_styles(qApp);
        if (!user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")))
            QTest::qFail("no sign-in", __FILE__, __LINE__);
        seed(user.database().get_connection());
        desk = std::make_unique<DeskWindow>(*user.auth(), main_window_geometry(screen).size());
        desk->window.activateWindow();
        if (!QTest::qWaitForWindowActive(&desk->window)) QTest::qFail("window not active", __FILE__, __LINE__);
        desk->window.switch_page(QStringLiteral("receipts"));
        page = dynamic_cast<BillingPage*>(desk->window.pages.value(QStringLiteral("receipts")));
        page->show_create_dialog();
        form = page->form_widget();
        form->pt_combo->setCurrentIndex(1);
        // The cards are laid out once the event loop runs again.
        QTest::qWait(50);
        for (ReportCardWidget* card : form->_report_cards) QTest::mouseClick(card, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(20);
        column = form->findChild<QScrollArea*>(QStringLiteral("ReceiptTotalsScroll"));
    }

    SignedInUser user;
    std::unique_ptr<DeskWindow> desk;
    BillingPage* page = nullptr;
    ReceiptFormWidget* form = nullptr;
    QScrollArea* column = nullptr;
};

void add_screen_rows()
{
    QTest::addColumn<QSize>("screen");
    for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 768)})
        QTest::addRow("%dx%d", size.width(), size.height()) << size;
}

}  // namespace

class ReceiptFormOnSmallScreensTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    // The right column at every window size: the lines table keeps 150 to 210 px, the column is
    // never squeezed below what it needs nor wider than its view, and each row of it (captions,
    // inputs, grand total, due) lies wholly below the one before.
    void the_column_keeps_its_rows_apart_data() { add_screen_rows(); }
    void the_column_keeps_its_rows_apart()
    {
        QFETCH(QSize, screen);
        OpenForm open(screen);
        ReceiptFormWidget* form = open.form;
        QCOMPARE(form->billing_lines->rowCount(), 8);
        QVERIFY2(form->items_table->height() >= ReceiptFormWidget::LINES_MIN_HEIGHT
                     && form->items_table->height() <= ReceiptFormWidget::LINES_MAX_HEIGHT,
                 qPrintable(QString::number(form->items_table->height())));
        QWidget* content = open.column->widget();
        QVERIFY2(
            content->height() >= content->minimumSizeHint().height(),
            qPrintable(QStringLiteral("%1 of %2").arg(content->height()).arg(content->minimumSizeHint().height())));
        QVERIFY(content->width() <= open.column->viewport()->width());
        QVERIFY(content->minimumSizeHint().width() <= open.column->viewport()->width());

        const QList<QList<QWidget*>> rows{
            {label_reading(content, QStringLiteral("3. Invoice Items"))},
            {form->items_table},
            {label_reading(content, QStringLiteral("4. Payment & Totals"))},
            {label_reading(content, QStringLiteral("Mode")), label_reading(content, QStringLiteral("Status")),
             label_reading(content, QStringLiteral("Amount Paid"))},
            {form->pay_mode, form->pay_status, form->amt_paid},
            {label_reading(content, QStringLiteral("Subtotal:")), form->lbl_subtot},
            {label_reading(content, QStringLiteral("Discount:")), form->f_disc_flat, form->f_disc_pct},
            {label_reading(content, QStringLiteral("Tax %:")), form->f_tax},
            {form->findChild<QWidget*>(QStringLiteral("ReceiptGrandCard"))},
            {label_reading(content, QStringLiteral("Advance:")), form->lbl_advance},
            {label_reading(content, QStringLiteral("Due Amount:")), form->lbl_due},
        };
        int above = 0;
        for (const QList<QWidget*>& row : rows) {
            int bottom = above;
            for (QWidget* field : row) {
                QVERIFY(field);
                const QRect at = in_ancestor(field, content);
                const QString name = field->objectName().isEmpty()
                                         ? QString::fromLatin1(field->metaObject()->className())
                                         : field->objectName();
                QVERIFY2(at.top() >= above, qPrintable(QStringLiteral("%1 at %2 lies over the row above, down to %3")
                                                           .arg(name)
                                                           .arg(at.top())
                                                           .arg(above)));
                QVERIFY2(field->height() >= std::min(field->minimumSizeHint().height(), field->maximumHeight()),
                         qPrintable(name + QStringLiteral(" is squeezed")));
                QVERIFY2(at.right() < content->width(), qPrintable(name + QStringLiteral(" runs out on the right")));
                bottom = std::max(bottom, at.bottom() + 1);
            }
            above = bottom;
        }
    }

    // The form's card keeps 24 px at its sides, 20 above and 24 below its parts and 18 between
    // them; each new receipt opens at the top of both columns, the focus on none of the column's
    // fields, wherever the last one ended: opened by the ribbon's New, or from the list.
    void a_new_receipt_opens_at_its_top_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("by_new");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
            for (const char* theme : {"light", "dark"}) {
                for (const bool by_new : {true, false}) {
                    QTest::addRow("%dx%d %s, %s", size.width(), size.height(), theme,
                                  by_new ? "by New" : "from the list")
                        << size << QString::fromLatin1(theme) << by_new;
                }
            }
        }
    }
    void a_new_receipt_opens_at_its_top()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        QFETCH(bool, by_new);
        ThemeManager::set_theme(theme);
        OpenForm open(screen);
        ReceiptFormWidget* form = open.form;
        auto* card = form->findChild<ModernCard*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(card);
        QCOMPARE(card->layout()->contentsMargins(), QMargins(24, 20, 24, 24));
        QCOMPARE(card->layout()->spacing(), 18);

        // The receipt ends with the tax typed, the column scrolled to its end.
        QScrollBar* column = open.column->verticalScrollBar();
        QScrollBar* cards = form->reports_scroll->verticalScrollBar();
        form->f_tax->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(form->f_tax, QStringLiteral("5"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        column->setValue(column->maximum());
        cards->setValue(cards->maximum());
        QVERIFY2(column->value() > 0, qPrintable(QString::number(column->maximum())));
        QTest::mouseClick(form->btn_generate, Qt::LeftButton);
        QTRY_COMPARE(open.page->stacked_widget->currentIndex(), 0);
        QCOMPARE(count_rows(open.user.database().get_connection(), QStringLiteral("receipts")), 1);

        if (by_new) {
            QPushButton* add = nullptr;
            for (QPushButton* button : open.desk->window.ribbon->findChildren<QPushButton*>()) {
                if (button->text() == QLatin1String("New") && button->isVisible()) add = button;
            }
            QVERIFY(add);
            QTest::mouseClick(add, Qt::LeftButton);
        } else {
            open.page->findChild<ListTable*>()->setFocus(Qt::OtherFocusReason);
            open.page->show_create_dialog();
        }
        QTRY_COMPARE(open.page->stacked_widget->currentWidget(), form);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(50);
        const QString tag =
            QStringLiteral("%1x%2_%3_%4").arg(screen.width()).arg(screen.height()).arg(theme).arg(by_new);
        open.desk->window.grab().save(shot_path(QStringLiteral("receipt_reopened_") + tag));
        QCOMPARE(column->value(), 0);
        QCOMPARE(cards->value(), 0);
        QVERIFY(wholly_in_view(label_reading(open.column->widget(), QStringLiteral("3. Invoice Items")),
                               &open.desk->window));
        QVERIFY(wholly_in_view(form->pt_combo, &open.desk->window));
        QVERIFY(!form->focusWidget() || !open.column->isAncestorOf(form->focusWidget()));
    }

    // Tab or Shift+Tab to a field under the column's view scrolls it whole into view.
    void tab_scrolls_the_field_into_view_data() { add_screen_rows(); }
    void tab_scrolls_the_field_into_view()
    {
        QFETCH(QSize, screen);
        OpenForm open(screen);
        ReceiptFormWidget* form = open.form;
        QWidget* window = &open.desk->window;
        QScrollBar* bar = open.column->verticalScrollBar();
        QWidget* content = open.column->widget();
        const int view = open.column->viewport()->height();
        struct Step {
            QWidget* from;
            QWidget* to;
            Qt::KeyboardModifiers modifiers;
            int scrolled_to;
        };
        const QRect tax = in_ancestor(form->f_tax, content);
        int below_the_fold = 0;
        // Within the column, and back into it from the Cancel button under it.
        for (const Step& step : {Step{form->f_disc_pct, form->f_tax, Qt::NoModifier, tax.bottom() + 1 - view - 12},
                                 Step{form->btn_cancel, form->f_tax, Qt::ShiftModifier, 0}}) {
            // The view stops short of the field, with the field the focus leaves in view.
            bar->setValue(step.scrolled_to);
            QCoreApplication::processEvents();
            // A tall window shows the field wherever the column stands.
            if (wholly_in_view(step.to, window)) continue;
            ++below_the_fold;
            step.from->setFocus(Qt::OtherFocusReason);
            QVERIFY(wholly_in_view(step.from, window));
            QTest::keyClick(step.from, Qt::Key_Tab, step.modifiers);
            QCOMPARE(QApplication::focusWidget(), step.to);
            QVERIFY2(wholly_in_view(step.to, window), qPrintable(QString::number(bar->value())));
        }
        if (screen.height() < 1080) QCOMPARE(below_the_fold, 2);
    }

    // The report cards fit the list's view at every window size: none wider than it, the price
    // whole, a long test list cut with "…" and whole in its tooltip.
    void the_cards_fit_their_box_data() { add_screen_rows(); }
    void the_cards_fit_their_box()
    {
        QFETCH(QSize, screen);
        OpenForm open(screen);
        receipt_a_third_report(open.user.database().get_connection());
        // Picked again, the patient's cards are built anew, the receipted one with its badge.
        open.form->pt_combo->setCurrentIndex(0);
        open.form->pt_combo->setCurrentIndex(1);
        QTest::qWait(50);
        QWidget* list = open.form->reports_scroll->viewport();
        QCOMPARE(open.form->_report_cards.size(), 3);
        QLabel* badge = open.form->reports_container->findChild<QLabel*>(QStringLiteral("ReceiptedBadge"));
        QVERIFY(badge);
        QCOMPARE(badge->text(), QStringLiteral("\u2713 Receipted"));
        QVERIFY2(badge->contentsRect().width() >= badge->fontMetrics().horizontalAdvance(badge->text()),
                 qPrintable(QStringLiteral("the badge is cut")));
        open.form->grab().save(shot_path(QStringLiteral("receipt_cards_%1").arg(screen.width())));
        for (ReportCardWidget* card : open.form->_report_cards) {
            const QRect at = in_ancestor(card, list);
            QVERIFY2(
                at.left() >= 0 && at.right() < list->width(),
                qPrintable(QStringLiteral("a card of %1 px in a list of %2").arg(card->width()).arg(list->width())));
            for (QLabel* label : card->findChildren<QLabel*>()) {
                const QRect label_at = in_ancestor(label, card);
                QVERIFY2(card->rect().contains(label_at), qPrintable(label->text()));
                const int room = label->contentsRect().width();
                if (label->property("look").toString() == QLatin1String("receipt_card_price")) {
                    QVERIFY(label->text().startsWith(QStringLiteral("Rs")));
                    QVERIFY2(room >= label->fontMetrics().horizontalAdvance(label->text()),
                             qPrintable(label->text() + QStringLiteral(" is cut")));
                }
            }
        }
        const QString whole = kLongReport.join(QStringLiteral(", "));
        QLabel* tests = nullptr;
        for (QLabel* label : open.form->reports_container->findChildren<QLabel*>()) {
            if (label->toolTip() == whole) tests = label;
        }
        QVERIFY(tests);
        const int room = tests->contentsRect().width();
        QCOMPARE(tests->text(), tests->fontMetrics().elidedText(whole, Qt::ElideRight, room));
        QVERIFY(tests->fontMetrics().horizontalAdvance(tests->text()) <= room);
        // The narrow screens cut the list.
        if (screen.width() < 1920) QVERIFY2(tests->text().endsWith(QChar(0x2026)), qPrintable(tests->text()));
        // Cut again when the window widens.
        open.desk->window.resize(open.desk->window.width() + 300, open.desk->window.height());
        QTRY_COMPARE(tests->text(),
                     tests->fontMetrics().elidedText(whole, Qt::ElideRight, tests->contentsRect().width()));
        QVERIFY(tests->contentsRect().width() > room);
    }

    // Every line's test name reads whole, wrapped in the room the figures leave it, at every
    // window size and after the window narrows.
    void the_lines_show_their_names_whole_data() { add_screen_rows(); }
    void the_lines_show_their_names_whole()
    {
        QFETCH(QSize, screen);
        OpenForm open(screen);
        // A name with a long word, picked again with its cards.
        Db& conn = open.user.database().get_connection();
        conn.execute(
            QStringLiteral("UPDATE diagnostic_tests SET name = 'Erythrocyte Sedimentation Rate (ESR)' "
                           "WHERE name = 'Lipid Profile'"));
        conn.commit();
        open.form->pt_combo->setCurrentIndex(0);
        open.form->pt_combo->setCurrentIndex(1);
        QTest::qWait(50);
        for (ReportCardWidget* card : open.form->_report_cards) QTest::mouseClick(card, Qt::LeftButton);
        QTest::qWait(20);
        QTableView* lines = open.form->items_table;
        QCOMPARE(lines->model()->rowCount(), 8);
        const auto expect_whole_names = [&] {
            const int room = lines->columnWidth(BillingLinesModel::NAME)
                             - cell_text_width(lines, lines->model()->index(0, BillingLinesModel::NAME), QString());
            for (int row = 0; row < lines->model()->rowCount(); ++row) {
                const QString name = lines->model()->index(row, BillingLinesModel::NAME).data().toString();
                for (const QString& word : name.split(QLatin1Char(' ')))
                    QVERIFY2(lines->fontMetrics().horizontalAdvance(word) <= room,
                             qPrintable(QStringLiteral("%1 is cut in %2 px").arg(word).arg(room)));
                const int wrapped =
                    lines->fontMetrics().boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, name).height();
                // The item's padding above and below, and its bottom line.
                QVERIFY2(lines->rowHeight(row) >= wrapped + 2 * 8 + 1,
                         qPrintable(QStringLiteral("%1 needs %2 px in a row of %3, %4 px wide")
                                        .arg(name)
                                        .arg(wrapped)
                                        .arg(lines->rowHeight(row))
                                        .arg(room)));
            }
        };
        expect_whole_names();
        open.desk->window.resize(open.desk->window.width() - 200, open.desk->window.height());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QTest::qWait(20);
        expect_whole_names();
        QVERIFY2(lines->height() >= ReceiptFormWidget::LINES_MIN_HEIGHT
                     && lines->height() <= ReceiptFormWidget::LINES_MAX_HEIGHT,
                 qPrintable(QString::number(lines->height())));
        lines->scrollToBottom();
        QTest::qWait(20);
        QVERIFY(lines->grab().save(shot_path(QStringLiteral("receipt_lines_%1").arg(screen.width()))));
    }

    // The button reads "Deselect All" once every card is ticked: each text shows whole.
    void select_all_reads_whole_in_both_texts_data() { add_screen_rows(); }
    void select_all_reads_whole_in_both_texts()
    {
        QFETCH(QSize, screen);
        OpenForm open(screen);
        QPushButton* button = open.form->btn_sel_all;
        QStringList seen;
        for (int press = 0; press < 3; ++press) {
            QTest::mouseClick(button, Qt::LeftButton);
            seen << button->text();
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(QStringLiteral("\"%1\" in %2 px").arg(button->text()).arg(button->width())));
            QVERIFY(button->width() >= 120);
        }
        seen.removeDuplicates();
        QCOMPARE(seen.size(), 2);
    }

    void every_field_is_reachable_and_whole_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("refused");
        for (const QSize size : {QSize(1920, 1080), QSize(1366, 768), QSize(1024, 768)}) {
            for (const char* theme : {"light", "dark"}) {
                for (const bool refused : {false, true}) {
                    QTest::addRow("%dx%d %s%s", size.width(), size.height(), theme, refused ? " refused" : "")
                        << size << QString::fromLatin1(theme) << refused;
                }
            }
        }
    }
    void every_field_is_reachable_and_whole()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        QFETCH(bool, refused);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        seed(user.database().get_connection());
        // The size the window opens at on that screen.
        DeskWindow desk(*user.auth(), main_window_geometry(screen).size());
        MainWindow& window = desk.window;
        window.switch_page(QStringLiteral("receipts"));
        auto* page = dynamic_cast<BillingPage*>(window.pages.value(QStringLiteral("receipts")));
        QVERIFY(page);
        page->show_create_dialog();
        ReceiptFormWidget* form = page->form_widget();
        QTRY_COMPARE(form->pt_combo->count(), 2);
        form->pt_combo->setCurrentIndex(1);
        QCOMPARE(form->_report_cards.size(), 2);
        // The cards are laid out once the event loop runs again.
        QTest::qWait(50);
        for (ReportCardWidget* card : form->_report_cards) {
            QVERIFY(scroll_into_view(card, &window));
            QTest::mouseClick(card, Qt::LeftButton);
        }
        QTRY_COMPARE(form->selected_reports.size(), 2);
        if (refused) {
            QVERIFY(scroll_into_view(form->f_disc_flat, &window));
            QTest::mouseClick(form->f_disc_flat, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), form->f_disc_flat);
            form->f_disc_flat->selectAll();
            QTest::keyClicks(form->f_disc_flat, QStringLiteral("99999"));
            QVERIFY(form->lbl_bill_refusal->isVisible());
            // The refusal comes into view beside the discount being typed, which stays whole.
            QTRY_VERIFY2(wholly_in_view(form->lbl_bill_refusal, &window), "the refusal is out of view");
            QVERIFY2(wholly_in_view(form->f_disc_flat, &window), "the typed discount is cut by the refusal");
        }
        QTest::qWait(50);
        const QString shot = QStringLiteral("receipt_form_%1x%2_%3%4")
                                 .arg(screen.width())
                                 .arg(screen.height())
                                 .arg(theme, refused ? QStringLiteral("_refused") : QString());
        QVERIFY(window.grab().save(shot_path(shot)));
        // And the foot of the column: the grand total, the advance and the due.
        QScrollBar* column_bar =
            form->findChild<QScrollArea*>(QStringLiteral("ReceiptTotalsScroll"))->verticalScrollBar();
        const int opened_at = column_bar->value();
        column_bar->setValue(column_bar->maximum());
        QVERIFY(window.grab().save(shot_path(shot + QStringLiteral("_foot"))));
        column_bar->setValue(opened_at);

        QList<QWidget*> fields{form->pt_combo,   form->btn_sel_all, form->items_table, form->pay_mode,
                               form->pay_status, form->amt_paid,    form->f_disc_flat, form->f_disc_pct,
                               form->f_tax,      form->lbl_subtot,  form->lbl_grand,   form->lbl_advance,
                               form->lbl_due,    form->btn_cancel,  form->btn_generate};
        for (ReportCardWidget* card : form->_report_cards) fields << card;
        // The headings and captions that say what each field is.
        for (QLabel* label : form->findChildren<QLabel*>()) {
            const QString look = label->property("look").toString();
            if (look == QLatin1String("receipt_section") || look == QLatin1String("receipt_pay_caption")
                || look == QLatin1String("receipt_total_caption"))
                fields << label;
        }
        fields << form->findChild<QWidget*>(QStringLiteral("ReceiptGrandCard"));
        if (refused) fields << form->lbl_bill_refusal;
        for (QWidget* field : fields) {
            const auto* label = qobject_cast<QLabel*>(field);
            const QString name = label                           ? label->text()
                                 : field->objectName().isEmpty() ? QString::fromLatin1(field->metaObject()->className())
                                                                 : field->objectName();
            QVERIFY2(scroll_into_view(field, &window), qPrintable(name + QStringLiteral(" is never shown whole")));
            // As high as it needs, or as its fixed height.
            const int needed = std::min(field->minimumSizeHint().height(), field->maximumHeight());
            QVERIFY2(field->height() >= needed,
                     qPrintable(QStringLiteral("%1 is %2 px high of %3").arg(name).arg(field->height()).arg(needed)));
            // Nothing else of the form lies over it.
            for (QWidget* other : fields) {
                if (other == field || !other->isVisible() || !wholly_in_view(other, &window)
                    || other->isAncestorOf(field) || field->isAncestorOf(other))
                    continue;
                QVERIFY2(!in_ancestor(field, &window).intersects(in_ancestor(other, &window)),
                         qPrintable(name + QStringLiteral(" overlaps ") + other->metaObject()->className()));
            }
        }
    }
};

QTEST_MAIN(ReceiptFormOnSmallScreensTest)
#include "test_receipt_form_on_small_screens.moc"
