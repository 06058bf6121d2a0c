/*
 * Runs a template settings page against a real test database. A page subclass implements the five
 * storage hooks over report_templates and logs each call, and a desk struct joins it to a ribbon
 * and runs the first load. Rows added through the desk go around the page, so a test has to call
 * _load before it looks at the grid. Dialogs block the click that opens them, so their answer is
 * queued before the click. Results are read from the hook log, the cards in the grid, the toasts,
 * and a second connection that sees only committed rows.
 */
#include "core/errors.h"
#include "data/repositories/report_templates.h"
#include "operations/report_templates/templates_service.h"
#include "pages/template_library/template_card_grid.h"
#include "support/repo_database.h"
#include "support/shot_window.h"
#include "support/shown_box.h"
#include "support/toast_texts.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"
#include "unwired/pages/template_settings_base/template_card.h"
#include "unwired/pages/template_settings_base/template_form_dialog.h"
#include "unwired/pages/template_settings_base/template_settings_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using template_settings::TemplateCard;
using template_settings::TemplateFormDialog;

namespace {

// Compared with the whole label text, so it has to match the page's wording exactly, down to the
// blank line and the full-width plus sign.
const QString kEmptyText = QStringLiteral("No templates yet.\n\nClick '＋ New Template' to create your first design.");

// A library of report layouts: the five hooks over the report_templates table, each noted in
// `calls`, with failures to order.
class ReportLibrary : public TemplateSettingsPage {
public:
    // The service and the connection are held by reference or handed on, so the caller keeps both
    // alive longer than the page. db_conn is set only after the base constructor has finished; the
    // hooks can rely on it because the first load comes through the event loop, not from that
    // constructor.
    ReportLibrary(TemplatesService& service, Db& conn, TemplatePageTexts texts = {})
        : TemplateSettingsPage(service, std::move(texts)), db_conn(conn)
    {}

    // The connection the service is also built on in these tests. The hooks call no commit
    // themselves, so their writes belong to whatever transaction the page's action runs in and can
    // be undone with it.
    Db& db_conn;
    // Entries stand in call order and carry the id where there is one, for example "update 3" then
    // "list". Tests clear the log after their setup so that a comparison covers the tested action
    // alone.
    QStringList calls;
    // Names from the last list that succeeded, in the order handed to the page. A failing list
    // throws before the reset, so the earlier names stay.
    QStringList listed;
    // Makes the list hook throw after the call is logged and before the table is read, so the
    // failure can be tested with rows present.
    bool list_fails = false;
    // Thrown after the hook's own write, so that what the write scope undoes shows.
    QString create_failure;

