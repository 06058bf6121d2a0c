/*
 * Drives the list pages of six kinds of reference record through their widgets and checks what
 * reaches the screen and the database. A test looks up its kind by module name, seeds rows through
 * a fresh ReferenceDesk, opens the page and then acts on it by clicks, by typing or by direct
 * calls through the kind. Second connections stand in for another desk's writes, and SQLite
 * triggers force refusals, so stale lists and failed writes occur on demand. Message boxes are
 * answered by answer_box(), set up ahead of the action that raises them, and desk.settle() comes
 * before checks on a reloaded list.
 */
#include "pages/reference_kinds.h"
#include "support/database_snapshot.h"
#include "support/toast_texts.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/multi_select_toolbar.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Handed to desk.visible() to read back the names the list currently shows.
constexpr int kName = 1;

// The order matters, because subsets are cut by position: mid(0, 5) drops test_categories, and the
// refused-save test takes mid(0, 3) for the kinds that have an address. A new kind put in the
// middle would shift both cuts.
const QStringList kAllKinds{"clinics",           "collection_centers", "doctors",
                            "sample_collectors", "pathologists",       "test_categories"};
// The kinds whose rows a stored id alone finds again and whose form a typed name saves.
const QStringList kStoredKinds = kAllKinds.mid(0, 5);
// The kinds whose page works on a service of its own.
const QStringList kServiceKinds{"clinics", "collection_centers", "sample_collectors", "pathologists",
                                "test_categories"};

// Replaces the whole content. The new text arrives as key events, as it would from a user, so the
// field's edit handling runs, which setText() would partly bypass.
void type_into(QLineEdit* input, const QString& text)
{
    input->clear();
    QTest::keyClicks(input, text);
}

// A trigger that makes the database refuse `event` on `table` (when `when` holds).
void refuse(Db& conn, const QString& table, const QString& event, const QString& when = {})
{
    // The trigger is named after event and table, for example refuse_DELETE_clinics, so a second
    // call with the same pair on one database fails on the duplicate name. RAISE(ABORT) undoes the
    // refused statement but leaves an open transaction open; ending it is left to the page, which
    // is why callers check in_transaction() afterwards. The raised text is what the error boxes
    // quote.
    conn.execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %1 ON %2 %3 BEGIN SELECT RAISE(ABORT, "
                                "'refused by the test'); END")
                     .arg(event, table, when));
    // Committed at once, so that a rollback in the page under test cannot take the trigger away
    // with it.
    conn.commit();
}

// Another desk's write of row `id`, committed at once.
void write_elsewhere(ReferenceDesk& desk, const QString& sql, qint64 id)
{
    // A separate connection keeps the write out of the page's own transaction, and nothing here
    // tells the page about it, so its list stays stale until it reads again.
    const std::unique_ptr<Db> other = desk.db.other_connection();
    other->execute(sql, {id});
    other->commit();
}

// Joins the names in id order, for example "Anita|Ravi"; an empty table gives an empty string.
// Reading over another connection shows only committed data, so a change the page made but never
// committed does not count as stored.
QString stored_names(ReferenceDesk& desk, const ReferenceKind& kind)
{
    QStringList names;
    for (const Record& row : desk.db.other_connection()->query(
             QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(kind.name_column, kind.module)))
        names << row.value(kind.name_column).toString();
    return names.join(QLatin1Char('|'));
}

// The selection bar's "Delete Selected (N)", while it is offered.
QPushButton* delete_selected_button(const RecordListPage& page)
{
    // The button is found by the start of its text because the number in brackets varies.
    // isHidden() is true only for a button that was itself hidden, not for one whose toolbar is
    // not on screen, so the rights test can ask without ticking a row. isVisible() would mix up
    // the two cases.
    for (QPushButton* button : page.ms_toolbar->findChildren<QPushButton*>()) {
        if (button->text().startsWith(QStringLiteral("Delete Selected")) && !button->isHidden()) return button;
    }
    return nullptr;
}

// Adds one data row per kind, named after the kind plus the tag if there is one. The caller must
// already have added the "kind" column, since rows need their columns declared first.
void add_kind_column(const QStringList& kinds, const QString& tag = {})
{
    for (const QString& kind : kinds)
        QTest::newRow(qPrintable(tag.isEmpty() ? kind : kind + QLatin1Char(' ') + tag)) << kind;
}

