// The lists in the real main window at the size it opens on the front desk's small screens, in
// both themes: the tests list gives the test name the largest share and shows a lab's usual names
// whole, and the samples list, empty or not, fits its view, its row buttons' column in it, each
// header read whole, on two lines where one is too wide; test names get the room before their
// category, the patients' names keep their share before phones and dates keep one line, and the
// receipts list shows its dates and patients whole.
#include "app/window_geometry.h"
#include "data/connection.h"
#include "pages/base/list_page.h"
#include "support/cell_text_width.h"
#include "support/clinical_rows.h"
#include "support/desk_window.h"
#include "support/shot_path.h"
#include "support/signed_in_user.h"
#include "ui/ribbon/nav_bar_accessor.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_header.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QtTest>

#include <functional>
#include <optional>

#include <time.h>

namespace {

const QStringList kUsualNames{QStringLiteral("Complete Blood Count (CBC)"), QStringLiteral("Lipid Profile"),
                              QStringLiteral("Liver Function Test (LFT)"),
                              QStringLiteral("Thyroid Profile (T3, T4, TSH)")};

int column_named(const ListTable* table, const QString& name)
{
    for (int col = 0; col < table->model()->columnCount(); ++col) {
        if (table->model()->headerData(col, Qt::Horizontal).toString() == name) return col;
    }
    return -1;
}

// The bounds of what is drawn in `area` of `image` other than `background`.
QRect ink_within(const QImage& image, const QRect& area, QColor background)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int apart = std::abs(pixel.red() - background.red()) + std::abs(pixel.green() - background.green())
                              + std::abs(pixel.blue() - background.blue());
            if (apart > 60) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

// Each shown header's label lies within its section's text room as the header lays it out, words
// whole, on one line or, where its section is narrower than one line needs, on two drawn ones.
void expect_headers_whole(const ListTable* table)
{
    QHeaderView* header = table->horizontalHeader();
    QFont bold = header->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    const QFontMetrics metrics(bold);
    const QImage shot = header->grab().toImage();
    std::optional<QSize> padding;
    for (int col = 0; col < table->model()->columnCount(); ++col) {
        const QString label = table->model()->headerData(col, Qt::Horizontal).toString();
        if (table->isColumnHidden(col) || label.isEmpty()) continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.orientation = Qt::Horizontal;
        option.section = col;
        option.fontMetrics = metrics;
        option.text = label;
        const QSize one_line = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        QCOMPARE(one_line.width(), header->sectionSizeHint(col));
        // The same room around every label shows these are the metrics the header sizes with.
        const QSize around = one_line - metrics.size(0, label);
        if (!padding) padding = around;
        QCOMPARE(around, *padding);

        const QRect room(0, 0, table->columnWidth(col) - around.width(), header->height() - around.height());
        const QRect needed = metrics.boundingRect(room, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignVCenter, label);
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
                 qPrintable(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                .arg(label)
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(room.width())
                                .arg(room.height())));
        if (header->sectionSizeHint(col) <= table->columnWidth(col)) continue;
        // The label drawn: two lines' ink inside the section, its bottom line left out.
        const int left = header->sectionViewportPosition(col);
        const QRect section(left, 0, table->columnWidth(col) - 1, header->height() - 3);
        const QRect ink = ink_within(shot, section, shot.pixelColor(left + 2, 2));
        QVERIFY2(ink.height() > metrics.height() && ink.right() < section.right(),
                 qPrintable(QStringLiteral("%1 drawn in %2x%3").arg(label).arg(ink.width()).arg(ink.height())));
    }
}

// The narrowest the cell at `index` shows its text in on two lines at most, words whole.
int two_lines_width(const QTableView* table, const QModelIndex& index)
{
    const QString text = index.data().toString();
    int narrowest = cell_text_width(table, index, text);
    for (qsizetype space = text.indexOf(QLatin1Char(' ')); space >= 0; space = text.indexOf(QLatin1Char(' '), space + 1))
        narrowest = std::min(narrowest, cell_text_width(table, index, text.left(space) + QChar::LineSeparator + text.mid(space + 1)));
    return narrowest;
}


