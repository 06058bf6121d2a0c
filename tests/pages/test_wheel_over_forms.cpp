// The wheel turned over the pages' own boxes while a form is scrolled, as the window system
// turns it: the form scrolls, the boxes keep their values, and Save stores what was stored.
#include "operations/reports/reports_service.h"
#include "pages/reports/report_form_widget.h"
#include "pages/reports/reports_page.h"
#include "pages/reports/result_section.h"
#include "pages/reports/titration_result_table.h"
#include "pages/samples/sample_combo_box.h"
#include "support/clinical_rows.h"
#include "support/page_desk.h"
#include "support/program_style.h"
#include "support/real_wheel.h"
#include "support/shot_path.h"
#include "ui/wheel_guard.h"
#include "ui/widgets/buttons.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtTest>

namespace {

using Desk = PageDesk<ReportsPage>;

// The same day as report_date in the stored payload. The page is handed this function rather than
// a date value.
QDate desk_today() { return {2026, 3, 5}; }

// These names must equal the antigens and dilutions written in the test's JSON configuration
// below. The prefix S. Typhi is also what the query in stored_titres filters on.
const QStringList kAntigens{QStringLiteral("S. Typhi O"), QStringLiteral("S. Typhi H")};
const QStringList kDilutions{QStringLiteral("1/20"), QStringLiteral("1/40"), QStringLiteral("1/80"),
                             QStringLiteral("1/160")};

// A Widal test as the built-in catalogue keeps it (one row per antigen, the grid from its
// configuration) and a report on it with every titre "-", below a long blood count.
qint64 stored_widal_report(Db& conn)
{
    const qint64 patient = add_patient(conn, QStringLiteral("Asha"), QStringLiteral("Rao"));
    const qint64 sample = add_sample(conn, patient, QStringLiteral("LAB-1"));
    const qint64 cbc = add_test(conn, QStringLiteral("CBC"));
    const qint64 widal = add_test(conn, QStringLiteral("Widal Test (Typhoid)"),
                                  QStringLiteral(R"({"antigens": ["S. Typhi O", "S. Typhi H"], )"
                                                 R"("dilutions": ["1/20", "1/40", "1/80", "1/160"]})"));
    // The type is set by a direct update after add_test. The payload names the same type for its
    // Widal group, and the test later expects exactly one titration grid in the form.
    conn.execute(QStringLiteral("UPDATE diagnostic_tests SET report_type = 'titration' WHERE id = ?"), {widal});
    // One catalogue row per antigen, whereas the stored results further down have one row per
    // antigen and dilution.
    for (const QString& antigen : kAntigens) add_test_parameter(conn, widal, antigen, QStringLiteral("<1:80"), {});
    // Twelve results, 10 to 21. They come first in test_groups, which puts the Widal grid far
    // enough down that the form has to be scrolled.
    QVariantList counts;
    for (int i = 0; i < 12; ++i) {
        counts << QVariantMap{{QStringLiteral("parameter_name"), QStringLiteral("Count %1").arg(i)},
                              {QStringLiteral("result_value"), QString::number(10 + i)},
                              {QStringLiteral("reference_range"), QStringLiteral("5 - 20")}};
    }
    // Two antigens times four dilutions give eight rows, antigen by antigen. The third is named
    // "S. Typhi O (1/80)" and, like the others, holds "-".
    QVariantList titres;
    for (const QString& antigen : kAntigens) {
        for (const QString& dilution : kDilutions) {
            titres << QVariantMap{{QStringLiteral("parameter_name"), antigen + " (" + dilution + ")"},
                                  {QStringLiteral("parameter_group"), antigen},
                                  {QStringLiteral("result_value"), QStringLiteral("-")}};
        }
    }
    const QVariantMap payload{
        {QStringLiteral("patient_id"), patient},
        {QStringLiteral("test_ids"), QVariantList{cbc, widal}},
        {QStringLiteral("report_date"), QStringLiteral("2026-03-05")},
        {QStringLiteral("result_text"), QString()},
        {QStringLiteral("test_groups"),
         QVariantList{QVariantMap{{QStringLiteral("test_id"), cbc},
                                  {QStringLiteral("test_name"), QStringLiteral("CBC")},
                                  {QStringLiteral("params"), counts}},
                      QVariantMap{{QStringLiteral("test_id"), widal},
                                  {QStringLiteral("test_name"), QStringLiteral("Widal Test (Typhoid)")},
                                  {QStringLiteral("report_type"), QStringLiteral("titration")},
                                  {QStringLiteral("params"), titres}}}},
        {QStringLiteral("sample_id"), sample},
    };
    return ReportsService(conn).create(report_entry_from_record(payload), QVariant());
}

// Lists each titre as name=value in row order, so two calls compare equal only if names, values
// and order all match. The LIKE filter leaves out the blood count rows, whose names start with
// Count.
QStringList stored_titres(Db& conn, qint64 report_id)
{
    QStringList titres;
    for (const Record& row : conn.query(QStringLiteral("SELECT parameter_name, result_value FROM report_parameters "
                                                       "WHERE report_id = ? AND parameter_name LIKE 'S. Typhi%' "
                                                       "ORDER BY id"),
                                        {report_id})) {
        titres << row.value("parameter_name").toString() + QLatin1Char('=') + row.value("result_value").toString();
    }
    return titres;
}

}  // namespace