    using TemplateSettingsPage::_load;
    using TemplateSettingsPage::_on_delete;
    using TemplateSettingsPage::_on_edit;

protected:
    // The designs keep the order of the repository's rows, and the grid test relies on that order
    // when it works out the cell of each card.
    QList<TemplateDesign> _list_fn() override
    {
        calls << QStringLiteral("list");
        if (list_fails) throw DatabaseError(QStringLiteral("no such table: report_templates"));
        QList<TemplateDesign> designs;
        listed.clear();
        for (const Record& row : list_report_templates(db_conn)) {
            listed << row.value(QStringLiteral("name")).toString();
            designs << template_design_from_record(row);
        }
        return designs;
    }
    // With create_failure set, the row has already been inserted when the error is thrown. The
    // caller must therefore roll back; simply skipping the reload would leave the insert pending.
    void _create_fn(const Json& form) override
    {
        calls << QStringLiteral("create");
        create_report_template(db_conn, form);
        if (!create_failure.isEmpty()) throw DataError(create_failure);
    }
    // Whatever mark the form sends is replaced by the stored one, so saving an edit can neither
    // make a template the default nor stop it being one. A stored 1 becomes true; a missing row
    // gives false, because the empty optional is tested before it is read.
    void _update_fn(qint64 tid, const Json& form) override
    {
        calls << QStringLiteral("update %1").arg(tid);
        Json row = form;
        const std::optional<Record> stored = get_report_template(db_conn, tid);
        row["is_default"] = stored && stored->value(QStringLiteral("is_default")).toInt() == 1;
        update_report_template(db_conn, tid, row);
    }
    // The id is passed on without checking that such a row exists, which lets a test ask for an id
    // the table never had and still find the call in the log.
    void _delete_fn(qint64 tid) override
    {
        calls << QStringLiteral("delete %1").arg(tid);
        delete_report_template(db_conn, tid);
    }
    void _set_default_fn(qint64 tid) override
    {
        calls << QStringLiteral("default %1").arg(tid);
        set_default_report_template(db_conn, tid);
    }
};

// The toast stack is shared by the whole process, so a toast from an earlier test could satisfy a
// later check or spoil one that expects none. An entry turns null once its card has been
// destroyed, hence the test before the call.
void clear_toasts()
{
    for (const QPointer<ToastCard>& card : toast_stack::_active_toasts) {
        if (card) card->_remove_self();
    }
}

// The page as the main window shows it: a real database, the ribbon above, the first load done.
struct LibraryDesk {
    // Processing events at the end runs the deferred first load, so a new desk already has one
    // "list" in the log and shows the empty label. Tests that need the state before that load, or
    // before on_page_shown, have to build the parts themselves.
    explicit LibraryDesk(TemplatePageTexts texts = {})
    {
        page = std::make_unique<ReportLibrary>(service, db.conn(), std::move(texts));
        // A set size and a shown page give the layout real geometry, which the header test
        // measures in pixels.
        page->resize(1000, 700);
        page->show();
        page->on_page_shown(*ribbon.nav_bar);
        QCoreApplication::processEvents();
    }

    // Writes through the repository, so no hook is logged and the grid stays as it was until _load
    // is called. The commit makes the row visible to other connections and keeps it out of reach
    // of a later rollback on this one.
    qint64 add(const QString& name, bool is_default = false, const QString& styling = QStringLiteral("{}"))
    {
        const qint64 id = create_report_template(
            db.conn(),
            Json{{"name", name.toStdString()}, {"styling", styling.toStdString()}, {"is_default", is_default}});
        db.conn().commit();
        return id;
    }

    // Reads through a separate connection, so a write that was never committed does not appear.
    // The names are sorted to make the result independent of the default-first order: with Navy as
    // the default and Green beside it, the result is still Green, Navy.
    QStringList stored_names()
    {
        QStringList names;
        const auto other = db.other_connection();
        for (const Record& row : list_report_templates(*other)) names << row.value(QStringLiteral("name")).toString();
        names.sort();
        return names;
    }

    // The cards the grid holds now, in layout order.
    QList<TemplateCard*> cards() const
    {
        QList<TemplateCard*> found;
        for (int i = 0; i < page->_grid_layout->count(); ++i) {
            // The cast gives null for the empty label, so a grid that shows only the label counts
            // as having no cards.
            if (auto* card = qobject_cast<TemplateCard*>(page->_grid_layout->itemAt(i)->widget())) found << card;
        }
        return found;
    }

    // Takes the first card with exactly this name, so a test should keep its names unique. The
    // result is null when there is none, which press checks for itself.
    TemplateCard* card_named(const QString& name) const
    {
        for (TemplateCard* card : cards()) {
            if (card->tmpl.name == name) return card;
        }
        return nullptr;
    }

