/*
 * Feeds typed rows through a row model, a filter proxy, a table and a multi-select toolbar, and
 * checks what is then shown, ticked, reported or measured. Rows go in with set_rows but appear
 * step by step through show_more, so a test that wants the whole list loops until the model has no
 * more. Two row numberings meet here: text and is_row_shown take the model's rows, while clicks
 * and selections work on the filter's rows and need mapFromSource first. Column widths are read
 * after the event loop has turned, since the columns are fitted outside the call that changed the
 * rows.
 */
#include "ui/theme.h"
#include "ui/widgets/check_id_delegate.h"
#include "ui/widgets/list_filter_proxy.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/multi_select_toolbar.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QBrush>
#include <QCheckBox>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

namespace {

struct Person {
    qint64 id = 0;
    QString name;
    QString phone;
    QString day;
};

// The tests name columns by position: 1 is the name, 2 the phone, 3 the day and 4 the actions.
// Inserting or moving a column here shifts those numbers throughout.
QList<ListColumn<Person>> person_columns()
{
    return {
        {{QStringLiteral("ID"), 80, QStringLiteral("right"), ColumnDef::CONTENT_WIDTH},
         [](const Person& p) { return QString::number(p.id); }},
        {{QStringLiteral("Name"), 180}, [](const Person& p) { return p.name; }},
        {{QStringLiteral("Phone"), 140}, [](const Person& p) { return p.phone; }, QStringLiteral("Not Provided")},
        {{QStringLiteral("Day"), 120}, [](const Person& p) { return p.day; }},
        {{QStringLiteral("Actions"), 100}},
    };
}

// Ids run down while rows run up: people(5) holds ids 5, 4, 3, 2, 1 in rows 0 to 4. None of those
// ids equals its row, so a test that mixes the two up fails.
QList<Person> people(int count)
{
    QList<Person> rows;
    for (int i = 0; i < count; ++i) {
        // Odd rows get no phone and the first three rows are dated in March. For people(5) the
        // phones are 980, none, 982, none, 984, and rows 3 and 4 are the January ones; the
        // expected lists of the filter tests rest on this.
        rows.append({count - i, QStringLiteral("Person %1").arg(i), i % 2 ? QString() : QStringLiteral("98%1").arg(i),
                     i < 3 ? QStringLiteral("05 Mar 2026") : QStringLiteral("01 Jan 2026")});
    }
    return rows;
}

// A list in miniature as a page holds it: the toolbar above the table over typed rows.
struct PeopleList {
    // The layout makes the toolbar and the table children of this window, so they are destroyed
    // with it. As a QWidget it also rules out copying or moving the struct, which keeps the `this`
    // held by the callbacks valid.
    QWidget window;
    RowListModel<Person>* model;
    ListTable* table;
    MultiSelectToolbar* toolbar;
    QList<int> reported;
    QList<qint64> clicked;

    PeopleList()
    {
        auto* layout = new QVBoxLayout(&window);
        model = new RowListModel<Person>(person_columns());
        table = new ListTable(model);
        toolbar = new MultiSelectToolbar([] {});
        toolbar->connect_table(table);
        layout->addWidget(toolbar);
        layout->addWidget(table);
        table->enable_multi_select([this](int count) {
            reported << count;
            toolbar->update_count(count);
        });
        window.resize(700, 500);
        window.show();
    }

    // Replaces the rows and shows all of them. The edit handler copies the id rather than keeping
    // the Person reference, so a later press does not depend on that row object still being there.
    void fill(const QList<Person>& rows)
    {
        model->set_rows(rows, [this](const Person& p) {
            RowActions actions;
            actions.add_edit_button([this, id = p.id] { clicked << id; });
            return actions;
        });
        // show_more says whether it had rows to add, so the loop ends on the first call that adds
        // none: 2500 rows take three calls that return true and a fourth that returns false.
        while (model->show_more(1000)) {
        }
    }

    QStringList shown_names() const
    {
        QStringList names;
        for (int row = 0; row < table->row_count(); ++row) {
            if (table->is_row_shown(row)) names << table->text(row, 1);
        }
        return names;
    }

