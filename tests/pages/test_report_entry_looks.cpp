/*
 * Checks that the visible parts of report entry follow the application theme while they are open.
 * Each data row carries a builder that makes a piece and the widget owning it; the test builds it
 * under light, switches to dark, and compares it with a second piece built under dark. A further
 * case grabs a whole result card and samples one pixel. The theme is shared by the whole process,
 * so the tests set it themselves and the cleanup puts light back after each row.
 */
#include "pages/reports/result_rows_block.h"
#include "pages/reports/test_result_card.h"
#include "pages/reports/titration_result_table.h"
#include "support/shot_window.h"
#include "ui/theme.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What a case builds: the widget that owns the piece, and the piece whose look is checked.
struct Built {
    // The owner has to stay alive as long as the piece is read, because the piece is a bare
    // pointer into the owner's widgets. It is null when no label carries the wanted look.
    std::unique_ptr<QWidget> owner;
    QWidget* piece;
};

using Builder = std::function<Built()>;

QLabel* label_with_look(QWidget* owner, const QString& look)
{
    // The search goes through nested children too and returns the first match.
    for (QLabel* label : owner->findChildren<QLabel*>()) {
        if (label->property("look").toString() == look) return label;
    }
    return nullptr;
}

Built titration_piece(const QString& look)
{
    const ResultRow param = ResultRow::from_record({{"parameter_name", "Typhi O (1/20)"}, {"parameter_group", "Typhi O"}});
    auto table = std::make_unique<TitrationResultTable>(SubGroups{{"Typhi O", {param}}}, 9, QStringLiteral("Widal"),
                                                        QHash<QString, QString>{});
    // Looked up before the table is moved. Moving the unique_ptr hands over ownership without
    // relocating the widget, so the pointer stays good.
    QWidget* piece = label_with_look(table.get(), look);
    return {std::move(table), piece};
}

QColor text_colour(const QWidget* piece)
{
    // A push button draws its text with the ButtonText role and a label with WindowText, so asking
    // for one role on both would compare a colour that is not painted.
    return piece->palette().color(qobject_cast<const QPushButton*>(piece) ? QPalette::ButtonText
                                                                          : QPalette::WindowText);
}

}  // namespace

// Lets QTest carry a builder through a data column and QFETCH.
Q_DECLARE_METATYPE(Builder)

class ReportEntryLooksTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { use_theme(QStringLiteral("light")); }

    // Each piece takes its text colour and size from the application sheet: switched to the
    // dark theme while open, it reads as one built in the dark theme, and not as in the light one.
    void a_theme_switch_restyles_the_open_pieces_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<int>("pixel_size");
        QTest::newRow("column caption") << Builder([] {
            std::unique_ptr<QWidget> row(create_type_header_row(QStringLiteral("reference_range")));
            QWidget* piece = label_with_look(row.get(), QStringLiteral("result-column-caption"));
            return Built{std::move(row), piece};
        }) << 11;
        QTest::newRow("group name") << Builder([] {
            auto [header, toggle] = create_subgroup_header(QStringLiteral("Differential"));
            std::unique_ptr<QWidget> owner(header);
            QWidget* piece = label_with_look(header, QStringLiteral("result-group-name"));
            return Built{std::move(owner), piece};
        }) << 12;
        QTest::newRow("group arrow") << Builder([] {
            auto [header, toggle] = create_subgroup_header(QStringLiteral("Differential"));
            return Built{std::unique_ptr<QWidget>(header), toggle};
        }) << 10;
        QTest::newRow("titre antigen caption")
            << Builder([] { return titration_piece(QStringLiteral("titration-antigen-caption")); }) << 11;
        QTest::newRow("titre antigen") << Builder([] { return titration_piece(QStringLiteral("titration-antigen")); })
                                       << 13;
    }
    void a_theme_switch_restyles_the_open_pieces()
    {
        QFETCH(Builder, build);
        QFETCH(int, pixel_size);
        use_theme(QStringLiteral("light"));
        const Built open = build();
        QVERIFY(open.piece);
        // The piece is never shown, and a style sheet sets font and palette only at polishing, so
        // that is forced before they are read.
        open.piece->ensurePolished();
        const QColor light = text_colour(open.piece);
        QCOMPARE(open.piece->font().pixelSize(), pixel_size);

        use_theme(QStringLiteral("dark"));
        const Built fresh = build();
        fresh.piece->ensurePolished();
        QCOMPARE(text_colour(open.piece), text_colour(fresh.piece));
        QCOMPARE(open.piece->font().pixelSize(), pixel_size);
        // Without this, a sheet giving both themes one colour would pass the comparison above.
        QVERIFY(text_colour(open.piece) != light);
    }

    // The card's frame comes from the application sheet too: after a switch its body is painted
    // in the dark surface colour.
    void a_theme_switch_repaints_an_open_result_card()
    {
        use_theme(QStringLiteral("light"));
        TestResultCard card(QStringLiteral("Widal"), 9);
        card.resize(400, 160);
        // Halfway across the 400 px card and 40 px above its bottom edge.
        const QPoint in_body(200, 120);
        QCOMPARE(card.grab().toImage().pixelColor(in_body), QColor(current_theme.bg_surface));
        use_theme(QStringLiteral("dark"));
        QCOMPARE(card.grab().toImage().pixelColor(in_body), QColor(current_theme.bg_surface));
    }
};

QTEST_MAIN(ReportEntryLooksTest)
#include "test_report_entry_looks.moc"