    // Matching the tooltip as well finds buttons that show no text. The click is delivered before
    // this returns, including any dialog it opens, so the answer to that dialog must be queued
    // first. A failed check here leaves only this helper, not the test that called it.
    static void press(TemplateCard* card, const QString& text_or_tip)
    {
        QVERIFY(card);
        for (QPushButton* button : card->findChildren<QPushButton*>()) {
            if (button->text() == text_or_tip || button->toolTip() == text_or_tip) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        QTest::qFail(qPrintable(QStringLiteral("no %1 button").arg(text_or_tip)), __FILE__, __LINE__);
    }

    // The order of these members matters. The service needs the open connection, and the page
    // needs the service. Destruction runs in reverse, so the page goes first, while the service
    // and the connection it refers to still exist.
    RepoDatabase db;
    TemplatesService service{db.conn()};
    RibbonToolbar ribbon;
    std::unique_ptr<ReportLibrary> page;
};

// What the form showed as it opened, before anything was typed. Both fields stay empty until a
// form has been answered.
struct FormSeen {
    QString title;
    QString name;
};

// Answers the next template form: `name` typed over its name (when given), then saved, or
// cancelled when `save` is false. `before_closing` runs just before, to answer a box that the
// page opens once the form has closed.
std::shared_ptr<FormSeen> answer_form(const std::optional<QString>& name, bool save = true,
                                      std::function<void()> before_closing = {})
{
    // Shared between the callback and the test: the callback runs after this function has
    // returned, so it could not write to a plain local, and the test reads the result after its
    // click.
    auto seen = std::make_shared<FormSeen>();
    answer_next_modal([seen, name, save, before_closing](QDialog* dialog) {
        auto* form = qobject_cast<TemplateFormDialog*>(dialog);
        // A dialog of another kind is rejected after the failure is recorded, since leaving it
        // open would keep the click that opened it from returning.
        if (!form) {
            QTest::qFail("the open dialog is no template form", __FILE__, __LINE__);
            dialog->reject();
            return;
        }
        // Read before the typing below, so that a test can tell what the page filled in from what
        // the test entered.
        seen->title = form->windowTitle();
        seen->name = form->name_input->text();
        if (name) {
            // With the old name selected, the insert replaces it; otherwise the new text would be
            // added to it.
            form->name_input->selectAll();
            // Pasted: key clicks carry Latin-1 only.
            form->name_input->insert(*name);
        }
        if (before_closing) before_closing();
        click_button(dialog, save ? QStringLiteral("Save Template") : QStringLiteral("Cancel"));
    });
    return seen;
}

}  // namespace

// Each test builds its own database and page, so rows, ids and hook logs do not carry over. A slot
// ending in _data supplies the rows for the slot of the same name, which then runs once for each
// row.
class TemplateSettingsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. The theme is
    // reset because the screenshots switch it for the whole process.
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    // Built without the desk, whose constructor already processes events. The page is never shown
    // here, so the load must have been scheduled by its construction alone.
    void the_first_load_waits_for_the_event_loop()
    {
        RepoDatabase db;
        create_report_template(db.conn(), Json{{"name", "Blue"}});
        db.conn().commit();
        TemplatesService service(db.conn());
        ReportLibrary page(service, db.conn());
        QVERIFY(page.calls.isEmpty());
        QCOMPARE(page._grid_layout->count(), 0);
        QCoreApplication::processEvents();
        QCOMPARE(page.calls, QStringList{"list"});
        QCOMPARE(page._grid_layout->count(), 1);
    }

    void the_header_carries_the_titles_and_the_accent_button()
    {
        LibraryDesk desk({.page_title = QStringLiteral("Invoice Settings"),
                          .page_subtitle = QStringLiteral("Receipt layouts"),
                          .accent_color = QStringLiteral("#7C3AED")});
        QStringList labels;
        for (QLabel* label : desk.page->findChildren<QLabel*>()) labels << label->text();
        QVERIFY(labels.contains(QStringLiteral("Invoice Settings")));
        QVERIFY(labels.contains(QStringLiteral("Receipt layouts")));
        QPushButton* add = desk.page->_add_btn;
        QCOMPARE(add->text(), QStringLiteral("＋  New Template"));
        QCOMPARE(add->size(), QSize(160, 40));
        QVERIFY(add->styleSheet().contains(QStringLiteral("background-color: #7C3AED;")));
        // At the right edge of the page's 24 px margin, level with the grid below.
        const QRect on_page(add->mapTo(desk.page.get(), QPoint(0, 0)), add->size());
        // QRect::right() is left plus width minus one, which explains the extra 1: at a page width
        // of 1000 the last pixel inside the margin is 1000 - 24 - 1 = 975.
        QCOMPARE(on_page.right(), desk.page->width() - 24 - 1);
        QCOMPARE(desk.page->_scroll->geometry().right(), on_page.right());
    }

