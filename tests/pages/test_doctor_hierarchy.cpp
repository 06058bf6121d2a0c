/*
 * Qt Test cases that check a tree of doctors grouped by clinic, first through the model alone and
 * then through the window that fills it. The model tests pass hand-made records to refresh() and
 * read cells back by index. The window tests put rows into a DashboardDesk database, build the
 * window, wait for its load to finish and then drive selection, menus and buttons. Each test
 * builds its own model or desk, so no rows carry over; the theme set in initTestCase() is shared.
 */
#include "dashboard_desk.h"
#include "pages/dashboard/doctor_hierarchy_model.h"
#include "pages/dashboard/doctor_hierarchy_window.h"
#include "support/clinical_rows.h"
#include "support/shot_path.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "ui/theme.h"

#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Builds a record from a column map, so the model tests need no database. Id 1 and 2 patients are
// the same in every record: a clinic with two doctors must therefore show 4 patients, and nothing
// here can rely on distinct ids.
HierarchyDoctor doctor_record(const QString& name, const QVariant& specialty, const QVariant& revenue,
                              const QVariant& status = QStringLiteral("Active"))
{
    return hierarchy_doctor_from_record({{"id", 1},
                                         {"name", name},
                                         {"specialty", specialty},
                                         {"qualification", "MD"},
                                         {"contact", "5"},
                                         {"patients", 2},
                                         {"revenue", revenue},
                                         {"status", status}});
}

// Reads the text of one column for the direct children of `parent`, without descending further. An
// invalid parent, passed as {}, gives the clinic rows.
QStringList column_texts(const QAbstractItemModel& model, const QModelIndex& parent, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(parent); ++row) texts << model.index(row, column, parent).data().toString();
    return texts;
}

// Must be called once a load has begun, because it returns at once if is_loading() is already
// false. By default a QVERIFY that fails here leaves only this helper: the test is marked as
// failed, yet the caller carries on.
void wait_filled(DoctorHierarchyWindow& window)
{
    // The wait keeps the event loop turning for up to 20 seconds, and the extra processEvents()
    // handles what is still queued when loading ends.
    QVERIFY(QTest::qWaitFor([&] { return !window.is_loading(); }, 20000));
    QCoreApplication::processEvents();
}

// Selects the row of `index` as a click does.
void select_row(DoctorHierarchyWindow& window, const QModelIndex& index)
{
    // ClearAndSelect drops the previous row, so one row is selected at a time, and Rows widens the
    // single index to all its columns.
    window.tree_view->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

using Labels = DoctorHierarchyWindow::DetailLabels;

// Takes a pointer to member so that one helper serves every label of the card. The parentheses are
// needed because -> binds tighter than .* does.
QString shown(const DoctorHierarchyWindow& window, QLabel* Labels::*label)
{
    return (window.details_info.*label)->text();
}

}  // namespace

// Qt Test runs the private slots as tests, apart from initTestCase(), which runs once before them,
// and status_colours_data(), which supplies the rows for status_colours().
class DoctorHierarchyTest : public QObject {
    Q_OBJECT

private slots:
    // The window's look comes from the application's sheet, as in the program.
    void initTestCase() { use_theme(QStringLiteral("light")); }