    // Takes a model row, while the view knows the filter's rows, hence the mapping. The row has to
    // pass the filter and lie within the viewport, or there is no cell to click.
    void tick(int row) const
    {
        const QModelIndex index = table->filter()->mapFromSource(model->index(row, 0));
        const QRect cell = table->visualRect(index);
        // The press goes 45 px into column 0 at the row's mid-height, so that column has to stay
        // wider than 45 px for the click to land in it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 45, cell.center().y()));
    }

    QCheckBox* header_box() const { return table->horizontalHeader()->findChild<QCheckBox*>(); }
};

// A table of one content-width column over plain texts, its sample `fits`, shown in a window.
struct FittedList {
    QWidget window;
    RowListModel<QString>* model;
    ListTable* table;

    explicit FittedList(const QString& fits, int window_width)
    {
        auto* layout = new QVBoxLayout(&window);
        model = new RowListModel<QString>({
            {{QStringLiteral("Code"), 0, QStringLiteral("left"), ColumnDef::CONTENT_WIDTH, fits},
             [](const QString& code) { return code; }},
            {{QStringLiteral("Rest"), 200}, [](const QString&) { return QString(); }},
            {{QStringLiteral("Actions"), 80}},
        });
        table = new ListTable(model);
        layout->addWidget(table);
        window.resize(window_width, 400);
        window.show();
    }

    // The column's width once `change` has been made and the table has fitted its columns.
    int width_after(const std::function<void()>& change)
    {
        change();
        // Lets the events posted by the change run, the fit of the columns among them; read before
        // this, the width could still be the previous one.
        QTest::qWait(0);
        return table->columnWidth(0);
    }
};

}  // namespace

class TestListTable : public QObject {
    Q_OBJECT

private slots:
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    void rows_are_shown_a_step_at_a_time()
    {
        PeopleList list;
        // set_rows only stores: the total is 2500 at once while the table still has no rows. The
        // steps then give 1000, 2000 and 2500; the third adds just 500 and still returns true.
        list.model->set_rows(people(2500), {});
        QCOMPARE(list.table->row_count(), 0);
        QCOMPARE(list.model->total_rows(), 2500);
        QVERIFY(list.model->show_more(1000));
        QCOMPARE(list.table->row_count(), 1000);
        QVERIFY(list.model->show_more(1000));
        QVERIFY(list.model->show_more(1000));
        QCOMPARE(list.table->row_count(), 2500);
        QVERIFY(!list.model->show_more(1000));
    }

    void an_empty_cell_shows_its_placeholder_muted()
    {
        PeopleList list;
        list.fill(people(2));
        QCOMPARE(list.table->text(0, 2), QStringLiteral("980"));
        QCOMPARE(list.table->text(1, 2), QStringLiteral("Not Provided"));
        const QVariant muted = list.model->index(1, 2).data(Qt::ForegroundRole);
        QCOMPARE(muted.value<QBrush>().color(), QColor(current_theme.text_secondary));
        QVERIFY(!list.model->index(0, 2).data(Qt::ForegroundRole).isValid());
        // The cells sit left whatever the header's alignment, as plain items do.
        QVERIFY(!list.model->index(0, 0).data(Qt::TextAlignmentRole).isValid());
    }

    // A column may set its cells' alignment, a tool tip from the row and the data of a role its
    // delegate reads; the others and the actions column give none of them.
    void a_column_gives_its_alignment_tool_tip_and_role_data()
    {
        constexpr int kDayRole = Qt::UserRole + 7;
        QList<ListColumn<Person>> columns = person_columns();
        // The data function answers one role and gives an invalid QVariant for others, which is
        // why the role one past kDayRole reads as unset below.
        columns[1] = columns[1]
                         .with_alignment(Qt::AlignLeft | Qt::AlignTop)
                         .with_tool_tip([](const Person& p) { return p.phone.isEmpty() ? QString() : p.phone; })
                         .with_data([](const Person& p, int role) { return role == kDayRole ? p.day : QVariant(); });
        RowListModel<Person> model(columns);
        model.set_rows(people(2), {});
        model.show_more(2);
        const QModelIndex first = model.index(0, 1);
        QCOMPARE(first.data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignLeft | Qt::AlignTop);
        QCOMPARE(first.data(Qt::ToolTipRole).toString(), QStringLiteral("980"));
        // Row 1 has no phone, so its tool tip function returns an empty string; the model gives
        // that as no value rather than as an empty tip.
        QVERIFY(!model.index(1, 1).data(Qt::ToolTipRole).isValid());
        QCOMPARE(first.data(kDayRole).toString(), QStringLiteral("05 Mar 2026"));
        QVERIFY(!first.data(Qt::UserRole + 8).isValid());
        for (const int col : {2, 4}) {
            QVERIFY(!model.index(0, col).data(Qt::TextAlignmentRole).isValid());
            QVERIFY(!model.index(0, col).data(Qt::ToolTipRole).isValid());
            QVERIFY(!model.index(0, col).data(kDayRole).isValid());
        }
    }