    void seven_templates_fill_three_columns_in_list_order()
    {
        LibraryDesk desk;
        // The fifth template is the default, so list order differs from the order of insertion and
        // the test can tell which of the two the grid follows.
        for (int i = 1; i <= 7; ++i) desk.add(QStringLiteral("Layout %1").arg(i), i == 5);
        desk.page->_load();
        QCOMPARE(desk.page->listed.size(), 7);
        // The default comes first in the list, and so in the grid.
        QCOMPARE(desk.page->listed.first(), QStringLiteral("Layout 5"));
        for (int i = 0; i < 7; ++i) {
            TemplateCard* card = desk.card_named(desk.page->listed.at(i));
            QVERIFY(card);
            int row = -1, column = -1, rows = 0, columns = 0;
            desk.page->_grid_layout->getItemPosition(desk.page->_grid_layout->indexOf(card), &row, &column, &rows,
                                                     &columns);
            // Cells fill row by row: index 4 belongs in column 4 % 3 = 1 of row 4 / 3 = 1. Packing
            // both numbers into a point compares them in one step, column first.
            QCOMPARE(QPoint(column, row), QPoint(i % 3, i / 3));
        }
        QCOMPARE(desk.cards().size(), 7);
        // The seventh card, index 6, starts the third row alone, and the cell to its right stays
        // empty.
        QCOMPARE(desk.page->_grid_layout->itemAtPosition(2, 0)->widget(), desk.card_named(desk.page->listed.at(6)));
        QVERIFY(!desk.page->_grid_layout->itemAtPosition(2, 1));
    }