// What a deleted row of `module` leaves behind, refused its change: the delete then fails whole.
void hold_a_dependent(Db& conn, const QString& module, qint64 id)
{
    // Seeds a record that refers to `id`, then blocks UPDATE on its table. For a clinic that is
    // the doctor Mehta: deleting the clinic also has to update the doctor's row, and that second
    // statement is the one refused. Modules other than the first two are treated as doctors, with
    // a report as the dependent.
    if (module == QStringLiteral("clinics")) {
        add_doctor(conn, QStringLiteral("Mehta"), id);
        refuse(conn, QStringLiteral("doctors"), QStringLiteral("UPDATE"));
    } else if (module == QStringLiteral("collection_centers")) {
        add_collector(conn, QStringLiteral("Ravi"), QVariant(), id);
        refuse(conn, QStringLiteral("sample_collectors"), QStringLiteral("UPDATE"));
    } else {
        add_report(conn, add_patient(conn, QStringLiteral("Asha")), add_test(conn, QStringLiteral("CBC")), id);
        refuse(conn, QStringLiteral("reports"), QStringLiteral("UPDATE"));
    }
}

// The address field of a form that has one.
QLineEdit* address_input(const QString& module, RecordFormWidget* form)
{
    // The casts are not checked at run time, so `module` must be the kind the form was built for.
    // Whatever is not a clinic or a collection center is taken for a doctor form; a kind without
    // an address must not be passed in.
    if (module == QStringLiteral("clinics")) return static_cast<ClinicFormWidget*>(form)->address_input;
    if (module == QStringLiteral("collection_centers"))
        return static_cast<CollectionCenterFormWidget*>(form)->address_input;
    return static_cast<DoctorFormWidget*>(form)->address_input;
}

}  // namespace

// Qt Test runs the private slots as tests and calls the slot with the matching _data name first to
// fill the table. The test body then runs once per row with a desk of its own, so triggers and
// leftover rows of one run do not reach the next.
class ReferenceListPagesTest : public QObject {
    Q_OBJECT

private slots:
    void a_reload_keeps_the_search_data()
    {
        QTest::addColumn<QString>("kind");
        add_kind_column(kAllKinds);
    }
    void a_reload_keeps_the_search()
    {
        QFETCH(QString, kind);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        k.add_row(desk.conn(), QStringLiteral("Apex One"));
        RecordListPage& page = k.open(desk);
        // Typed in lower case, so the match with "Apex One" also relies on the search ignoring
        // case.
        desk.search(QStringLiteral("apex"));
        // Added after the page was opened, so the list can only learn of it from a reload.
        k.add_row(desk.conn(), QStringLiteral("Zen Two"));
        page.refresh_data();
        // Asked for while the first runs: it follows and brings the new row too.
        page.refresh_data();
        desk.settle();
        // Both rows are loaded, but the search still hides "Zen Two": list_rows() counts hidden
        // rows too, while visible() leaves them out. Checking only the visible names would not
        // show that the new row arrived.
        QCOMPARE(list_rows(page), 2);
        QCOMPARE(desk.visible(kName), QStringList{k.shown("Apex One")});
    }

