#include "ui/widgets/column_width_fit.h"

#include <QtTest>

#include <numeric>

using IntList = QList<int>;
using Columns = QList<ColumnFit>;
Q_DECLARE_METATYPE(Columns)
Q_DECLARE_METATYPE(QList<Columns>)
Q_DECLARE_METATYPE(ColumnFit)

namespace {

// A plain column of the given share with nothing in it, as a table of bare columns has.
ColumnFit bare(int proportion) { return {ColumnKind::text, proportion, 0, 0, 30}; }

ColumnFit content(int proportion, int need) { return {ColumnKind::content, proportion, need, need, need}; }

// A content column whose cells may wrap, as a phone number or a date.
ColumnFit wrapping(int proportion, int need, int two_lines, int least)
{
    return {ColumnKind::content, proportion, need, two_lines, least};
}

ColumnFit text(int proportion, int need, int two_lines, int least)
{
    return {ColumnKind::text, proportion, need, two_lines, least};
}

ColumnFit name(int proportion, int need, int two_lines, int least)
{
    return {ColumnKind::name, proportion, need, two_lines, least};
}

// The patients list: its ten columns' shares, long names and addresses, as the list's style pads
// its cells.
Columns patients()
{
    return {content(60, 50),          name(180, 270, 170, 80), content(60, 65),           content(80, 98),
            content(120, 175),        text(180, 420, 230, 90), text(140, 100, 100, 100),  text(140, 78, 78, 78),
            content(100, 137),        content(120, 84)};
}

// The samples list: a tick and id, the label as its cells need it (not as its 16-character
// sample), then patient, tests, centre, collector, date, status, notes and buttons.
Columns samples()
{
    return {content(60, 50),         content(0, 155),        name(155, 262, 150, 96), text(0, 130, 90, 57),
            text(150, 240, 130, 80), text(110, 120, 100, 99), content(150, 129),      content(130, 89),
            text(60, 100, 80, 72),   content(80, 84)};
}

// The reports list: id, date, patient, test, status badge, buttons.
Columns reports()
{
    return {content(70, 56), content(150, 150), name(280, 262, 150, 90), text(280, 230, 130, 60), content(160, 120),
            content(240, 236)};
}

// The tests list: id, a category that takes no share, the test's name, report type, price,
// parameters, buttons.
Columns tests()
{
    return {content(70, 50),         text(0, 128, 128, 100), name(340, 330, 190, 110), text(110, 120, 120, 120),
            content(0, 100),         text(100, 120, 120, 120), content(120, 130)};
}

// The user list: a tick and id, username, full name, role badge, email, status badge, last login,
// buttons.
Columns users()
{
    return {content(60, 74),         text(150, 120, 120, 100), name(200, 240, 140, 100), content(170, 150),
            text(200, 250, 250, 60), content(120, 100),        content(240, 170),        content(185, 185)};
}

// The doctors list: plain texts, most of them reading "Not Provided" or "No Hospital".
Columns doctors()
{
    return {content(70, 50),         name(120, 300, 170, 60), text(120, 110, 110, 100), text(120, 112, 112, 90),
            text(120, 130, 130, 90), text(120, 110, 110, 60), content(120, 120),        content(120, 140)};
}

// The commission tree: the doctor's name stretches, the figures as wide as their contents.
Columns commissions()
{
    return {name(1, 230, 230, 120), content(0, 80),  content(0, 110), content(0, 90),
            content(0, 120),        content(0, 130), content(0, 160)};
}

bool is_text(const ColumnFit& column) { return column.kind != ColumnKind::content; }

int fitted_need(const ColumnFit& column) { return std::max(column.least, column.need); }

}  // namespace