    void an_empty_or_failing_list_shows_the_empty_label_data()
    {
        QTest::addColumn<bool>("list_fails");
        QTest::newRow("no templates") << false;
        QTest::newRow("the list hook fails") << true;
    }
    void an_empty_or_failing_list_shows_the_empty_label()
    {
        QFETCH(bool, list_fails);
        LibraryDesk desk;
        if (list_fails) {
            // The row is committed and would give a card if the failure were ignored, so the label
            // seen below can only come from the failed list.
            desk.add(QStringLiteral("Hidden by the failure"));
            desk.page->list_fails = true;
            desk.page->_load();
        }
        // In the failing case this is the second load, and the first has already put up a label. A
        // count of one shows that the old label left the layout.
        QCOMPARE(desk.page->_grid_layout->count(), 1);
        auto* label = qobject_cast<QLabel*>(desk.page->_grid_layout->itemAt(0)->widget());
        QVERIFY(label);
        QCOMPARE(label->text(), kEmptyText);
        int row = -1, column = -1, rows = 0, columns = 0;
        desk.page->_grid_layout->getItemPosition(0, &row, &column, &rows, &columns);
        // Row 0, column 0, one row high and three columns wide: the label spans the full width of
        // the card grid.
        QCOMPARE((QList<int>{row, column, rows, columns}), (QList<int>{0, 0, 1, 3}));
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        // Silently: no box is open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void the_form_title_names_the_pages_kind_data()
    {
        // The expected titles keep the page title's first word and end in the singular "Template":
        // "Invoice Settings" gives "New Invoice Template".
        QTest::addColumn<QString>("page_title");
        QTest::addColumn<QString>("form_title");
        QTest::newRow("report templates") << "Report Templates"
                                          << "New Report Template";
        QTest::newRow("invoice settings") << "Invoice Settings"
                                          << "New Invoice Template";
        QTest::newRow("the default title") << ""
                                           << "New Template Template";
    }
    void the_form_title_names_the_pages_kind()
    {
        QFETCH(QString, page_title);
        QFETCH(QString, form_title);
        TemplatePageTexts texts;
        // A row without a title leaves the struct's own default in place, so the last case tests
        // that default and not a blank title.
        if (!page_title.isEmpty()) texts.page_title = page_title;
        LibraryDesk desk(texts);
        // Cancelled, because only the title matters here and a saved form would also run the
        // create hook.
        const auto seen = answer_form(std::nullopt, false);
        QTest::mouseClick(desk.page->_add_btn, Qt::LeftButton);
        QCOMPARE(seen->title, form_title);
    }

    void creating_stores_commits_and_reloads_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("trimmed") << "  Blue  "
                                 << "Blue";
        // The text has to reach the table unchanged, which holds only if it is passed as a value
        // and never becomes part of the SQL.
        QTest::newRow("quotes and SQL") << "Blue'); DROP TABLE report_templates; --"
                                        << "Blue'); DROP TABLE report_templates; --";
        // The tags must be stored and found again as plain characters. The letters outside Latin-1
        // are the reason answer_form inserts text and does not send key clicks.
        QTest::newRow("markup and unicode") << "<b>Ünïcode</b> 名前 —"
                                            << "<b>Ünïcode</b> 名前 —";
    }
    void creating_stores_commits_and_reloads()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        LibraryDesk desk;
        const auto seen = answer_form(typed);
        QTest::mouseClick(desk.page->_add_btn, Qt::LeftButton);
        QVERIFY(seen->name.isEmpty());
        // The first "list" comes from building the desk, the second is the reload after the
        // create.
        QCOMPARE(desk.page->calls, (QStringList{"list", "create", "list"}));
        // Committed: another connection sees it.
        QCOMPARE(desk.stored_names(), QStringList{stored});
        QVERIFY(!desk.db.conn().in_transaction());
        QVERIFY(toast_texts().contains(QStringLiteral("Template created successfully.")));
        QVERIFY(desk.card_named(stored));
        // Id 1 is the first row of a fresh table. The test typed only a name, so the styling read
        // below is what the form supplies by itself.
        const std::optional<Record> row = get_report_template(desk.db.conn(), 1);
        QCOMPARE(json_loads(row->value(QStringLiteral("styling")).toString())["colors"]["tableHeader"],
                 Json("#0D9488"));
    }

    void a_failing_create_leaves_the_table_as_it_was()
    {
        LibraryDesk desk;
        // Committed before the failure, so undoing the failed create must leave this row alone.
        desk.add(QStringLiteral("Existing"));
        desk.page->_load();
        desk.page->calls.clear();
        desk.page->create_failure = QStringLiteral("disk full");
        // Filled by the callback just before the form closes. If no form ever opens it stays null,
        // and the check after the click reports that before anything is read through it.
        std::shared_ptr<ShownBox> error;
        answer_form(QStringLiteral("Blue"), true, [&error] { error = answer_box(); });
        QTest::mouseClick(desk.page->_add_btn, Qt::LeftButton);
        QVERIFY(error);
        QCOMPARE(error->kind, QStringLiteral("error"));
        QVERIFY(error->labels.contains(QStringLiteral("Error")));
        QCOMPARE(error->message, QStringLiteral("Failed to create:\ndisk full"));
        QCOMPARE(error->message.split(QLatin1Char('\n')), (QStringList{"Failed to create:", "disk full"}));
        // The hook's write is undone, nothing is left pending, and the grid was not reloaded.
        QCOMPARE(desk.page->calls, QStringList{"create"});
        // This connection cannot tell an undone insert from one still pending, so the transaction
        // state is checked as well.
        QCOMPARE(desk.stored_names(), QStringList{"Existing"});
        QVERIFY(!desk.db.conn().in_transaction());
        QCOMPARE(desk.db.count(QStringLiteral("report_templates")), 1);
        QVERIFY(!toast_texts().contains(QStringLiteral("Template created successfully.")));
        QCOMPARE(desk.cards().size(), 1);
    }

    void cancelling_a_form_calls_no_hook_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void cancelling_a_form_calls_no_hook()
    {
        QFETCH(bool, editing);
        LibraryDesk desk;
        desk.add(QStringLiteral("Blue"));
        desk.page->_load();
        desk.page->calls.clear();
        // A changed name is typed before cancelling, so the test covers edits being dropped and
        // not just an untouched form being closed.
        answer_form(QStringLiteral("Changed"), false);
        if (editing)
            LibraryDesk::press(desk.card_named(QStringLiteral("Blue")), QStringLiteral("Edit"));
        else
            QTest::mouseClick(desk.page->_add_btn, Qt::LeftButton);
        QVERIFY(desk.page->calls.isEmpty());
        QCOMPARE(desk.stored_names(), QStringList{"Blue"});
        QVERIFY(toast_texts().isEmpty());
    }

    void editing_opens_the_template_and_keeps_its_default_mark()
    {
        LibraryDesk desk;
        // This template is the default and has its own margin and header colour. The edit changes
        // only the name, so all three have to come through the save unchanged.
        const qint64 blue =
            desk.add(QStringLiteral("Blue"), true,
                     QStringLiteral(R"({"page": {"margin": 20}, "colors": {"tableHeader": "#1E3A8A"}})"));
        desk.add(QStringLiteral("Green"));
        desk.page->_load();
        desk.page->calls.clear();
        const auto seen = answer_form(QStringLiteral("Navy"));
        LibraryDesk::press(desk.card_named(QStringLiteral("Blue")), QStringLiteral("Edit"));
        QCOMPARE(seen->title, QStringLiteral("Edit — Blue"));
        QCOMPARE(seen->name, QStringLiteral("Blue"));
        QCOMPARE(desk.page->calls, (QStringList{QStringLiteral("update %1").arg(blue), "list"}));
        QCOMPARE(desk.stored_names(), (QStringList{"Green", "Navy"}));
        QVERIFY(toast_texts().contains(QStringLiteral("Template updated.")));
        const std::optional<Record> stored = get_report_template(desk.db.conn(), blue);
        const Json styling = json_loads(stored->value(QStringLiteral("styling")).toString());
        QCOMPARE(styling["page"]["margin"], Json(20));
        QCOMPARE(styling["colors"]["tableHeader"], Json("#1E3A8A"));
        // The default heads the list, so the renamed template in first place fits with its mark
        // having been kept.
        QCOMPARE(desk.page->listed.first(), QStringLiteral("Navy"));
    }

    void editing_an_id_that_is_not_loaded_does_nothing()
    {
        LibraryDesk desk;
        desk.add(QStringLiteral("Blue"));
        desk.page->_load();
        desk.page->calls.clear();
        // No loaded template has this id, so there is nothing to fill a form with: the page opens
        // none and calls no hook, not even a reload.
        desk.page->_on_edit(999);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(desk.page->calls.isEmpty());
    }

    void deleting_asks_first_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("Yes") << "Yes" << QStringList{"Green"};
        QTest::newRow("No") << "No" << QStringList{"Blue", "Green"};
    }
    void deleting_asks_first()
    {
        QFETCH(QString, answer);
        QFETCH(QStringList, left);
        LibraryDesk desk;
        const qint64 blue = desk.add(QStringLiteral("Blue"));
        desk.add(QStringLiteral("Green"));
        desk.page->_load();
        desk.page->calls.clear();
        // Queued before the press, because the question box blocks until it is answered.
        const auto shown = answer_box(answer);
        LibraryDesk::press(desk.card_named(QStringLiteral("Blue")), QStringLiteral("Delete"));
        QCOMPARE(shown->kind, QStringLiteral("question"));
        QVERIFY(shown->labels.contains(QStringLiteral("Confirm Delete")));
        QCOMPARE(shown->message, QStringLiteral("Delete template 'Blue'?\nThis cannot be undone."));
        QCOMPARE(desk.stored_names(), left);
        const bool deleted = answer == QLatin1String("Yes");
        // Declining must leave the log empty: no delete, and no needless reload either.
        QCOMPARE(desk.page->calls,
                 deleted ? (QStringList{QStringLiteral("delete %1").arg(blue), "list"}) : QStringList{});
        QCOMPARE(toast_texts().contains(QStringLiteral("Template deleted.")), deleted);
        // The cards are counted from the layout, so a removed card must have left it by now, even
        // if the widget itself is destroyed later.
        QCOMPARE(desk.cards().size(), left.size());
    }

    void deleting_an_id_that_is_not_loaded_still_asks_and_deletes()
    {
        LibraryDesk desk;
        desk.page->calls.clear();
        const auto shown = answer_box(QStringLiteral("Yes"));
        // Unlike editing, deleting goes ahead for an id that is not loaded. The page finds no name
        // for it, hence the empty quotes in the question, and the hook still receives the id.
        desk.page->_on_delete(42);
        QCOMPARE(shown->message, QStringLiteral("Delete template ''?\nThis cannot be undone."));
        QCOMPARE(desk.page->calls, (QStringList{"delete 42", "list"}));
    }

    void setting_the_default_asks_nothing()
    {
        LibraryDesk desk;
        desk.add(QStringLiteral("Blue"), true);
        const qint64 green = desk.add(QStringLiteral("Green"));
        desk.page->_load();
        desk.page->calls.clear();
        // No answer is queued, because this action is expected to open no box.
        LibraryDesk::press(desk.card_named(QStringLiteral("Green")), QStringLiteral("Set Default"));
        QCOMPARE(desk.page->calls, (QStringList{QStringLiteral("default %1").arg(green), "list"}));
        QVERIFY(toast_texts().contains(QStringLiteral("This template is now the default.")));
        // Blue was the default and came first; the new default has taken its place.
        QCOMPARE(desk.page->listed, (QStringList{"Green", "Blue"}));
        // The rebuilt grid: Green carries the badge, Blue offers "Set Default".
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(desk.cards().size(), 2);
        // Gathers the label and button texts of one card, so the badge and the button can be
        // looked up together. The name must belong to a card that is in the grid.
        const auto texts_on = [&desk](const QString& name) {
            QStringList texts;
            TemplateCard* card = desk.card_named(name);
            for (QLabel* label : card->findChildren<QLabel*>()) texts << label->text();
            for (QPushButton* button : card->findChildren<QPushButton*>()) texts << button->text();
            return texts;
        };
        QVERIFY(texts_on(QStringLiteral("Green")).contains(QStringLiteral("★ Default")));
        QVERIFY(!texts_on(QStringLiteral("Green")).contains(QStringLiteral("Set Default")));
        QVERIFY(texts_on(QStringLiteral("Blue")).contains(QStringLiteral("Set Default")));
    }

    void showing_the_page_hides_the_search_and_empties_the_actions()
    {
        // Put together by hand because the desk calls on_page_shown while it is being built,
        // before the ribbon could be given a search box and a button to clear away.
        RepoDatabase db;
        RibbonToolbar ribbon;
        ribbon.resize(1366, 54);
        ribbon.show();
        ribbon.nav_bar->set_search_visible(true);
        ribbon.nav_bar->add_action_button(new QPushButton(QStringLiteral("New")));
        TemplatesService service(db.conn());
        ReportLibrary page(service, db.conn());
        page.on_page_shown(*ribbon.nav_bar);
        QVERIFY(ribbon.nav_bar->search_input->isHidden());
        // Widgets dropped with deleteLater are destroyed only when control returns to the event
        // loop, which does not happen within a test by itself, so the pending deletions are sent
        // here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(ribbon._action_layout->count(), 0);
        QVERIFY(ribbon.findChildren<QPushButton*>(QStringLiteral("New")).isEmpty());
    }

    void screenshots_data() { add_theme_rows(); }
    void screenshots()
    {
        QFETCH(QString, theme);
        // Set before the desk is built, so the widgets are created under the theme being pictured.
        use_theme(theme);
        for (const bool filled : {false, true}) {
            LibraryDesk desk({.page_title = QStringLiteral("Report Templates"),
                              .page_subtitle = QStringLiteral("Design and manage your report layouts")});
            if (filled) {
                desk.add(QStringLiteral("Standard A4"), true);
                for (int i = 1; i <= 4; ++i) desk.add(QStringLiteral("Clinic layout %1").arg(i));
                desk.page->_load();
            }
            ShotWindow window;
            window.stack(&desk.ribbon);
            window.stack(desk.page.get(), 1);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTest::qWait(50);
            // Both arguments are filled in together, giving for example
            // template_settings_page_cards_light. Each theme and state gets its own name, so no
            // picture overwrites another.
            QVERIFY(window.save(QStringLiteral("template_settings_page_%1_%2").arg(filled ? "cards" : "empty", theme)));
            // A Qt parent deletes its children, but the desk owns the page and holds the ribbon as
            // a member. Both are taken out of the window before it is destroyed at the end of the
            // pass.
            window.unstack(desk.page.get());
            window.unstack(&desk.ribbon);
        }
    }
};

// Supplies main with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TemplateSettingsPageTest)
#include "test_template_settings_page.moc"