// Realistic rows of the list `page`, as a front desk's database holds them.
void add_rows_of(Db& conn, const QString& page)
{
    const QStringList names{QStringLiteral("Oliver Fernandes-Wright"), QStringLiteral("Fatima Khan"),
                            QStringLiteral("Venkataramanan Subramaniam"), QStringLiteral("Lakshmi Narayanan Iyer"),
                            QStringLiteral("Asha Rao"), QStringLiteral("Rahul Mehta")};
    const QStringList titles{QStringLiteral("Mr."), QStringLiteral("Ms."), QStringLiteral("Mr."),
                             QStringLiteral("Mrs."), QStringLiteral("Ms."), QStringLiteral("Mr.")};
    const qint64 center = add_center(conn, QStringLiteral("North Wing Collection Centre"));
    const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
    const qint64 esr = add_test(conn, QStringLiteral("Erythrocyte Sedimentation Rate (ESR)"));
    conn.execute(QStringLiteral("INSERT OR IGNORE INTO test_categories (name) VALUES ('HEMATOLOGY')"));
    conn.execute(QStringLiteral("UPDATE diagnostic_tests SET price = 450, category_id = "
                                "(SELECT id FROM test_categories WHERE name = 'HEMATOLOGY')"));
    for (int i = 0; i < names.size(); ++i) {
        const QStringList parts = names[i].split(QLatin1Char(' '));
        const qint64 patient = add_patient(conn, parts.first(), parts.mid(1).join(QLatin1Char(' ')), titles[i]);
        conn.execute(QStringLiteral("UPDATE patients SET gender = ?, age = ?, phone = ?, address = ? WHERE id = ?"),
                     {titles[i] == QLatin1String("Mr.") ? QStringLiteral("Male") : QStringLiteral("Female"), 30 + i,
                      QStringLiteral("+91 98765 4321%1").arg(i),
                      QStringLiteral("Flat %1, Sea View Apartments, Marine Drive, Mumbai").arg(10 + i), patient});
        if (page == QLatin1String("samples")) {
            const qint64 sample =
                add_sample(conn, patient, QStringLiteral("SMP-711AC8%1A").arg(i), QStringLiteral("2026-12-27"), center);
            conn.execute(QStringLiteral("UPDATE samples SET notes = 'No notes', collected_by = 'Kiran Kumar' WHERE id = ?"),
                         {sample});
            for (const qint64 test : {cbc, esr})
                conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"), {sample, test});
        }
        if (page == QLatin1String("reports")) add_report(conn, patient, i % 2 ? esr : cbc);
    }
    if (page == QLatin1String("patients")) {
        // A walk-in with no address and no collector, and a patient whose report adds its buttons.
        const qint64 walk_in = add_patient(conn, QStringLiteral("Arjun"), QStringLiteral("Menon"), QStringLiteral("Master"));
        conn.execute(QStringLiteral("UPDATE patients SET gender = 'Male', age = 1, phone = '+91 9811122233' WHERE id = ?"),
                     {walk_in});
        add_report(conn, walk_in - 1, cbc);
    }
    if (page == QLatin1String("samples")) {
        const qint64 patient = add_patient(conn, QStringLiteral("Oliver"), QStringLiteral("Fernandes-Wright"), QStringLiteral("Mr."));
        add_sample(conn, patient, QStringLiteral("SMP-2B0B7FE3"), QStringLiteral("2026-12-30"));
        conn.execute(QStringLiteral("UPDATE samples SET notes = ?, collected_by = 'Ramesh Patil' WHERE sample_id = 'SMP-2B0B7FE3'"),
                     {QStringLiteral("'; DROP TABLE samples; --")});
    }
    if (page == QLatin1String("user_management")) {
        // A bold username in view.
        conn.execute(QStringLiteral("INSERT INTO users (username, password_hash, role, full_name, email) VALUES "
                                    "('reception.desk.morning', 'x', 'staff', 'Mrs. Kavitha Ramaswamy Natarajan', "
                                    "'kavitha.natarajan@example-lab.in')"));
        for (int n = 0; n < 12; ++n) {
            conn.execute(QStringLiteral("INSERT INTO users (username, password_hash, role, full_name, email, last_login) "
                                        "VALUES (?, 'x', 'staff', ?, ?, '2026-12-29 09:30:00')"),
                         {QStringLiteral("staff%1").arg(n), QStringLiteral("Priya Ramaswamy %1").arg(n),
                          QStringLiteral("priya%1@lab.example").arg(n)});
        }
    }
    if (page == QLatin1String("billing")) {
        for (int i = 0; i < names.size(); ++i) {
            conn.execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_name_snapshot, total_amount, "
                                        "grand_total, payment_status, payment_mode, created_at) "
                                        "VALUES (?, ?, 1450, 1450, 'Partial', 'Card', '2026-12-30 12:08:00')"),
                         {QStringLiteral("RCPT-10%1").arg(i + 10), titles[i] + QLatin1Char(' ') + names[i]});
        }
        conn.execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_name_snapshot, total_amount, "
                                    "grand_total, payment_status, payment_mode, created_at) VALUES ('RCPT-1020', "
                                    "'Mrs. Sowmya Venkatalakshmi Rajagopalan', 12000, 12000, 'Unpaid', 'UPI', "
                                    "'2026-12-31 12:08:00')"));
    }
    if (page == QLatin1String("doctors")) {
        for (const QString& doctor : {QStringLiteral("Dr. Venkataramanan Subramaniam"), QStringLiteral("Dr. Meera Nair")})
            add_doctor(conn, doctor);
        conn.execute(QStringLiteral("UPDATE doctors SET education = 'MBBS, MD (Pathology)', contact_number = '+91 98400 12345', "
                                    "commission_percent = 15 WHERE name LIKE 'Dr. V%'"));
        conn.execute(QStringLiteral("UPDATE doctors SET education = 'MBBS', contact_number = '+91 98200 11223', "
                                    "commission_percent = 10 WHERE name = 'Dr. Meera Nair'"));
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('Lakeside Multispeciality Clinic & Diagnostics')"));
        const QVariant lakeside = conn.query(QStringLiteral("SELECT last_insert_rowid() AS id")).first().value("id");
        const QList<QStringList> visiting{
            {"Dr. Chandrasekhar Venkataraghavan", "MBBS, MD (Internal Medicine), DNB", "c.venkataraghavan@lakesideclinic.in"},
            {"Dr. Elizabeth Montgomery-Clarke", "MBBS, MS (Obstetrics & Gynaecology)", "e.montgomery@lakesideclinic.in"}};
        for (const QStringList& doctor : visiting) {
            conn.execute(QStringLiteral("UPDATE doctors SET education = ?, email = ?, contact_number = '+91 98765 43213', "
                                        "commission_percent = 12.5 WHERE id = ?"),
                         {doctor[1], doctor[2], add_doctor(conn, doctor[0], lakeside)});
        }
    }
    conn.commit();
}