    void a_vanished_row_is_not_found_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        for (const char* action : {"Edit", "Delete", "Save"}) {
            for (const QString& kind : kStoredKinds)
                QTest::newRow(qPrintable(kind + QLatin1Char(' ') + action)) << kind << action;
        }
    }
    void a_vanished_row_is_not_found()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        const qint64 id = k.add_row(desk.conn(), QStringLiteral("Anil"));
        RecordListPage& page = k.open(desk);
        RecordFormWidget* form = k.form(page);
        // The form has to be opened while the row still exists; only the save then meets the
        // missing row.
        if (action == QStringLiteral("Save")) {
            desk.press(0, QStringLiteral("Edit"));
            type_into(k.name_input(form), QStringLiteral("Anil K"));
        }
        // The page has read its list by now, so the vanished row still has buttons to press.
        write_elsewhere(desk, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(k.module), id);
        // Delete asks for confirmation first, so its Yes is queued ahead of the box under test.
        // Edit and Save have no such question here, and an extra answer would take the Not Found
        // box instead.
        if (action == QStringLiteral("Delete")) answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        if (action == QStringLiteral("Save")) {
            QTest::mouseClick(form->btn_save, Qt::LeftButton);
        } else {
            desk.press(0, action);
        }
        QVERIFY(shown->labels.contains(QStringLiteral("Not Found")));
        QCOMPARE(shown->message, QStringLiteral("This %1 was not found. It may have been deleted.").arg(k.noun));
        QVERIFY(!toast_texts().contains(k.toast_noun + " updated successfully"));
        QVERIFY(!toast_texts().contains(k.toast_noun + " deleted successfully"));
        // Index 1 is the form and 0 the list: a failed save stays on the form, while a failed edit
        // or delete never leaves the list.
        QCOMPARE(page.stacked_widget->currentIndex(), action == QStringLiteral("Save") ? 1 : 0);
        // The open form keeps what was typed.
        if (action == QStringLiteral("Save")) QCOMPARE(k.name_input(form)->text(), QStringLiteral("Anil K"));
        desk.settle();
        // The stale row must also drop out of the list after the failure, without the test asking
        // for a reload.
        QCOMPARE(list_rows(page), 0);
        QCOMPARE(desk.db.count(k.module), 0);
    }

    // Another desk renamed the row after the list was read: the form opens on the stored name.
    void edit_opens_the_row_as_stored_now_data()
    {
        QTest::addColumn<QString>("kind");
        add_kind_column(kServiceKinds);
    }
    void edit_opens_the_row_as_stored_now()
    {
        QFETCH(QString, kind);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        const qint64 id = k.add_row(desk.conn(), QStringLiteral("Anil"));
        RecordListPage& page = k.open(desk);
        write_elsewhere(
            desk, QStringLiteral("UPDATE %1 SET %2 = 'Anil Renamed' WHERE id = ?").arg(k.module, k.name_column), id);
        // Proves the list is still stale, so the new name found in the form below must have come
        // from a fresh read of the row.
        QCOMPARE(desk.visible(kName), QStringList{k.shown("Anil")});
        desk.press(0, QStringLiteral("Edit"));
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        RecordFormWidget* form = k.form(page);
        QCOMPARE(k.name_input(form)->text(), QStringLiteral("Anil Renamed"));
        // The form must hold the id of the existing row; an empty optional is how a new record is
        // saved.
        QCOMPARE(form->record_id, std::optional<qint64>(id));
        // Saved as it opened, the stored row keeps the other desk's name.
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        desk.settle();
        QCOMPARE(stored_names(desk, k), QStringLiteral("Anil Renamed"));
        QCOMPARE(desk.visible(kName), QStringList{k.shown("Anil Renamed")});
    }

    // A ticked row another desk deleted counts as a failure; the other ticked rows still go.
    void bulk_delete_counts_a_row_gone_meanwhile_data()
    {
        QTest::addColumn<QString>("kind");
        add_kind_column(kServiceKinds);
    }
    void bulk_delete_counts_a_row_gone_meanwhile()
    {
        QFETCH(QString, kind);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        QList<qint64> ids;
        // Ids are kept in insertion order, so ids.at(1) below is Mira, the middle of the ticked
        // rows.
        for (const char* name : {"Anita", "Mira", "Ravi"}) ids << k.add_row(desk.conn(), QString::fromLatin1(name));
        RecordListPage& page = k.open(desk);
        tick_all_shown(page);
        // Deleted after the ticking, so the page still counts Mira among the selected rows.
        write_elsewhere(desk, QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(k.module), ids.at(1));
        // Two boxes are expected in turn: the confirmation, which gets Yes, and then the failure
        // report, whose content is read back.
        answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        k.delete_selected(page);
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        // Three rows were ticked and one was already gone: Anita and Ravi are deleted and Mira is
        // the one failure. The table still ends up empty.
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(k.module), 0);
        QCOMPARE(list_rows(page), 0);
    }

    void bulk_delete_goes_on_past_a_refused_row_data()
    {
        QTest::addColumn<QString>("kind");
        add_kind_column(kStoredKinds);
    }
    void bulk_delete_goes_on_past_a_refused_row()
    {
        QFETCH(QString, kind);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        for (const char* name : {"Anita", "Mira", "Ravi"}) k.add_row(desk.conn(), QString::fromLatin1(name));
        // Only the middle row is refused, so there is a row after the failure to show that the
        // loop carries on. The trigger's condition tests the kind's own name column, since the
        // column differs between kinds.
        refuse(desk.conn(), k.module, QStringLiteral("DELETE"),
               QStringLiteral("WHEN OLD.%1 = 'Mira'").arg(k.name_column));
        RecordListPage& page = k.open(desk);
        tick_all_shown(page);
        QVERIFY(page.ms_toolbar->isVisible());
        const auto question = answer_box(QStringLiteral("Yes"));
        const auto failure = answer_box();
        // Clicks the real button, which covers its wiring as well; the other bulk tests call the
        // page's delete through the kind.
        QTest::mouseClick(delete_selected_button(page), Qt::LeftButton);
        QVERIFY(question->labels.contains(QStringLiteral("Confirm Bulk Delete")));
        // The number and the noun are filled in separately; counted(3) supplies the wording that
        // goes with three rows.
        QCOMPARE(question->message,
                 QStringLiteral("Delete 3 selected %1?\n\nThis cannot be undone.").arg(k.counted(3)));
        QVERIFY(failure->labels.contains(QStringLiteral("Partial Error")));
        QCOMPARE(failure->message, QStringLiteral("1 deletion(s) failed."));
        desk.settle();
        // The refused DELETE must not leave its transaction open, and the rows deleted around it
        // must be committed: stored_names() reads over another connection and would otherwise
        // still see them.
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(stored_names(desk, k), QStringLiteral("Mira"));
        QCOMPARE(desk.visible(kName), QStringList{k.shown("Mira")});
        // With one row refused, the toast for a full success must not appear.
        QVERIFY(!toast_texts().contains(QStringLiteral("3 %1 deleted").arg(k.counted(3))));
    }

    void bulk_delete_takes_the_ticked_rows_the_search_shows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("left");
        for (const QString& kind : kAllKinds) {
            // An empty `search` filters nothing and an empty `left` means no row survives. In the
            // second case "alpha" matches Alpha Hub and Alpha Point, so Zen Point is left.
            QTest::newRow(qPrintable(kind + " every tick")) << kind << QString() << QString();
            QTest::newRow(qPrintable(kind + " a search")) << kind << "alpha"
                                                          << "Zen Point";
        }
    }
    void bulk_delete_takes_the_ticked_rows_the_search_shows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, search);
        QFETCH(QString, left);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        for (const char* name : {"Alpha Hub", "Alpha Point", "Zen Point"})
            k.add_row(desk.conn(), QString::fromLatin1(name));
        RecordListPage& page = k.open(desk);
        // Ticked before the search is typed, so that with "alpha" the row Zen Point is ticked but
        // hidden when the delete runs.
        for (int row = 0; row < 3; ++row) tick_row(page, row);
        desk.search(search);
        // Follows from what should be left: three rows go when nothing survives, otherwise the two
        // that match. The question, the toast and the table must all agree on this number.
        const int deleted = left.isEmpty() ? 3 : 2;
        const auto question = answer_box(QStringLiteral("Yes"));
        k.delete_selected(page);
        QCOMPARE(
            question->message,
            QStringLiteral("Delete %1 selected %2?\n\nThis cannot be undone.").arg(deleted).arg(k.counted(deleted)));
        desk.settle();
        QVERIFY(toast_texts().contains(QStringLiteral("%1 %2 deleted").arg(deleted).arg(k.counted(deleted))));
        QCOMPARE(stored_names(desk, k), left);
        // Zen Point remains loaded though the search still hides it, which is why the list counts
        // 1 here.
        QCOMPARE(list_rows(page), left.isEmpty() ? 0 : 1);
    }

    void rights_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("rights");
        QTest::addColumn<bool>("has_new");
        QTest::addColumn<QStringList>("buttons");
        for (const QString& kind : kAllKinds) {
            // `rights` is a piece of JSON pasted in after "read", so each added right brings its
            // own leading comma. The value ', "create"' for clinics gives {"clinics": ["read",
            // "create"]}; an empty piece leaves read alone.
            QTest::newRow(qPrintable(kind + " read only")) << kind << "" << false << QStringList{};
            QTest::newRow(qPrintable(kind + " create")) << kind << ", \"create\"" << true << QStringList{};
            QTest::newRow(qPrintable(kind + " update")) << kind << ", \"update\"" << false << QStringList{"Edit"};
            QTest::newRow(qPrintable(kind + " delete")) << kind << ", \"delete\"" << false << QStringList{"Delete"};
            QTest::newRow(qPrintable(kind + " all"))
                << kind << ", \"create\", \"update\", \"delete\"" << true << QStringList{"Edit", "Delete"};
        }
    }
    void rights()
    {
        QFETCH(QString, kind);
        QFETCH(QString, rights);
        QFETCH(bool, has_new);
        QFETCH(QStringList, buttons);
        const ReferenceKind& k = reference_kind(kind);
        // Both places are filled by one arg() call, which replaces them in a single pass, so the
        // inserted text is not searched for further markers.
        ReferenceDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"%1": ["read"%2]})").arg(k.module, rights));
        k.add_row(desk.conn(), QStringLiteral("Anil"));
        RecordListPage& page = k.open(desk);
        QCOMPARE(desk.ribbon_button(QStringLiteral("New")) != nullptr, has_new);
        // Compares the tooltips of the first row's buttons as an ordered list, so Edit has to come
        // before Delete, and a surplus button fails the test as well.
        QCOMPARE(desk.tooltips_of(0), buttons);
        // The selection bar offers the bulk delete only with the right the row's own button needs.
        QCOMPARE(delete_selected_button(page) != nullptr, buttons.contains(QStringLiteral("Delete")));
    }

    // Each action asks for its right where it runs, whatever button led to it.
    void refused_rights_show_access_denied_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("verb");
        // Pairs the action with the word the message uses for it. Several actions share a word: a
        // bulk delete is reported as "delete" and saving a new record as "add". These words differ
        // from the right names "create" and "update" used in the rights JSON.
        const QList<std::pair<const char*, const char*>> actions{{"add", "add"},       {"edit", "edit"},
                                                                 {"delete", "delete"}, {"bulk delete", "delete"},
                                                                 {"save new", "add"},  {"save edit", "edit"}};
        for (const QString& kind : kAllKinds) {
            for (const auto& [action, verb] : actions)
                QTest::newRow(qPrintable(kind + QLatin1Char(' ') + action)) << kind << action << verb;
        }
    }
    void refused_rights_show_access_denied()
    {
        QFETCH(QString, kind);
        QFETCH(QString, action);
        QFETCH(QString, verb);
        const ReferenceKind& k = reference_kind(kind);
        // With read alone the page offers no button for these actions, so the test calls them
        // directly through the kind.
        ReferenceDesk desk(QStringLiteral("staff"), QStringLiteral(R"({"%1": ["read"]})").arg(k.module));
        const qint64 id = k.add_row(desk.conn(), QStringLiteral("Anil"));
        RecordListPage& page = k.open(desk);
        // Gives the bulk delete a selection; without one it might have nothing to do and never
        // reach its check of the right.
        tick_row(page, 0);
        const QStringList before = database_snapshot(desk.conn());
        const QString changed = QStringLiteral("Changed");
        // One answer is enough even for the deletes: the first box must already be the refusal, so
        // the right is checked before any confirmation is asked.
        const auto denied = answer_box();
        if (action == QStringLiteral("add")) k.add(page);
        if (action == QStringLiteral("edit")) k.edit(page, id);
        if (action == QStringLiteral("delete")) k.remove(page, id);
        if (action == QStringLiteral("bulk delete")) k.delete_selected(page);
        // A missing id saves a new record and a given id saves over that row, so the two calls
        // exercise the add and the edit right.
        if (action == QStringLiteral("save new")) k.save(page, changed, std::nullopt);
        if (action == QStringLiteral("save edit")) k.save(page, changed, id);
        QVERIFY(denied->labels.contains(QStringLiteral("Access Denied")));
        QCOMPARE(denied->message,
                 QStringLiteral("You don't have local staff permission to %1 in %2.").arg(verb, k.module_title));
        QCOMPARE(page.stacked_widget->currentIndex(), 0);
        // Equal snapshots show that the refused action changed no data, beyond what the message
        // alone can prove.
        QCOMPARE(database_snapshot(desk.conn()), before);
    }

    void a_refused_save_changes_nothing_and_keeps_the_form_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("editing");
        // The first three kinds are the ones address_input() can handle, and the UPDATE below
        // needs their address column.
        for (const QString& kind : kStoredKinds.mid(0, 3)) {
            QTest::newRow(qPrintable(kind + " add")) << kind << false;
            QTest::newRow(qPrintable(kind + " edit")) << kind << true;
        }
    }
    void a_refused_save_changes_nothing_and_keeps_the_form()
    {
        QFETCH(QString, kind);
        QFETCH(bool, editing);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        k.add_row(desk.conn(), QStringLiteral("City Care"));
        // Gives the stored row a known address that differs from the one typed later, so a partly
        // applied edit would show up in the snapshot.
        desk.conn().execute(QStringLiteral("UPDATE %1 SET address = 'Old Road'").arg(k.module));
        desk.conn().commit();
        // Must come after the seeding above: an INSERT trigger would refuse the test's own row,
        // and an UPDATE trigger the address change.
        refuse(desk.conn(), k.module, editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"));
        RecordListPage& page = k.open(desk);
        if (editing) {
            desk.press(0, QStringLiteral("Edit"));
        } else {
            k.add(page);
        }
        RecordFormWidget* form = k.form(page);
        type_into(k.name_input(form), QStringLiteral("Metro Care"));
        type_into(address_input(k.module, form), QStringLiteral("New Road"));
        // Taken after the typing and just before the save, so a difference can only come from the
        // save itself.
        const QStringList before = database_snapshot(desk.conn());
        const auto shown = answer_box();
        QTest::mouseClick(form->btn_save, Qt::LeftButton);
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, QStringLiteral("Failed to save:\nrefused by the test"));
        // The trigger stops the statement but not the transaction, so this holds only if the page
        // rolled back after the error.
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(database_snapshot(desk.conn()), before);
        QCOMPARE(stored_names(desk, k), QStringLiteral("City Care"));
        QCOMPARE(page.stacked_widget->currentIndex(), 1);
        // The typed values must outlive the failure, so the user can try again without entering
        // them anew.
        QCOMPARE(k.name_input(form)->text(), QStringLiteral("Metro Care"));
        QCOMPARE(address_input(k.module, form)->text(), QStringLiteral("New Road"));
        QVERIFY(!toast_texts().contains(k.toast_noun + " added successfully"));
    }

    void a_failed_delete_rolls_back_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        // The second line of the message is the text raised by the trigger in refuse(), so the two
        // have to be changed together.
        QTest::newRow("clinics") << "clinics"
                                 << "Failed to delete clinic:\nrefused by the test";
        QTest::newRow("collection_centers") << "collection_centers"
                                            << "Failed to delete collection center:\nrefused by the test";
        QTest::newRow("doctors") << "doctors"
                                 << "Failed to delete doctor:\nrefused by the test";
    }
    void a_failed_delete_rolls_back()
    {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const ReferenceKind& k = reference_kind(kind);
        ReferenceDesk desk;
        const qint64 id = k.add_row(desk.conn(), QStringLiteral("North"));
        // The row goes, then the update of what refers to it is refused: neither change stays.
        hold_a_dependent(desk.conn(), k.module, id);
        RecordListPage& page = k.open(desk);
        // Taken after the dependent, the trigger and the open page are in place, so it describes
        // the state a rollback has to restore.
        const QStringList before = database_snapshot(desk.conn());
        // Yes goes to the confirmation; the second answer catches the error box that follows.
        answer_box(QStringLiteral("Yes"));
        const auto shown = answer_box();
        desk.press(0, QStringLiteral("Delete"));
        QVERIFY(shown->labels.contains(QStringLiteral("Error")));
        QCOMPARE(shown->message, message);
        QVERIFY(!desk.conn().in_transaction());
        QCOMPARE(desk.db.count(k.module), 1);
        // The row count alone would miss a dependent left changed; the snapshot also covers the
        // doctor, collector or report that refers to the row.
        QCOMPARE(database_snapshot(desk.conn()), before);
        QCOMPARE(list_rows(page), 1);
    }
};

// Supplies main() with the application object the widgets need. The .moc include has to follow the
// class, because a Q_OBJECT class defined in a .cpp file gets its generated code from there and
// that code needs the full definition.
QTEST_MAIN(ReferenceListPagesTest)
#include "test_reference_list_pages.moc"