class TestWheelOverForms : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        style_as_the_program(ThemeManager::current().name);
        // A filter on the application object sees events for all widgets of the GUI thread before
        // they do, so the guard covers boxes created later by any test here.
        qApp->installEventFilter(&guard_);
    }

    void scrolling_the_edit_form_keeps_a_stored_titre()
    {
        style_as_the_program(QStringLiteral("light"));
        Desk desk;
        Db& conn = desk.conn();
        const qint64 report = stored_widal_report(conn);
        // The signed-in user's id comes from the auth manager, and a users row with that id is
        // added to the database the page works on.
        const QVariant user_id = desk.user.auth()->get_current_user()->value("id");
        conn.execute(QStringLiteral("INSERT INTO users (id, username, password_hash) VALUES (?, 'desk', 'x')"),
                     {user_id});
        conn.commit();
        // Taken before the page opens, as the reference for the comparison after Save.
        const QStringList titres = stored_titres(conn, report);
        QCOMPARE(titres.size(), 8);
        QVERIFY(titres.contains(QStringLiteral("S. Typhi O (1/80)=-")));

        ReportsPage& page = desk.open(nullptr, &desk_today);
        // Focus can only be judged in an active window, so the test waits for activation before it
        // touches the form.
        QApplication::setActiveWindow(&page);
        QVERIFY(QTest::qWaitForWindowActive(&page));
        desk.press(0, QStringLiteral("Edit"));
        ReportFormWidget* form = page.form_widget();
        // Both conditions are needed: a form without results may also report no unsaved edits, so
        // the rows must be there as well before the grid is looked up.
        QTRY_VERIFY(!page.has_unsaved_edits() && !form->result_section->parameter_rows().isEmpty());
        QList<TitrationResultTable*> grids = form->findChildren<TitrationResultTable*>();
        QCOMPARE(grids.size(), 1);
        // The cells in antigen order, dilutions across: the third is S. Typhi O at 1/80.
        QList<QComboBox*> cells;
        for (QWidget* input : grids.first()->get_editable_inputs()) cells << qobject_cast<QComboBox*>(input);
        QComboBox* at_80 = cells.at(2);
        QVERIFY(at_80);
        // Scrolled to the cell once the form has laid its results out.
        QWidget* viewport = form->form_scroll->viewport();
        // The lambda runs again on each retry, and scrolls again each time, because a layout still
        // settling can move the cell. It passes once the whole cell lies inside the viewport and
        // the widget found at its centre is the cell or a child of it, so that nothing covers the
        // spot where the wheel will turn.
        QTRY_VERIFY([&] {
            form->form_scroll->ensureWidgetVisible(at_80, 0, 200);
            const QWidget* hit = page.childAt(page.mapFromGlobal(at_80->mapToGlobal(at_80->rect().center())));
            return viewport->rect().contains(QRect(at_80->mapTo(viewport, QPoint(0, 0)), at_80->size()))
                   && (hit == at_80 || at_80->isAncestorOf(hit));
        }());
        // The focus has to be elsewhere beforehand, otherwise the later check that the wheel did
        // not give it to the cell would prove nothing.
        QWidget* focused = QApplication::focusWidget();
        QVERIFY(focused && focused != at_80);
        const int scrolled = form->form_scroll->verticalScrollBar()->value();

        // The pointer rests over the cell while three notches scroll the form under it.
        turn_real_wheel_over(at_80, 3);
        // Three claims are checked separately: the value stayed, the focus did not move to the
        // cell, and the scroll bar advanced. Without the last one, a wheel event that got lost
        // would pass as well.
        QCOMPARE(at_80->currentText(), QStringLiteral("-"));
        QVERIFY2(!at_80->hasFocus(), "the wheel gave the cell the focus");
        QVERIFY2(form->form_scroll->verticalScrollBar()->value() > scrolled, "the form did not scroll");
        QVERIFY(page.grab().save(shot_path(QStringLiteral("wheel_over_stored_titre"))));

        // Return of the stack to index 0 is taken as the sign that the save has gone through; only
        // then are the rows read again.
        QTest::mouseClick(form->save_btn, Qt::LeftButton);
        QTRY_COMPARE(page.stacked_widget->currentIndex(), 0);
        QCOMPARE(stored_titres(conn, report), titres);
        drop_program_style();
    }

    // The sample form's picker, editable or not, in a scrolled form.
    void a_sample_picker_keeps_its_choice_data()
    {
        // QtTest runs the test of the same name once per row. An editable combo box has a line
        // edit inside it, so the pointer may then be over a child widget instead of the box
        // itself.
        QTest::addColumn<bool>("editable");
        QTest::newRow("picker") << false;
        QTest::newRow("typeable picker") << true;
    }
    void a_sample_picker_keeps_its_choice()
    {
        QFETCH(bool, editable);
        QScrollArea area;
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        // Holds the focus from the start, so that a picker taking it on a wheel turn would be
        // noticed.
        auto* focused = new QLineEdit;
        layout->addWidget(focused);
        // The 250 pixels keep the picker below the top edge yet inside the 500 pixel window, and
        // the 1500 below it make the content taller than the window, which gives the area
        // something to scroll.
        layout->addSpacing(250);
        auto* picker = new SampleComboBox;
        picker->addItems({QStringLiteral("LAB-1  \u2022  Asha Rao"), QStringLiteral("LAB-2  \u2022  Ravi Kumar"),
                          QStringLiteral("LAB-3  \u2022  Mira Sen")});
        picker->setEditable(editable);
        layout->addWidget(picker);
        layout->addSpacing(1500);
        // The scroll area takes ownership of content, and with it of the widgets in its layout.
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(500, 500);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));
        focused->setFocus();
        QTRY_VERIFY(focused->hasFocus());

        turn_real_wheel_over(picker, 4);
        // The first entry is current and two more follow, so a downward wheel turn would have had
        // somewhere to go. The bar starts at 0, and a value above 0 shows the turn was downward
        // and reached the area.
        QCOMPARE(picker->currentIndex(), 0);
        QVERIFY(focused->hasFocus());
        QVERIFY(area.verticalScrollBar()->value() > 0);
    }

private:
    // Installing an event filter does not transfer ownership, so the guard is a member and lives
    // as long as the test object.
    WheelGuard guard_;
};

// Real widgets need the QApplication that this macro creates.
QTEST_MAIN(TestWheelOverForms)
#include "test_wheel_over_forms.moc"