    void the_filter_passes_rows_by_text_and_date_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<bool>("march_only");
        QTest::addColumn<bool>("day_searched");
        QTest::addColumn<QStringList>("shown");
        const QStringList everyone{"Person 0", "Person 1", "Person 2", "Person 3", "Person 4"};
        QTest::newRow("nothing") << QString() << false << true << everyone;
        QTest::newRow("name") << QStringLiteral("person 3") << false << true << QStringList{"Person 3"};
        // Rows 1 and 3 have no phone; the search finds the placeholder they display, not the empty
        // value behind it.
        QTest::newRow("placeholder text")
            << QStringLiteral("not provided") << false << true << QStringList{"Person 1", "Person 3"};
        QTest::newRow("searched column") << QStringLiteral("jan") << false << true
                                         << QStringList{"Person 3", "Person 4"};
        QTest::newRow("column not searched") << QStringLiteral("jan") << false << false << QStringList{};
        QTest::newRow("date") << QString() << true << true << QStringList{"Person 0", "Person 1", "Person 2"};
        // Both tests have to pass: 98 matches the phones of rows 0, 2 and 4, March covers rows 0
        // to 2, and the overlap is 0 and 2.
        QTest::newRow("date and text") << QStringLiteral("98") << true << true << QStringList{"Person 0", "Person 2"};
        QTest::newRow("no match") << QStringLiteral("' or 1=1 --") << false << true << QStringList{};
    }
    void the_filter_passes_rows_by_text_and_date()
    {
        QFETCH(QString, needle);
        QFETCH(bool, march_only);
        QFETCH(bool, day_searched);
        QFETCH(QStringList, shown);
        PeopleList list;
        list.fill(people(5));
        list.table->filter()->set_searched_columns([day_searched](int col) { return day_searched || col != 3; });
        if (march_only) {
            // The first function says whether the date test is in force, the second whether a
            // day's text passes; column 3 is where that text is read.
            list.table->filter()->set_date_test(
                3, [] { return true; }, [](const QString& day) { return day.contains("Mar"); });
        }
        list.table->filter()->set_needle(needle);
        QCOMPARE(list.shown_names(), shown);
        QCOMPARE(list.table->model()->rowCount(), shown.size());
    }

    // A date text is made from a stored stamp, which costs: while the date filter lets every
    // date through, a fill and a search make none, and the rows it leaves out return with it.
    void the_date_texts_are_made_only_while_the_date_filter_filters_data()
    {
        QTest::addColumn<bool>("filtering");
        QTest::addColumn<bool>("texts_made");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("all dates") << false << false
                                   << QStringList{"Person 0", "Person 1", "Person 2", "Person 3", "Person 4"};
        QTest::newRow("a date range") << true << true << QStringList{"Person 0", "Person 1", "Person 2"};
    }
    void the_date_texts_are_made_only_while_the_date_filter_filters()
    {
        QFETCH(bool, filtering);
        QFETCH(bool, texts_made);
        QFETCH(QStringList, shown);
        int days_made = 0;
        QList<ListColumn<Person>> columns = person_columns();
        // Counts each reading of a day's text, whoever asks for it, so a count of 0 proves that
        // the column was not read.
        columns[3].text = [&days_made](const Person& p) {
            ++days_made;
            return p.day;
        };
        auto* model = new RowListModel<Person>(columns);
        ListTable table(model);
        // The test holds `filtering` by reference. Setting the local to false later switches the
        // date filter off without installing a new test, and refilter then has the rows judged
        // again.
        table.filter()->set_date_test(
            3, [&filtering] { return filtering; }, [](const QString& day) { return day.contains("Mar"); });
        days_made = 0;
        model->set_rows(people(5), {});
        while (model->show_more(2)) {
        }
        // Each name contains this text, so the search hides nothing and a missing row can be laid
        // to the date test alone.
        table.filter()->set_needle(QStringLiteral("person"));
        QCOMPARE(days_made > 0, texts_made);
        QStringList names;
        for (int row = 0; row < table.row_count(); ++row) {
            if (table.is_row_shown(row)) names << table.text(row, 1);
        }
        QCOMPARE(names, shown);
        // The filter let go again: every row is back, no date read for it.
        filtering = false;
        days_made = 0;
        table.filter()->refilter();
        QCOMPARE(days_made, 0);
        QCOMPARE(table.filter()->rowCount(), 5);
    }

    // The page hands the filter its search lowered; a name set apart by direction isolates is
    // found as the cell reads, typed with or without them.
    void the_search_reads_through_isolated_names_data()
    {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("plain") << QStringLiteral("jones") << QStringList{"Jones"};
        // U+2068 and U+2069 are the invisible marks that open and close a direction isolate. The
        // cell has the closing one between the emoji and the bracket and the typed text has not,
        // so a plain substring test would miss it.
        QTest::newRow("across an isolated name")
            << QStringLiteral("dr. أحمد الفارس 🩺 (20") << QStringList{"Dr. \u2068أحمد الفارس 🩺\u2069 (20.0%)"};
        QTest::newRow("inside an isolated name")
            << QStringLiteral("الفارس") << QStringList{"Dr. \u2068أحمد الفارس 🩺\u2069 (20.0%)"};
        // A search that dropped the marks from the cell but kept them in the typed text would find
        // nothing here.
        QTest::newRow("typed with the isolates")
            << QStringLiteral("dr. \u2068أحمد") << QStringList{"Dr. \u2068أحمد الفارس 🩺\u2069 (20.0%)"};
        QTest::newRow("no match") << QStringLiteral("zzz") << QStringList{};
    }

    void the_search_reads_through_isolated_names()
    {
        QFETCH(QString, needle);
        QFETCH(QStringList, shown);
        PeopleList list;
        QList<Person> rows = people(3);
        rows[1].name = QStringLiteral("Jones");
        rows[2].name = QStringLiteral("Dr. \u2068أحمد الفارس 🩺\u2069 (20.0%)");
        list.fill(rows);
        list.table->filter()->set_needle(needle);
        QCOMPARE(list.shown_names(), shown);
    }

    void rows_added_later_follow_the_filter()
    {
        PeopleList list;
        list.table->filter()->set_needle(QStringLiteral("person 1"));
        list.model->set_rows(people(1200), {});
        list.model->show_more(1000);
        // Kept before the second step, as the count moves on with it. The first step holds rows 0
        // to 999, the second rows 1000 to 1199.
        const int first_step = list.table->model()->rowCount();
        list.model->show_more(1000);
        // Person 1, 10-19, 100-199 and 1000-1199 contain the text.
        QCOMPARE(first_step, 1 + 10 + 100);
        QCOMPARE(list.table->model()->rowCount(), 1 + 10 + 100 + 200);
    }

    // Hiding rows scattered over a long list reaches the view as one change, not one per hidden
    // stretch: told of each stretch apart, the table spent the square of the rows on a keystroke.
    // The rows kept stay selected, the view's rows are those shown, and a wider text brings the
    // hidden rows back in order.
    void a_search_reaches_the_view_as_one_change()
    {
        PeopleList list;
        list.fill(people(200));
        QItemSelectionModel* selection = list.table->selectionModel();
        // Adds a whole row to the selection without clearing the rest. The selection model belongs
        // to the view, so the index has to be the filter's.
        const auto select = [&](int row) {
            selection->select(list.table->filter()->mapFromSource(list.model->index(row, 0)),
                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        };
        select(3);
        select(12);
        select(150);
        selection->setCurrentIndex(list.table->filter()->mapFromSource(list.model->index(12, 1)),
                                   QItemSelectionModel::NoUpdate);
        QSignalSpy removed(list.table->filter(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(list.table->filter(), &QAbstractItemModel::rowsInserted);
        QSignalSpy relaid(list.table->filter(), &QAbstractItemModel::layoutChanged);

        list.table->filter()->set_needle(QStringLiteral("person 1"));
        QCOMPARE(removed.count() + inserted.count(), 0);
        QCOMPARE(relaid.count(), 1);
        QCOMPARE(list.table->filter()->rowCount(), 1 + 10 + 100);
        // The header keeps its own count of sections, so this shows that the view followed the
        // layout change, not just the filter.
        QCOMPARE(list.table->verticalHeader()->count(), 1 + 10 + 100);
        const auto selected_names = [&] {
            QStringList names;
            for (const QModelIndex& row : selection->selectedRows(1)) names << row.data().toString();
            names.sort();
            return names;
        };
        QCOMPARE(selected_names(), (QStringList{"Person 12", "Person 150"}));
        QCOMPARE(selection->currentIndex().data().toString(), QStringLiteral("Person 12"));

        list.table->filter()->set_needle(QString());
        QCOMPARE(relaid.count(), 2);
        QCOMPARE(list.table->verticalHeader()->count(), 200);
        QCOMPARE(list.shown_names().size(), 200);
        QCOMPARE(list.table->filter()->index(3, 1).data().toString(), QStringLiteral("Person 3"));
        // Person 3 does not contain the text and lost its selection when it was hidden; shown
        // again, it stays unselected.
        QCOMPARE(selected_names(), (QStringList{"Person 12", "Person 150"}));
    }

    void the_header_box_ticks_the_rows_the_filter_shows()
    {
        PeopleList list;
        list.fill(people(5));
        // Rows 1 and 3 of the five pass, whose ids are 4 and 2; the ids come back as text in row
        // order.
        list.table->filter()->set_needle(QStringLiteral("not provided"));
        list.header_box()->click();
        QCOMPARE(list.table->shown_checked_row_ids(), (QStringList{"4", "2"}));
        QCOMPARE(list.reported.last(), 2);
        QCOMPARE(list.toolbar->isVisible(), true);
        // Hidden ticked rows still count, and are not among those the filter shows.
        list.table->filter()->set_needle(QStringLiteral("person 0"));
        QVERIFY(list.table->shown_checked_row_ids().isEmpty());
        QCOMPARE(list.table->get_checked_row_ids(), (QStringList{"4", "2"}));
        // Polled, since the box may be brought up to date only after the event loop has run.
        QTRY_VERIFY(!list.header_box()->isChecked());
    }

    void a_press_on_the_check_cell_ticks_its_row()
    {
        PeopleList list;
        list.fill(people(3));
        list.tick(1);
        QVERIFY(list.table->is_row_checked(1));
        QCOMPARE(list.reported.last(), 1);
        list.tick(1);
        QVERIFY(!list.table->is_row_checked(1));
        QCOMPARE(list.reported.last(), 0);
    }

    void a_refill_drops_the_ticks_and_says_so()
    {
        PeopleList list;
        list.fill(people(3));
        list.tick(0);
        list.tick(2);
        QCOMPARE(list.reported.last(), 2);
        // The ticked rows had ids 3 and 1, and the new rows 4, 3, 2, 1 contain both. The ticks
        // still go, so they are not carried over by id.
        list.fill(people(4));
        QTRY_COMPARE(list.reported.last(), 0);
        QVERIFY(list.table->get_checked_row_ids().isEmpty());
        QVERIFY(!list.toolbar->isVisible());
    }

    // A column sized by its cells takes the widest of every step of a fill, and a refill measures
    // its own rows, not those it replaced.
    void a_fitted_column_follows_the_cells_of_every_step()
    {
        FittedList list(QStringLiteral("WWWWWWWWWWWWWWWW"), 700);
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        RowListModel<QString>* model = list.model;
        // Row 1800 falls in the second step, rows 1000 to 1999. Its ten broad letters stay below
        // the sixteen of the sample, so the sample does not cap the growth the test looks for.
        QList<QString> codes(2500, QStringLiteral("A"));
        codes[1800] = QStringLiteral("WWWWWWWWWW");
        const int first_step = list.width_after([&] {
            model->set_rows(codes, {});
            model->show_more(1000);
        });
        const int second_step = list.width_after([&] { model->show_more(1000); });
        QVERIFY2(second_step > first_step, qPrintable(QStringLiteral("%1 then %2").arg(first_step).arg(second_step)));
        QCOMPARE(list.width_after([&] { model->show_more(1000); }), second_step);
        QList<QString> few(10, QStringLiteral("A"));
        // A refill of ten rows with the same wide text gives the same width again, and the one
        // after it, with narrow texts alone, falls back to the width of the first step.
        few[5] = codes[1800];
        QCOMPARE(list.width_after([&] {
            model->set_rows(few, {});
            model->show_more(1000);
        }),
                 second_step);
        const int refilled = list.width_after([&] {
            model->set_rows(QList<QString>(1000, QStringLiteral("A")), {});
            model->show_more(1000);
        });
        QCOMPARE(refilled, first_step);
    }

    // Cells wider than the column's sample keep the sample's width. Texts measured before the
    // font grew are measured again in the new one: a narrow text of many thin letters, wider in
    // the large font than a text of broad letters was in the small one, does not win.
    void a_fitted_column_keeps_its_sample_and_follows_the_font()
    {
        const QString sample(30, QLatin1Char('W'));
        FittedList list(sample, 1600);
        QVERIFY(QTest::qWaitForWindowExposed(&list.window));
        RowListModel<QString>* model = list.model;
        ListTable* table = list.table;
        // The width expected of the column: the larger of what its header asks for and what the
        // text takes in a cell, in the font in force when this is called.
        const auto fitted = [&](const QString& text) {
            return std::max(table->horizontalHeader()->sectionSizeHint(0), table->cell_width_for(0, text));
        };
        // Ten, forty and one letters against a sample of thirty: the widest cell is over the
        // sample, so the column stops at the sample.
        QCOMPARE(list.width_after([&] {
            model->set_rows({QString(10, QLatin1Char('W')), QString(40, QLatin1Char('W')), QStringLiteral("W")}, {});
            model->show_more(1000);
        }),
                 fitted(sample));

        const QString broad(8, QLatin1Char('W'));
        const QString thin(20, QLatin1Char('i'));
        QList<QString> codes(1000, broad);
        // The thin text is row 1000, the first one the next step adds, so it is shown only after
        // the font has grown.
        codes << thin;
        QCOMPARE(list.width_after([&] {
            model->set_rows(codes, {});
            model->show_more(1000);
        }),
                 fitted(broad));
        const int small_broad = table->fontMetrics().horizontalAdvance(broad);
        QFont larger = table->font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        table->setFont(larger);
        // Makes sure the case bites: if the widths measured in the small font were kept, the thin
        // text would now be the widest and the column would follow it.
        QVERIFY(table->fontMetrics().horizontalAdvance(thin) > small_broad);
        QCOMPARE(list.width_after([&] { model->show_more(1000); }), fitted(broad));
    }

    void a_row_button_runs_its_action()
    {
        PeopleList list;
        list.fill(people(3));
        // Row 1 of three has id 2, the value expected at the end. button_rect is asked for button
        // 0, the edit button that fill adds to each row.
        const QModelIndex cell = list.table->filter()->mapFromSource(list.model->index(1, 4));
        const QRect button = RowActionsDelegate::button_rect(list.table->visualRect(cell), 0);
        QTest::mouseMove(list.table->viewport(), button.center());
        QTest::mouseClick(list.table->viewport(), Qt::LeftButton, {}, button.center());
        QCOMPARE(list.clicked, (QList<qint64>{2}));
    }
};

QTEST_MAIN(TestListTable)
#include "test_list_table.moc"