    void groups_by_clinic_with_their_sums()
    {
        DoctorHierarchyModel model;
        QCOMPARE(model.rowCount(), 0);
        // An invalid index stands for the root, which exists even before the first refresh. The
        // node is copied by value, so the checks below look at the empty state.
        const HierarchyNode empty_root = model.item_of({})->node;
        QCOMPARE(empty_root.name, QStringLiteral("All Doctors"));
        QCOMPARE(empty_root.specialty, QStringLiteral("Organization"));
        QVERIFY(empty_root.kind == HierarchyNode::Kind::root);
        QCOMPARE(empty_root.patients, 0);
        QCOMPARE(empty_root.revenue, 0.0);
        // Anand has no specialty and is expected in General beside Chand. Dutt has no revenue and
        // counts as 0. General is also expected first, in line with Anand being the first record.
        model.refresh({doctor_record("Anand", QVariant(), 2.5), doctor_record("Bose", "Apollo", 3.5),
                       doctor_record("Chand", "General", 1234567.5), doctor_record("Dutt", "Apollo", QVariant())});
        QCOMPARE(column_texts(model, {}, 0), QStringList({"General", "Apollo"}));
        const QModelIndex general = model.index(0, 0);
        QCOMPARE(column_texts(model, general, 0), QStringList({"Anand", "Chand"}));
        // Halves round to the even neighbour: 2.5 gives ₹2, while 3.5 gives ₹4 and 1234567.5 gives
        // ₹1,234,568. These values are exact in binary, so they are true ties and would expose a
        // change to rounding halves up.
        QCOMPARE(column_texts(model, general, 3), QStringList({"₹2", "₹1,234,568"}));
        // The clinic row sums its doctors: 2.5 + 1234567.5 = 1234570.
        QCOMPARE(model.index(0, 3).data().toString(), QStringLiteral("₹1,234,570"));
        QCOMPARE(column_texts(model, model.index(1, 0), 3), QStringList({"₹4", "₹0"}));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("Department"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("4"));
        // The root sums its groups: 8 patients, 2.5 + 3.5 + 1234567.5.
        const DoctorHierarchyItem* root = model.item_of({});
        QCOMPARE(root->data(0).toString(), QStringLiteral("All Doctors"));
        QCOMPARE(root->data(2).toString(), QStringLiteral("8"));
        QCOMPARE(root->node.revenue, 1234573.5);
        QCOMPARE(model.index(0, 4).data().toString(), QStringLiteral("Active"));
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Specialty/Qualification"));
        QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
    }