// The room each shown column of `table` needs for its header (as it is laid out) and its widest
// cell on one line, a cell widget included.
QList<int> room_needed(const ListTable* table)
{
    const auto* header = static_cast<const ListHeader*>(table->horizontalHeader());
    QList<int> needs;
    for (int col = 0; col < table->model()->columnCount(); ++col) {
        int need = header->is_wrapping() ? header->wrapped_size_hint(col) : header->sectionSizeHint(col);
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const QModelIndex cell = table->model()->index(row, col);
            need = std::max(need, cell_text_width(table, cell));
            if (const QWidget* widget = table->indexWidget(cell))
                need = std::max(need, widget->sizeHint().width() + cell_text_width(table, cell, QString()));
        }
        needs << need;
    }
    return needs;
}
// No column's cells are cut even on two lines while another column holds more than its header
// (as laid out) and its cells on two lines need, or a date or phone on one line, a name short of
// its share included; and the name keeps its share of the view while its cells need it. Columns
// drawn by a delegate of their own (ticks, badges, buttons) are measured by their cells' texts
// only, so they are left out.
void expect_no_cells_cut_beside_room_on_two_lines(const ListTable* table)
{
    const auto* header = static_cast<const ListHeader*>(table->horizontalHeader());
    int all_widths = 0;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        all_widths += table->isColumnHidden(col) ? 0 : table->column_defs[col].width;
    QStringList cut;
    QStringList spare;
    QString short_name;
    // The rows in view, as the table measures them.
    const int first = std::max(0, table->rowAt(0));
    const int last = table->rowAt(table->viewport()->height() - 1);
    const int end = last < 0 ? table->model()->rowCount() : last + 1;
    for (int col = 0; col + 1 < table->model()->columnCount(); ++col) {
        if (table->isColumnHidden(col) || table->itemDelegateForColumn(col)) continue;
        int cells = 0;
        int one_line = 0;
        bool widgets = false;
        for (int row = first; row < end; ++row) {
            const QModelIndex cell = table->model()->index(row, col);
            cells = std::max(cells, two_lines_width(table, cell));
            one_line = std::max(one_line, cell_text_width(table, cell));
            widgets = widgets || table->indexWidget(cell);
        }
        if (widgets) continue;
        const int width = table->columnWidth(col);
        const QString label = QStringLiteral("%1 %2 of %3").arg(table->column_defs[col].name).arg(width).arg(cells);
        if (width < cells) cut << label;
        int room = std::max(cells, header->is_wrapping() ? header->wrapped_size_hint(col) : header->sectionSizeHint(col));
        // Dates and phones may keep one line.
        if (table->column_defs[col].keeps_width()) room = std::max(room, one_line);
        if (table->column_defs[col].mode == ColumnDef::NAME) {
            const int share = table->column_defs[col].width * table->viewport()->width() / all_widths;
            // The name keeps its share while its cells need it, and may hold its share, as far
            // as its cells need it on one line, beside others that are cut.
            if (width < std::min(share, cells) - 1) short_name = QStringLiteral("%1 below its share %2").arg(label).arg(share);
            room = std::max(room, std::min(share, one_line) + 1);
        }
        if (width > room) spare << label;
    }
    QVERIFY2(cut.isEmpty() || spare.isEmpty(),
             qPrintable(QStringLiteral("cut on two lines: %1; with room: %2").arg(cut.join(", "), spare.join(", "))));
    QVERIFY2(short_name.isEmpty(), qPrintable(short_name));
}

// A front desk's patients, each with a report (its row shows the report's buttons), long names
// among them.
void add_patients_with_reports(Db& conn)
{
    const qint64 center = add_center(conn, QStringLiteral("North Wing Collection Centre"));
    const qint64 collector = add_collector(conn, QStringLiteral("Ravi"), QStringLiteral("Kumar"), center);
    const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
    const QList<std::pair<QString, QString>> names{
        {QStringLiteral("Bhagyalakshmi"), QStringLiteral("Annapoorna Venkatasubramanian")},
        {QStringLiteral("Priya"), QStringLiteral("Sharma")},
        {QStringLiteral("Oliver"), QStringLiteral("Fernandes-Wright")},
        {QStringLiteral("Lakshmi"), QStringLiteral("Narayanan Iyer")},
        {QStringLiteral("Asha"), QStringLiteral("Rao")},
        {QStringLiteral("Rahul"), QStringLiteral("Mehta")}};
    for (int i = 0; i < names.size(); ++i) {
        const qint64 patient = add_patient(conn, names[i].first, names[i].second, QStringLiteral("Mr."));
        conn.execute(QStringLiteral("UPDATE patients SET gender = 'Male', age = ?, phone = ?, address = ?, "
                                    "collector_id = ?, created_at = '2026-12-27 18:45:00' WHERE id = ?"),
                     {30 + i, QStringLiteral("+91 98765 4321%1").arg(i),
                      QStringLiteral("Flat %1, Sea View Apartments, Marine Drive, Mumbai").arg(10 + i), collector,
                      patient});
        add_report(conn, patient, cbc);
    }
    conn.commit();
}

