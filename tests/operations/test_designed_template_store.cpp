// The designer's save on a real database file: one write per save, and the saved layout is
// the one the printed report takes while no layout is marked default.
#include "data/repositories/report_templates.h"
#include "operations/report_templates/designed_template_store.h"
#include "operations/reports/stored_report_pages.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

// A height of 90 gives {"images": {"header": {"height": 90}}}. The layouts here differ in this
// number alone, so the height found on the page tells which of them was printed.
Json header_of_height(int height) { return {{"images", {{"header", {{"height", height}}}}}}; }

// The header band height of the first printed page of the report.
int printed_header_height(Db& conn, qint64 report_id)
{
    // The styling is looked up again on each call, so the result follows the templates as they
    // stand at that moment. A header without a height would give 0, which none of the tests
    // expects.
    Json styling = get_active_styling(conn);
    const ReportPages printed = build_pages_for_report(conn, report_id, styling);
    return printed.pages.first().header.value(QStringLiteral("height")).toInt();
}

}  // namespace

class TestDesignedTemplateStore : public QObject {
    Q_OBJECT

private slots:
    void the_layout_saved_last_prints_until_one_is_default()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        const qint64 report = db.add_report(db.add_patient(), db.add_test("Glucose", 120));
        const qint64 older = create_report_template(conn, {{"name", "Older"}, {"styling", header_of_height(90)}});
        // Both times are pushed far back so that the layout stored next is plainly the later one.
        // Two rows written moments apart could otherwise carry equal times.
        conn.execute(
            "UPDATE report_templates SET created_at = '2024-01-01 00:00:00', "
            "updated_at = '2024-01-01 00:00:00' WHERE id = ?",
            {older});
        conn.commit();
        QCOMPARE(printed_header_height(conn, report), 90);

        const qint64 designed = store_designed_template(committed(conn), std::nullopt, {}, {}, header_of_height(140));
        QCOMPARE(printed_header_height(conn, report), 140);

        // The heights run 90, 140, 90: the default mark outranks the later save.
        set_default_report_template(conn, older);
        conn.commit();
        QCOMPARE(printed_header_height(conn, report), 90);
        QVERIFY(designed != older);
    }

    void an_update_replaces_only_the_styling()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        // With std::nullopt for the id a new row is made. No name is passed, so the one checked
        // below comes from the store.
        const qint64 id =
            store_designed_template(committed(conn), std::nullopt, "/h.png", "/f.png", header_of_height(100));
        const Row before = *get_template(id, &conn);
        QCOMPARE(before.value("name").toString(), QStringLiteral("Report Template"));
        QCOMPARE(before.value("header_img_path").toString(), QStringLiteral("/h.png"));
        // A different header path and an empty footer path are handed in on purpose: an update
        // must leave both stored paths alone.
        QCOMPARE(store_designed_template(committed(conn), id, "/other.png", {}, header_of_height(120)), id);
        const Row after = *get_template(id, &conn);
        QCOMPARE(json_loads(after.value("styling").toString()), header_of_height(120));
        QCOMPARE(after.value("header_img_path").toString(), QStringLiteral("/h.png"));
        QCOMPARE(after.value("footer_img_path").toString(), QStringLiteral("/f.png"));
        QCOMPARE(after.value("is_active").toInt(), 1);
        QCOMPARE(count_rows(conn, "report_templates"), 1);
        // There is no commit in this test, so the store has to end its own transaction.
        QVERIFY(!conn.in_transaction());
    }

    void a_gone_layout_is_refused_and_nothing_is_written()
    {
        RepoDatabase db;
        Db& conn = db.conn();
        // The database holds no template yet, so 404 matches no row, and the store must throw
        // rather than insert one.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 store_designed_template(committed(conn), 404, {}, {}, header_of_height(1)));
        QCOMPARE(count_rows(conn, "report_templates"), 0);
        QVERIFY(!conn.in_transaction());
    }
};

QTEST_MAIN(TestDesignedTemplateStore)
#include "test_designed_template_store.moc"