    void index_parent_and_row_rules()
    {
        DoctorHierarchyModel model;
        model.refresh({doctor_record("Anand", "Apollo", 1), doctor_record("Bose", "Apollo", 1)});
        const QModelIndex group = model.index(0, 0);
        // Column 3 is chosen on purpose: the parent of any cell must be the column 0 index of its
        // clinic, or comparing it with `group` would fail.
        const QModelIndex second = model.index(1, 3, group);
        QCOMPARE(second.data().toString(), QStringLiteral("₹1"));
        QCOMPARE(model.parent(second), group);
        QCOMPARE(model.parent(group), QModelIndex());
        QCOMPARE(model.item_of(second)->row(), 1);
        QCOMPARE(model.parent(model.index(1, 0, group)).column(), 0);
        // The group has rows 0 and 1 and the model has columns 0 to 4, so row 2 and column 5 are
        // the first positions out of range.
        QVERIFY(!model.index(2, 0, group).isValid());
        QVERIFY(!model.index(0, 5, group).isValid());
        QVERIFY(!model.index(1, 0).isValid());
        // Children are reported under every column of a clinic, not just column 0, so a caller may
        // pass whichever cell it holds.
        QCOMPARE(model.rowCount(model.index(0, 3)), 2);
        QCOMPARE(model.flags(group), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
    }

    void status_colours_data()
    {
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QString>("colour");
        QTest::newRow("active") << QVariant("Active") << current_theme.success;
        // Passing an invalid QVariant overrides the "Active" default of doctor_record(), so this
        // row really tests a missing status, which is coloured like an active one.
        QTest::newRow("none given") << QVariant() << current_theme.success;
        QTest::newRow("inactive") << QVariant("Inactive") << current_theme.error;
        QTest::newRow("anything else") << QVariant("On leave") << current_theme.text_muted;
    }

    void status_colours()
    {
        QFETCH(QVariant, status);
        QFETCH(QString, colour);
        DoctorHierarchyModel model;
        model.refresh({doctor_record("Anand", "Apollo", 1, status)});
        const QModelIndex doctor = model.index(0, 4, model.index(0, 0));
        QCOMPARE(doctor.data(Qt::ForegroundRole).value<QColor>(), QColor(colour));
        // The clinic's own status keeps the success colour even when its only doctor is inactive,
        // and the revenue column supplies no colour at all.
        QCOMPARE(model.index(0, 4).data(Qt::ForegroundRole).value<QColor>(), QColor(current_theme.success));
        QVERIFY(!model.index(0, 3).data(Qt::ForegroundRole).isValid());
    }

    void window_reads_the_doctors_in_the_background()
    {
        DashboardDesk desk;
        Db& conn = desk.conn();
        const qint64 apollo = add_clinic(conn, "Apollo");
        const qint64 general = add_clinic(conn, "General");
        const qint64 mehta = add_doctor(conn, "Mehta", apollo);
        // Anand gets no clinic and should land in the existing General group next to Gupta, not in
        // a group of his own.
        add_doctor(conn, "Anand");
        add_doctor(conn, "Gupta", general);
        conn.execute("UPDATE doctors SET education = 'MD', contact_number = '+91 5' WHERE id = ?", {mehta});
        // Committed before the window exists, because building the window is what starts the read.
        conn.commit();
        // One report for a 1500 test, linked to a sample under Mehta, gives the 1 patient and
        // ₹1,500 expected on the card below.
        const qint64 asha = desk.db.add_patient();
        desk.db.link_report_sample(desk.db.add_report(asha, desk.db.add_test("CBC", 1500.0)),
                                   desk.db.add_sample(asha, mehta));

        DoctorHierarchyWindow window(desk.dashboard);
        // No events have run since construction, so the tree must still be empty; rows here would
        // mean that the constructor had waited for the read.
        QCOMPARE(window.model->rowCount(), 0);
        wait_filled(window);
        DoctorHierarchyModel& model = *window.model;
        QCOMPARE(column_texts(model, {}, 0), QStringList({"General", "Apollo"}));
        QCOMPARE(column_texts(model, model.index(0, 0), 0), QStringList({"Anand", "Gupta"}));
        QVERIFY(window.tree_view->isExpanded(model.index(1, 0)));

        // The spy is attached after loading, so it counts only the selection made next.
        QSignalSpy selected(&window, &DoctorHierarchyWindow::doctorSelected);
        const QModelIndex mehta_row = model.index(0, 0, model.index(1, 0));
        select_row(window, mehta_row);
        QCOMPARE(window.details_name->text(), QStringLiteral("Mehta"));
        // For a doctor both the specialty and the qualification label show the education, "MD";
        // the clinic name does not appear among them.
        QCOMPARE(QStringList({shown(window, &Labels::specialty), shown(window, &Labels::qualification),
                              shown(window, &Labels::patients), shown(window, &Labels::revenue),
                              shown(window, &Labels::status), shown(window, &Labels::contact)}),
                 QStringList({"MD", "MD", "1", "₹1,500", "Active", "+91 5"}));
        QCOMPARE(selected.size(), 1);
        QVERIFY(selected.first().first().value<HierarchyNode>().kind == HierarchyNode::Kind::doctor);

        select_row(window, model.index(0, 0, model.index(0, 0)));
        // Anand has neither education nor contact, and a doctor's missing values show as empty
        // text, whereas a clinic row shows "-" for fields that do not apply to it.
        QCOMPARE(shown(window, &Labels::specialty), QString());
        QCOMPARE(shown(window, &Labels::contact), QString());
        select_row(window, model.index(0, 0));
        QCOMPARE(window.details_name->text(), QStringLiteral("General"));
        QCOMPARE(QStringList({shown(window, &Labels::specialty), shown(window, &Labels::qualification),
                              shown(window, &Labels::status), shown(window, &Labels::contact)}),
                 QStringList({"Department", "-", "-", "-"}));

        // The search field filters nothing; a refresh keeps the card and expands every row again.
        QTest::keyClicks(window.search_input, "zzz");
        QCOMPARE(model.rowCount(), 2);
        // Collapsing first makes the later check meaningful: the rows can only be open again if
        // the refresh expanded them.
        window.tree_view->collapseAll();
        QTest::mouseClick(window.refresh_control, Qt::LeftButton);
        wait_filled(window);
        // Indexes are asked for anew after the refresh, since a QModelIndex is not meant to be
        // kept across a change of the model.
        QVERIFY(window.tree_view->isExpanded(window.model->index(0, 0)));
        QVERIFY(window.tree_view->isExpanded(window.model->index(1, 0)));
        QCOMPARE(window.details_name->text(), QStringLiteral("General"));

        window.resize(1400, 640);
        window.show();
        // Mehta is selected so that the picture shows a filled card. The image is only saved; no
        // check compares it.
        select_row(window, window.model->index(0, 0, window.model->index(1, 0)));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.grab().save(shot_path(QStringLiteral("doctors_hierarchy_window")));
    }

    void menu_and_placeholder_actions()
    {
        DashboardDesk desk;
        add_doctor(desk.conn(), "Anand");
        DoctorHierarchyWindow window(desk.dashboard);
        window.resize(1000, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        wait_filled(window);
        // Stays usable to the end of the test, because collapsing the tree changes the view and
        // not the model.
        const QModelIndex doctor = window.model->index(0, 0, window.model->index(0, 0));
        for (const QModelIndex& row : {window.model->index(0, 0), doctor}) {
            const std::unique_ptr<QMenu> menu = window.context_menu_at(window.tree_view->visualRect(row).center());
            QVERIFY(menu);
            QStringList entries;
            for (const QAction* action : menu->actions()) entries << (action->isSeparator() ? "|" : action->text());
            QCOMPARE(entries,
                     QStringList({"👁 View Profile", "📊 View Reports", "|", "📂 Expand All", "📁 Collapse All"}));
        }
        // With only two rows in a window 620 high, a point 2 pixels above the bottom of the
        // viewport lies below the last row, where no menu is made.
        QVERIFY(!window.context_menu_at(QPoint(10, window.tree_view->viewport()->height() - 2)));
        std::unique_ptr<QMenu> menu = window.context_menu_at(window.tree_view->visualRect(doctor).center());
        // The separator counts as an action, so position 4 is Collapse All: 0 profile, 1 reports,
        // 2 separator, 3 expand, 4 collapse.
        menu->actions().at(4)->trigger();
        QVERIFY(!window.tree_view->isExpanded(window.model->index(0, 0)));

        struct Press {
            const char* what;
            std::function<void()> act;
            const char* title;
            const char* text;
        };
        // The buttons get a press without a release, and one of them with the right button, so the
        // box has to open on the press itself. The lambdas capture by reference, which holds
        // because the window and index outlive this array.
        const Press presses[] = {
            {"right press on View Profile", [&] { QTest::mousePress(window.view_profile_btn, Qt::RightButton); },
             "Profile", "Doctor profile view coming soon!"},
            {"left press on Reports", [&] { QTest::mousePress(window.reports_btn, Qt::LeftButton); }, "Reports",
             "Doctor reports view coming soon!"},
            {"double click on a doctor", [&] { window._on_double_click(doctor); }, "Profile",
             "Doctor profile view coming soon!"},
        };
        for (const Press& press : presses) {
            // The answer is set up before the action, so that it is ready when the box opens
            // inside press.act(). Each case gets a fresh one, so an earlier message cannot satisfy
            // a later check.
            const std::shared_ptr<ShownBox> box = answer_box();
            press.act();
            QVERIFY2(box->labels.contains(QLatin1String(press.title)), press.what);
            QCOMPARE(box->message, QLatin1String(press.text));
        }
    }

    void a_failed_read_is_an_error_box()
    {
        DashboardDesk desk;
        desk.conn().execute("DROP TABLE clinics");
        // Set up before the window, whose construction starts the read that fails. The test then
        // waits for a message, as the failure is reported later, from the event loop.
        const std::shared_ptr<ShownBox> box = answer_box();
        DoctorHierarchyWindow window(desk.dashboard);
        QVERIFY(QTest::qWaitFor([&] { return !box->message.isEmpty(); }, 20000));
        QCOMPARE(box->kind, QStringLiteral("error"));
        QVERIFY2(box->message.startsWith(QStringLiteral("Failed to load the doctors:\n")), qPrintable(box->message));
        // The text after the fixed first line must name the dropped table, so the database's own
        // reason has to reach the user.
        QVERIFY(box->message.contains(QStringLiteral("clinics")));
        QCOMPARE(window.model->rowCount(), 0);
    }

    void the_dashboard_opens_it_over_itself()
    {
        DashboardDesk desk;
        DashboardPage& page = desk.open();
        QString title;
        QWidget* parent = nullptr;
        // Registered before the call that opens the dialog. Title and parent are copied out while
        // the dialog is alive, and reject() closes it so that the test can go on.
        answer_next_modal([&](QDialog* dialog) {
            title = dialog->windowTitle();
            parent = dialog->parentWidget();
            dialog->reject();
        });
        page._open_doctors_hierarchy();
        QCOMPARE(title, QStringLiteral("Doctors Hierarchy"));
        QCOMPARE(parent, &page);
    }
};

// Provides main() with an application object. The .moc include after it is needed because the
// Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(DoctorHierarchyTest)
#include "test_doctor_hierarchy.moc"