class ColumnWidthFitTest : public QObject {
    Q_OBJECT

private slots:
    void fits_the_columns_to_the_view_data()
    {
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<int>("view");
        QTest::addColumn<IntList>("widths");
        // Bare columns share the view by their proportions, none below 30, the last taking the rest.
        QTest::newRow("proportions kept") << Columns{bare(100), bare(200), bare(100)} << 600 << IntList{150, 300, 150};
        QTest::newRow("remainder to the last") << Columns{bare(100), bare(100), bare(100)} << 400
                                               << IntList{133, 133, 134};
        QTest::newRow("30 px floor") << Columns{bare(40), bare(40), bare(320)} << 200 << IntList{30, 30, 140};
        QTest::newRow("one column") << Columns{bare(100)} << 500 << IntList{500};
        // Content columns take their contents; the texts share the rest by proportion once whole.
        QTest::newRow("everything fits") << Columns{content(120, 90), text(100, 80, 80, 40), text(300, 100, 100, 40)}
                                         << 690 << IntList{90, 150, 450};
        // The texts whole on two lines, the short one lending what it has beyond its one line.
        QTest::newRow("two lines") << Columns{text(100, 200, 110, 40), text(100, 60, 60, 40)} << 220
                                   << IntList{160, 60};
        // Too narrow for two lines: the name keeps its share of the view, the other text its header.
        QTest::newRow("name keeps its share") << Columns{content(100, 100), name(200, 400, 300, 50), text(100, 400, 300, 50)}
                                              << 400 << IntList{100, 200, 100};
        QTest::newRow("too narrow for the least") << Columns{content(100, 100), text(100, 400, 300, 80)} << 150
                                                  << IntList{100, 80};
        QTest::newRow("patients at 1366") << patients() << 985 << IntList{50, 108, 65, 98, 175, 90, 100, 78, 137, 84};
        QTest::newRow("patients at 1920") << patients() << 1560 << IntList{50, 270, 65, 98, 175, 420, 130, 131, 137, 84};
        QTest::newRow("samples at 1024") << samples() << 917 << IntList{50, 155, 102, 57, 80, 99, 129, 89, 72, 84};
        QTest::newRow("samples at 1366") << samples() << 985 << IntList{50, 155, 170, 57, 80, 99, 129, 89, 72, 84};
        QTest::newRow("reports at 1024") << reports() << 740 << IntList{56, 150, 118, 60, 120, 236};
        QTest::newRow("tests at 1024") << tests() << 740 << IntList{50, 100, 120, 120, 100, 120, 130};
        QTest::newRow("users at 1920") << users() << 1560 << IntList{74, 240, 320, 150, 321, 100, 170, 185};
        QTest::newRow("doctors at 1920") << doctors() << 1560 << IntList{50, 300, 237, 237, 237, 239, 120, 140};
        QTest::newRow("commissions at 1366") << commissions() << 930 << IntList{240, 80, 110, 90, 120, 130, 160};
        // Before a text goes below two lines, a phone or a date wraps; once it wraps it takes no
        // more than its two lines, and the most giving wraps first.
        QTest::newRow("contents wrap before a text is cut")
            << Columns{wrapping(100, 150, 90, 60), text(100, 300, 200, 50)} << 300 << IntList{90, 210};
        QTest::newRow("only as many contents wrap as that takes")
            << Columns{wrapping(100, 120, 100, 60), wrapping(100, 150, 90, 60), text(100, 300, 200, 50)} << 420
            << IntList{120, 90, 210};
        QTest::newRow("contents wrap no further than their two lines")
            << Columns{wrapping(100, 150, 90, 60), text(100, 300, 250, 50)} << 300 << IntList{90, 210};
        // A name whole on two lines but not on one in its share: the phone wraps first, the name
        // takes its share and more.
        QTest::newRow("contents wrap before a name goes below its share")
            << Columns{name(100, 150, 90, 60), wrapping(100, 150, 90, 60), text(100, 200, 110, 50)} << 360
            << IntList{135, 90, 135};
        // A name that cannot have its share beside the others' least holds no more than its two
        // lines while a text beside it is cut: the tests list in a 1024 px window.
        QTest::newRow("a name short of its share lends beyond two lines")
            << Columns{content(70, 58),  text(0, 144, 144, 117), name(340, 381, 235, 128), text(110, 140, 140, 140),
                       content(0, 105), text(100, 150, 137, 137), content(120, 104)}
            << 910 << IntList{58, 131, 235, 140, 105, 137, 104};
    }
    void fits_the_columns_to_the_view()
    {
        QFETCH(Columns, columns);
        QFETCH(int, view);
        QFETCH(IntList, widths);
        const FittedWidths fitted = fit_column_widths(columns, view);
        QCOMPARE(fitted.widths, widths);
        QCOMPARE(fitted.fits, std::accumulate(widths.cbegin(), widths.cend(), 0) <= view);
        if (!fitted.fits) return;

        int cut_text = -1;
        int spare_text = -1;
        qint64 shares = 0;
        // What the content columns and the other texts' least leave a name.
        int left = view;
        for (const ColumnFit& column : columns) {
            shares += column.proportion;
            left -= column.kind == ColumnKind::name ? 0 : is_text(column) ? column.least : fitted_need(column);
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const ColumnFit& column = columns[i];
            if (!is_text(column)) {
                QVERIFY(fitted.widths[i] <= fitted_need(column));
                QVERIFY(fitted.widths[i] >= std::max(column.least, std::min(column.need, column.two_lines)));
                continue;
            }
            QVERIFY(fitted.widths[i] >= column.least);
            if (fitted.widths[i] < fitted_need(column)) cut_text = int(i);
            if (fitted.widths[i] > fitted_need(column)) spare_text = int(i);
            // Its share, or what the others' least leave it, as far as its cells on two lines
            // need where it cannot have its share.
            if (column.kind == ColumnKind::name)
                QVERIFY(fitted.widths[i] >= std::min<qint64>({column.need, column.proportion * view / shares, left,
                                                              std::max(column.least, column.two_lines)}));
        }
        QVERIFY2(cut_text < 0 || spare_text < 0,
                 qPrintable(QStringLiteral("column %1 cut beside %2 with room").arg(cut_text).arg(spare_text)));
        // A content column wraps only where the texts could not all be whole on two lines, a name
        // on one as far as its share, beside the contents on one, and then wholly onto its two
        // lines.
        int on_two_lines = 0;
        for (const ColumnFit& column : columns) {
            const int two_lines = std::max(column.least, std::min(column.need, column.two_lines));
            const qint64 share = column.proportion * view / shares;
            const int name_share =
                column.kind == ColumnKind::name ? std::max<int>(column.least, std::min<qint64>(column.need, share)) : 0;
            on_two_lines += is_text(column) ? std::max(two_lines, name_share) : fitted_need(column);
        }
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (is_text(columns[i]) || fitted.widths[i] >= fitted_need(columns[i])) continue;
            QVERIFY(on_two_lines > view);
            QCOMPARE(fitted.widths[i], std::max(columns[i].least, std::min(columns[i].need, columns[i].two_lines)));
        }
        // A text-free table leaves the rest to the header's last section.
        if (std::any_of(columns.cbegin(), columns.cend(), is_text))
            QCOMPARE(std::accumulate(widths.cbegin(), widths.cend(), 0), view);
    }

    // The same columns with their headers ever tighter: the first that fits and cuts least wins.
    void picks_the_headers_that_cut_least_data()
    {
        QTest::addColumn<QList<Columns>>("tries");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("tried");
        QTest::addColumn<IntList>("widths");
        const auto with_header = [](int header) {
            ColumnFit figures = content(120, header);
            ColumnFit doctor = name(120, 200, 200, 60);
            doctor.cells = 200;
            return Columns{figures, doctor};
        };
        // A commission's header wider than its "15.00%" gives up its padding before the name is cut.
        QTest::newRow("a header's padding before a name")
            << QList<Columns>{with_header(140), with_header(120), with_header(100)} << 300 << 2 << IntList{100, 200};
        QTest::newRow("the roomiest of those that cut nothing")
            << QList<Columns>{with_header(140), with_header(100), with_header(90)} << 300 << 1 << IntList{100, 200};
        QTest::newRow("as much cut: the roomiest")
            << QList<Columns>{with_header(130), with_header(130)} << 200 << 0 << IntList{130, 70};
        QTest::newRow("less cut where none is whole")
            << QList<Columns>{with_header(140), with_header(130)} << 200 << 1 << IntList{130, 70};
        QTest::newRow("none fits: the last")
            << QList<Columns>{with_header(300), with_header(280)} << 200 << 1 << IntList{280, 60};
    }
    void picks_the_headers_that_cut_least()
    {
        QFETCH(QList<Columns>, tries);
        QFETCH(int, view);
        QFETCH(int, tried);
        QFETCH(IntList, widths);
        const ChosenFit chosen = fit_cutting_least(tries, view);
        QCOMPARE(chosen.tried, tried);
        QCOMPARE(chosen.fitted.widths, widths);
        QCOMPARE(chosen.fitted.cut, std::max(0, 200 - widths[1]));
    }

    // Where the least widths leave the view too narrow, or a name short of its share, the headers
    // that stand out furthest beyond their cells give up room first.
    void headers_give_up_room_data()
    {
        QTest::addColumn<int>("view");
        // The narrowest the collector's header shows its first letters in.
        QTest::addColumn<int>("first_letters");
        QTest::addColumn<IntList>("shaves");
        // A name, a collector's header over "N/A" cells, a registration date's header over its
        // dates on two lines, and an address whose cells need more than its header.
        QTest::newRow("room for all") << 400 << 0 << IntList{0, 0, 0, 0};
        QTest::newRow("the name's share from the furthest header") << 360 << 0 << IntList{0, 26, 0, 0};
        // The address's header gives way over cells cut anyway.
        QTest::newRow("then the next") << 300 << 0 << IntList{0, 44, 0, 27};
        QTest::newRow("the furthest header to its cells") << 330 << 0 << IntList{0, 44, 0, 4};
        QTest::newRow("a header keeps its first letters") << 330 << 70 << IntList{0, 0, 9, 39};
        QTest::newRow("tight: the furthest headers first") << 250 << 0 << IntList{0, 44, 25, 39};
        QTest::newRow("too narrow: every header") << 200 << 0 << IntList{10, 46, 34, 39};
    }
    void headers_give_up_room()
    {
        QFETCH(int, view);
        QFETCH(int, first_letters);
        QFETCH(IntList, shaves);
        const auto with_cells = [](ColumnFit column, int cells) {
            column.cells = cells;
            return column;
        };
        ColumnFit collector = with_cells(text(100, 96, 96, 96), 52);
        collector.header_least = first_letters;
        const Columns columns{with_cells(name(100, 300, 200, 60), 200), collector,
                              with_cells(content(100, 111), 77), with_cells(text(100, 400, 239, 89), 239)};
        QCOMPARE(header_shaves(columns, view, 50), shaves);
    }

    // A name whose cells read on one line in its share takes that line from the headers beside it;
    // one that wraps in its share anyway takes no more than its two lines, or its share.
    void headers_give_way_to_a_name_on_one_line_data()
    {
        QTest::addColumn<ColumnFit>("patient");
        QTest::addColumn<IntList>("shaves");
        QTest::newRow("on one line in its share") << name(100, 100, 80, 60) << IntList{0, 7, 0};
        QTest::newRow("wrapping in its share anyway") << name(100, 120, 80, 60) << IntList{0, 0, 0};
        QTest::newRow("its share on two lines") << name(100, 300, 200, 60) << IntList{0, 7, 0};
    }
    void headers_give_way_to_a_name_on_one_line()
    {
        QFETCH(ColumnFit, patient);
        QFETCH(IntList, shaves);
        const auto with_cells = [](ColumnFit column, int cells) {
            column.cells = cells;
            return column;
        };
        // A collector's header over "N/A" cells and a registration date's over its dates; the
        // name's share of the 300 px view is 100.
        const Columns columns{with_cells(patient, patient.two_lines), with_cells(text(100, 96, 96, 96), 52),
                              with_cells(content(100, 111), 77)};
        QCOMPARE(header_shaves(columns, 300, 50), shaves);
    }

    // The patients list in the 1366 screen's window, its headers shaved: with the phones and dates
    // on one line the name falls short of its share, which tells the list to let them wrap; so
    // does a name wrapped within its share that would read on one line in it.
    void tells_a_name_short_of_its_share_data()
    {
        QTest::addColumn<ColumnFit>("phone");
        QTest::addColumn<ColumnFit>("registered");
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("short_by");
        QTest::addColumn<int>("short_on_one_line_by");
        const ColumnFit phone = content(120, 158);
        const ColumnFit registered = content(100, 120);
        QTest::newRow("phones and dates on one line") << phone << registered << 986 << 21 << 21;
        QTest::newRow("phones and dates on two")
            << wrapping(120, 158, 75, 75) << wrapping(100, 120, 86, 86) << 986 << 0 << 0;
        QTest::newRow("a view wide enough for two lines") << phone << registered << 1200 << 0 << 6;
        QTest::newRow("a view wide enough for one") << phone << registered << 1300 << 0 << 0;
    }
    void tells_a_name_short_of_its_share()
    {
        QFETCH(ColumnFit, phone);
        QFETCH(ColumnFit, registered);
        QFETCH(int, view);
        QFETCH(int, short_by);
        QFETCH(int, short_on_one_line_by);
        const Columns columns{content(60, 50),          name(180, 278, 175, 71), content(60, 56),
                              content(80, 81),          phone,                   text(180, 401, 242, 77),
                              text(140, 69, 69, 69),    text(140, 76, 76, 76),   registered,
                              content(120, 170)};
        const FittedWidths fitted = fit_column_widths(columns, view);
        QCOMPARE(fitted.name_short, short_by);
        QCOMPARE(fitted.name_short_on_one_line, short_on_one_line_by);
    }
};

QTEST_APPLESS_MAIN(ColumnWidthFitTest)
#include "test_column_width_fit.moc"