// The name keeps its share of the view, as far as its cells in view need it on one line, unless
// the phones and dates beside it already give up all they hold beyond their header and their
// cells on two lines.
void expect_the_name_keeps_its_share(const ListTable* table)
{
    const auto* header = static_cast<const ListHeader*>(table->horizontalHeader());
    int all_widths = 0;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        all_widths += table->isColumnHidden(col) ? 0 : table->column_defs[col].width;
    const int first = std::max(0, table->rowAt(0));
    const int last = table->rowAt(table->viewport()->height() - 1);
    const int end = last < 0 ? table->model()->rowCount() : last + 1;
    const auto widest = [&](int col, const std::function<int(const QModelIndex&)>& width_of) {
        int most = 0;
        for (int row = first; row < end; ++row) most = std::max(most, width_of(table->model()->index(row, col)));
        return most;
    };
    const int name = column_named(table, QStringLiteral("Name"));
    const int share = table->column_defs[name].width * table->viewport()->width() / all_widths;
    const int one_line = widest(name, [&](const QModelIndex& cell) { return cell_text_width(table, cell); });
    const int asked = std::min(share, one_line);
    if (table->columnWidth(name) >= asked - 1) return;
    for (const QString& label : {QStringLiteral("Phone"), QStringLiteral("Registered")}) {
        const int col = column_named(table, label);
        const int two_lines = widest(col, [&](const QModelIndex& cell) { return two_lines_width(table, cell); });
        const int room = std::max(two_lines, header->is_wrapping() ? header->wrapped_size_hint(col)
                                                                   : header->sectionSizeHint(col));
        QVERIFY2(table->columnWidth(col) <= room,
                 qPrintable(QStringLiteral("Name %1 below %2 beside %3 %4 of %5")
                                .arg(table->columnWidth(name))
                                .arg(asked)
                                .arg(label)
                                .arg(table->columnWidth(col))
                                .arg(room)));
    }
}

// The name column is at least its share of the view, as far as each name in view needs it on one
// line; the names `whole` read on one line.
void expect_the_name_on_one_line_in_its_share(const ListTable* table, const QStringList& whole = {})
{
    int all_widths = 0;
    for (int col = 0; col < table->model()->columnCount(); ++col)
        all_widths += table->isColumnHidden(col) ? 0 : table->column_defs[col].width;
    const int name = column_named(table, QStringLiteral("Name"));
    const int share = table->column_defs[name].width * table->viewport()->width() / all_widths;
    const int first = std::max(0, table->rowAt(0));
    const int last = table->rowAt(table->viewport()->height() - 1);
    const int end = last < 0 ? table->model()->rowCount() : last + 1;
    QStringList columns;
    for (int col = 0; col < table->model()->columnCount(); ++col) {
        if (!table->isColumnHidden(col))
            columns << QStringLiteral("%1 %2").arg(table->column_defs[col].name).arg(table->columnWidth(col));
    }
    for (int row = first; row < end; ++row) {
        const QModelIndex cell = table->model()->index(row, name);
        const int one_line = cell_text_width(table, cell);
        const int needs = whole.contains(cell.data().toString()) ? one_line : std::min(share, one_line);
        QVERIFY2(table->columnWidth(name) >= needs,
                 qPrintable(QStringLiteral("\"%1\" needs %2 of its share %3, has %4; columns: %5")
                                .arg(cell.data().toString())
                                .arg(needs)
                                .arg(share)
                                .arg(table->columnWidth(name))
                                .arg(columns.join(QStringLiteral(", ")))));
    }
}

// The patients list in the window of the 1366 screen, each patient with a report, after `step`:
// its load, a search for "Priya", a switch to the samples and back, or a resize from the 1920
// screen's window; `check` looks at its table then.
void on_patients_after(const QString& step, const std::function<void(const ListTable&)>& check)
{
    apply_global_styles(qApp);
    SignedInUser user;
    QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
    add_patients_with_reports(user.database().get_connection());
    const QSize window = main_window_geometry(QSize(1366, 768)).size();
    const QSize opened = step == QLatin1String("resize") ? main_window_geometry(QSize(1920, 1080)).size() : window;
    DeskWindow desk(*user.auth(), opened);
    desk.window.switch_page(QStringLiteral("patients"));
    auto* page = dynamic_cast<ListPage*>(desk.window.pages.value(QStringLiteral("patients")));
    QVERIFY(page);
    const ListTable* table = page->findChild<ListTable*>();
    QTRY_VERIFY(!page->is_loading() && table->row_count() == 6);
    if (step == QLatin1String("search")) {
        QTest::keyClicks(page->current_nav_bar()->search_input, QStringLiteral("Priya"));
        QTRY_COMPARE(table->model()->rowCount(), 1);
    }
    if (step == QLatin1String("page switch")) {
        desk.window.switch_page(QStringLiteral("samples"));
        QTest::qWait(50);
        desk.window.switch_page(QStringLiteral("patients"));
    }
    if (step == QLatin1String("resize")) desk.window.resize(window);
    QTest::qWait(50);
    QTRY_VERIFY(!page->is_loading());
    const QString shot = QStringLiteral("patient_name_share_") + QString(step).replace(QLatin1Char(' '), QLatin1Char('_'));
    QVERIFY(desk.window.grab().save(shot_path(shot)));
    check(*table);
}
}  // namespace

class ListsInTheDefaultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ThemeManager::set_theme(QStringLiteral("light")); }

    void the_lists_fit_the_window_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("theme");
        for (const QSize size : {QSize(1366, 768), QSize(1024, 768)}) {
            for (const char* theme : {"light", "dark"})
                QTest::addRow("%dx%d %s", size.width(), size.height(), theme) << size << QString::fromLatin1(theme);
        }
    }
    void the_lists_fit_the_window()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        conn.execute(QStringLiteral("DELETE FROM diagnostic_tests"));
        conn.execute(QStringLiteral("INSERT OR IGNORE INTO test_categories (name) VALUES ('HEMATOLOGY')"));
        for (const QString& name : kUsualNames) {
            conn.execute(QStringLiteral("INSERT INTO diagnostic_tests (name, price, category_id) VALUES (?, 450, "
                                        "(SELECT id FROM test_categories WHERE name = 'HEMATOLOGY'))"),
                         {name});
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        MainWindow& window = desk.window;
        const QString size_tag = QStringLiteral("%1x%2_%3").arg(opened.width()).arg(opened.height()).arg(theme);

        window.switch_page(QStringLiteral("diagnostic_tests"));
        auto* tests_page = dynamic_cast<ListPage*>(window.pages.value(QStringLiteral("diagnostic_tests")));
        QVERIFY(tests_page);
        const ListTable* tests = tests_page->findChild<ListTable*>();
        QTRY_VERIFY(!tests_page->is_loading() && tests->model()->rowCount() == kUsualNames.size());
        QTest::qWait(50);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("default_window_tests_") + size_tag)));
        const int name_col = column_named(tests, QStringLiteral("Test Name"));
        QVERIFY(name_col >= 0);
        for (int col = 0; col < tests->model()->columnCount(); ++col) {
            const QString header = tests->model()->headerData(col, Qt::Horizontal).toString();
            QVERIFY2(tests->columnWidth(col) >= tests->horizontalHeader()->sectionSizeHint(col), qPrintable(header));
            if (col != name_col)
                QVERIFY2(tests->columnWidth(name_col) > tests->columnWidth(col),
                         qPrintable(QStringLiteral("Test Name %1 beside %2 %3")
                                        .arg(tests->columnWidth(name_col))
                                        .arg(header)
                                        .arg(tests->columnWidth(col))));
        }
        // On the larger screen each name reads on one line; on the smaller one a long name wraps.
        for (int row = 0; screen.width() >= 1366 && row < tests->model()->rowCount(); ++row) {
            const QModelIndex name = tests->model()->index(row, name_col);
            QVERIFY2(cell_text_width(tests, name) <= tests->columnWidth(name_col), qPrintable(name.data().toString()));
        }
        QVERIFY(!tests->horizontalScrollBar()->isVisible());

        window.switch_page(QStringLiteral("samples"));
        auto* samples_page = dynamic_cast<ListPage*>(window.pages.value(QStringLiteral("samples")));
        QVERIFY(samples_page);
        const ListTable* samples = samples_page->findChild<ListTable*>();
        QTRY_VERIFY(!samples_page->is_loading());
        QCOMPARE(samples->model()->rowCount(), 0);
        QTest::qWait(50);
        QVERIFY(window.grab().save(shot_path(QStringLiteral("default_window_empty_samples_") + size_tag)));
        int columns = 0;
        for (int col = 0; col < samples->model()->columnCount(); ++col) columns += samples->columnWidth(col);
        QVERIFY2(columns <= samples->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(columns).arg(samples->viewport()->width())));
        QVERIFY(!samples->horizontalScrollBar()->isVisible());
        expect_headers_whole(samples);
    }

    // A few samples in the window a small screen opens fit the view, their buttons in it, every
    // header whole. On the 1366 screen the names and tests beside them show their first words.
    void the_samples_headers_read_whole_beside_rows_data() { the_lists_fit_the_window_data(); }
    void the_samples_headers_read_whole_beside_rows()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        const qint64 center = add_center(conn, QStringLiteral("North Wing Collection Centre"));
        const qint64 cbc = add_test(conn, QStringLiteral("Complete Blood Count (CBC)"));
        const qint64 lipid = add_test(conn, QStringLiteral("Lipid Profile"));
        for (const char* label : {"SMP-3F9A2C1B", "SMP-B07D4E2A", "SMP-0C5E9D31"}) {
            const qint64 patient = add_patient(conn, QStringLiteral("Lakshmi"), QStringLiteral("Narayanan"));
            const qint64 sample =
                add_sample(conn, patient, QString::fromLatin1(label), QStringLiteral("2026-12-27"), center);
            for (const qint64 test : {cbc, lipid})
                conn.execute(QStringLiteral("INSERT INTO sample_tests (sample_id, test_id) VALUES (?, ?)"),
                             {sample, test});
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        desk.window.switch_page(QStringLiteral("samples"));
        auto* page = dynamic_cast<ListPage*>(desk.window.pages.value(QStringLiteral("samples")));
        QVERIFY(page);
        const ListTable* samples = page->findChild<ListTable*>();
        QTRY_VERIFY(!page->is_loading() && samples->row_count() == 3);
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(shot_path(
            QStringLiteral("default_window_samples_%1x%2_%3").arg(opened.width()).arg(opened.height()).arg(theme))));
        QVERIFY(!samples->horizontalScrollBar()->isVisible());
        int columns = 0;
        for (int col = 0; col < samples->model()->columnCount(); ++col) columns += samples->columnWidth(col);
        QVERIFY2(columns <= samples->viewport()->width(),
                 qPrintable(QStringLiteral("%1 in %2").arg(columns).arg(samples->viewport()->width())));
        expect_headers_whole(samples);
        // The row's last button lies inside its column.
        const int actions = samples->model()->columnCount() - 1;
        const auto buttons =
            samples->model()->index(0, actions).data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
        QVERIFY(!buttons.actions().isEmpty());
        const QRect last_button = RowActionsDelegate::button_rect(QRect(0, 0, samples->columnWidth(actions), 48),
                                                                  static_cast<int>(buttons.actions().size()) - 1);
        QVERIFY2(last_button.right() < samples->columnWidth(actions), qPrintable(QString::number(last_button.right())));
        for (int row = 0; row < samples->row_count(); ++row) {
            // However short a cell is cut, its tooltip holds the whole text.
            QCOMPARE(
                samples->model()->index(row, column_named(samples, QStringLiteral("Patient"))).data(Qt::ToolTipRole),
                QVariant(QStringLiteral("Lakshmi Narayanan")));
            QCOMPARE(
                samples->model()->index(row, column_named(samples, QStringLiteral("Center"))).data(Qt::ToolTipRole),
                QVariant(QStringLiteral("North Wing Collection Centre")));
            QCOMPARE(samples->model()->index(row, column_named(samples, QStringLiteral("Test"))).data(Qt::ToolTipRole),
                     QVariant(QStringLiteral("Complete Blood Count (CBC), Lipid Profile")));
        }
        for (int row = 0; screen.width() >= 1366 && row < samples->row_count(); ++row) {
            for (const char* name : {"Test", "Patient", "Center"}) {
                const int col = column_named(samples, QString::fromLatin1(name));
                const QModelIndex cell = samples->model()->index(row, col);
                const QString first_word = cell.data().toString().section(QLatin1Char(' '), 0, 0);
                QVERIFY(!first_word.isEmpty());
                // The text's own room is more than its first word's: the measure reads the word.
                QVERIFY(cell_text_width(samples, cell, first_word) < cell_text_width(samples, cell));
                const int needed = cell_text_width(samples, cell, first_word);
                QVERIFY2(needed <= samples->columnWidth(col), qPrintable(QStringLiteral("%1 \"%2\" needs %3, has %4")
                                                                             .arg(QLatin1String(name), first_word)
                                                                             .arg(needed)
                                                                             .arg(samples->columnWidth(col))));
            }
        }
    }

    // Where the test names are cut even on two lines, the category beside them has given up
    // all it holds beyond its header and its own cells on two lines.
    void names_take_the_room_before_other_texts_data() { the_lists_fit_the_window_data(); }
    void names_take_the_room_before_other_texts()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        conn.execute(QStringLiteral("DELETE FROM diagnostic_tests"));
        const QList<std::pair<QString, QString>> tests_rows{
            {QStringLiteral("HEMATOLOGY"), QStringLiteral("Complete Blood Count (CBC)")},
            {QStringLiteral("HEMATOLOGY"), QStringLiteral("Complete Blood Count with ESR")},
            {QStringLiteral("HEMATOLOGY"), QStringLiteral("Complete Blood Picture with Peripheral Smear")},
            {QStringLiteral("CLINICAL BIOCHEMISTRY"), QStringLiteral("Lipid Profile")}};
        for (const auto& [category, name] : tests_rows) {
            conn.execute(QStringLiteral("INSERT OR IGNORE INTO test_categories (name) VALUES (?)"), {category});
            conn.execute(QStringLiteral("INSERT INTO diagnostic_tests (name, price, category_id) VALUES (?, 450, "
                                        "(SELECT id FROM test_categories WHERE name = ?))"),
                         {name, category});
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        desk.window.switch_page(QStringLiteral("diagnostic_tests"));
        auto* page = dynamic_cast<ListPage*>(desk.window.pages.value(QStringLiteral("diagnostic_tests")));
        QVERIFY(page);
        const ListTable* tests = page->findChild<ListTable*>();
        QTRY_VERIFY(!page->is_loading() && tests->row_count() == tests_rows.size());
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(shot_path(
            QStringLiteral("default_window_test_names_%1x%2_%3").arg(opened.width()).arg(opened.height()).arg(theme))));
        const int name_col = column_named(tests, QStringLiteral("Test Name"));
        const int category_col = column_named(tests, QStringLiteral("Category"));
        int names_need = 0;
        int categories_need = tests->horizontalHeader()->sectionSizeHint(category_col);
        for (int row = 0; row < tests->row_count(); ++row) {
            names_need = std::max(names_need, two_lines_width(tests, tests->model()->index(row, name_col)));
            categories_need =
                std::max(categories_need, two_lines_width(tests, tests->model()->index(row, category_col)));
        }
        QVERIFY2(tests->columnWidth(category_col) >= categories_need,
                 qPrintable(QStringLiteral("Category %1 of %2").arg(tests->columnWidth(category_col)).arg(categories_need)));
        QVERIFY2(tests->columnWidth(name_col) >= names_need || tests->columnWidth(category_col) == categories_need,
                 qPrintable(QStringLiteral("Test Name %1 of %2 beside Category %3 of %4")
                                .arg(tests->columnWidth(name_col))
                                .arg(names_need)
                                .arg(tests->columnWidth(category_col))
                                .arg(categories_need)));
        QVERIFY(!tests->horizontalScrollBar()->isVisible());
    }

    // Each list filled with a lab's usual rows, in the window a screen opens or one resized to it:
    // no column is cut while another holds more than its header and cells need.
    void no_column_is_cut_beside_spare_room_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("window");
        // The size the window is then dragged to, if any.
        QTest::addColumn<QSize>("resized");
        const QList<std::pair<const char*, QSize>> screens{
            {"patients", QSize(1366, 768)},    {"patients", QSize(1920, 1080)}, {"samples", QSize(1024, 768)},
            {"samples", QSize(1366, 768)},     {"reports", QSize(1024, 768)},   {"diagnostic_tests", QSize(1024, 768)},
            {"user_management", QSize(1920, 1080)}, {"doctors", QSize(1920, 1080)}};
        for (const auto& [page, size] : screens) {
            const QSize other = size.width() > 1366 ? QSize(1366, 768) : QSize(1920, 1080);
            const QSize dragged = size.width() == 1024 ? size : main_window_geometry(size).size();
            QTest::addRow("%s %dx%d opened", page, size.width(), size.height())
                << QString::fromLatin1(page) << main_window_geometry(size).size() << QSize();
            QTest::addRow("%s %dx%d resized", page, size.width(), size.height())
                << QString::fromLatin1(page) << main_window_geometry(other).size() << dragged;
        }
        // The windows the front desk works in: a 1366x768 screen's, and one dragged to 1024x740.
        for (const char* page :
             {"patients", "samples", "reports", "diagnostic_tests", "user_management", "doctors", "billing"}) {
            for (const QSize window : {QSize(1092, 700), QSize(1024, 740)})
                QTest::addRow("%s window %dx%d", page, window.width(), window.height())
                    << QString::fromLatin1(page) << window << QSize();
        }
    }
    void no_column_is_cut_beside_spare_room()
    {
        QFETCH(QString, page);
        QFETCH(QSize, window);
        QFETCH(QSize, resized);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        add_rows_of(user.database().get_connection(), page);
        DeskWindow desk(*user.auth(), window);
        desk.window.switch_page(page);
        QWidget* shown = desk.window.pages.value(page);
        QVERIFY(shown);
        const ListTable* table = shown->findChild<ListTable*>();
        QVERIFY(table);
        // The user list is no list page of its own; it fills at once.
        const auto* list_page = dynamic_cast<ListPage*>(shown);
        const auto loaded = [&] { return (!list_page || !list_page->is_loading()) && table->row_count() > 0; };
        QTRY_VERIFY(loaded());
        if (resized.isValid()) desk.window.resize(resized);
        QTest::qWait(50);
        const QSize last = resized.isValid() ? resized : window;
        QVERIFY(desk.window.grab().save(shot_path(QStringLiteral("lists_spare_room_%1_%2x%3%4")
                                                      .arg(page)
                                                      .arg(last.width())
                                                      .arg(last.height())
                                                      .arg(resized.isValid() ? QStringLiteral("_resized") : QString()))));
        QTRY_VERIFY(loaded());
        const QList<int> needs = room_needed(table);
        QStringList cut;
        QStringList spare;
        for (int col = 0; col < needs.size(); ++col) {
            if (table->isColumnHidden(col)) continue;
            const QString label = QStringLiteral("%1 %2 of %3")
                                      .arg(table->column_defs[col].name)
                                      .arg(table->columnWidth(col))
                                      .arg(needs[col]);
            if (table->columnWidth(col) < needs[col]) cut << label;
            // The header stretches its last section over what the columns leave.
            if (table->columnWidth(col) > needs[col] && col + 1 < needs.size()) spare << label;
        }
        QVERIFY2(cut.isEmpty() || spare.isEmpty(),
                 qPrintable(QStringLiteral("cut: %1; with room: %2").arg(cut.join(", "), spare.join(", "))));
        expect_no_cells_cut_beside_room_on_two_lines(table);
        // Every row's buttons lie inside the last column.
        const int actions = table->model()->columnCount() - 1;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            const int buttons = cell_text_width(table, table->model()->index(row, actions));
            QVERIFY2(buttons <= table->columnWidth(actions),
                     qPrintable(QStringLiteral("row %1's buttons need %2, have %3").arg(row).arg(buttons).arg(table->columnWidth(actions))));
        }
        QVERIFY(!table->horizontalScrollBar()->isVisible());
    }

    // The patients list in the window of the 1366 screen, each patient with a report: the name
    // keeps its share while phones and dates can wrap, after the load, a search, a page switch
    // and a resize alike.
    void the_patient_name_keeps_its_share_on_every_refit_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* step : {"load", "search", "page switch", "resize"})
            QTest::newRow(step) << QString::fromLatin1(step);
    }
    void the_patient_name_keeps_its_share_on_every_refit()
    {
        QFETCH(QString, step);
        on_patients_after(step, [](const ListTable& table) {
            expect_the_name_keeps_its_share(&table);
            expect_no_cells_cut_beside_room_on_two_lines(&table);
            QVERIFY(!table.horizontalScrollBar()->isVisible());
        });
    }

    // The same list after the same steps: the name column holds its share, as far as its cells in
    // view need it on one line, though the headers beside it are cut for it; a name that fits its
    // share, as "Mr. Priya Sharma" alone after a search, reads on one line.
    void the_patient_name_reads_on_one_line_in_its_share_data() { the_patient_name_keeps_its_share_on_every_refit_data(); }
    void the_patient_name_reads_on_one_line_in_its_share()
    {
        QFETCH(QString, step);
        on_patients_after(step, [&](const ListTable& table) {
            const QStringList whole =
                step == QLatin1String("search") ? QStringList{QStringLiteral("Mr. Priya Sharma")} : QStringList{};
            expect_the_name_on_one_line_in_its_share(&table, whole);
            QVERIFY(!table.horizontalScrollBar()->isVisible());
        });
    }

    // The receipts list in the window shows its dates and patients whole, on two lines at most.
    void the_receipts_fit_their_dates_and_names_data()
    {
        QTest::addColumn<QSize>("screen");
        for (const QSize size : {QSize(1920, 1080), QSize(1366, 768)})
            QTest::addRow("%dx%d", size.width(), size.height()) << size;
    }
    void the_receipts_fit_their_dates_and_names()
    {
        QFETCH(QSize, screen);
        apply_global_styles(qApp);
        SignedInUser user;
        QVERIFY(user.sign_in(QStringLiteral("asha"), QStringLiteral("super_admin")));
        Db& conn = user.database().get_connection();
        const QStringList patients{QStringLiteral("Mr. Ravi Shankar Venkataraman"), QStringLiteral("Ms. Asha Rao"),
                                   QStringLiteral("Mrs. Lakshmi Narayanan Iyer")};
        for (int i = 0; i < patients.size(); ++i) {
            conn.execute(QStringLiteral("INSERT INTO receipts (receipt_number, patient_name_snapshot, total_amount, "
                                        "grand_total, payment_status, created_at) VALUES (?, ?, 450, 450, 'Paid', ?)"),
                         {QStringLiteral("RCPT-100%1").arg(i), patients[i], QStringLiteral("2026-12-30 14:45:00")});
        }
        conn.commit();
        const QSize opened = main_window_geometry(screen).size();
        DeskWindow desk(*user.auth(), opened);
        desk.window.switch_page(QStringLiteral("billing"));
        auto* page = dynamic_cast<ListPage*>(desk.window.pages.value(QStringLiteral("billing")));
        QVERIFY(page);
        const ListTable* receipts = page->findChild<ListTable*>();
        QTRY_VERIFY(!page->is_loading() && receipts->row_count() == patients.size());
        QTest::qWait(50);
        QVERIFY(desk.window.grab().save(
            shot_path(QStringLiteral("default_window_receipts_%1x%2").arg(opened.width()).arg(opened.height()))));
        const int date_col = column_named(receipts, QStringLiteral("Date"));
        const int patient_col = column_named(receipts, QStringLiteral("Patient"));
        for (int row = 0; row < receipts->row_count(); ++row) {
            const QModelIndex date = receipts->model()->index(row, date_col);
            QVERIFY2(two_lines_width(receipts, date) <= receipts->columnWidth(date_col),
                     qPrintable(date.data().toString()));
            const QModelIndex patient = receipts->model()->index(row, patient_col);
            QVERIFY2(two_lines_width(receipts, patient) <= receipts->columnWidth(patient_col),
                     qPrintable(patient.data().toString()));
        }
        QVERIFY(!receipts->horizontalScrollBar()->isVisible());
    }
};

int main(int argc, char** argv)
{
    // Receipts show their times in the machine's zone.
    qputenv("TZ", "UTC");
    tzset();
    QApplication app(argc, argv);
    ListsInTheDefaultWindowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_lists_in_the_default_window.moc"
