/*
 * Runs one set of checks over two parallel groups of layout functions, those for report_templates
 * and those for invoice_templates, by calling them through a struct of function pointers. The
 * slots named family_ fetch that struct, open a RepoDatabase and work on its connection, where a
 * created row stays uncommitted until the caller commits. Later slots call a second group of
 * report layout functions, which write through committed(...) and can read without being handed a
 * connection, so some checks roll back or look from a second connection to prove what was saved.
 * The last two slots need no database and pin the default styling down to its JSON text.
 */
#include "core/errors.h"
#include "data/input_map.h"
#include "data/repositories/report_templates.h"
#include "support/clinical_rows.h"
#include "support/committed.h"
#include "support/repo_database.h"

#include <QtTest>

namespace {

using CreateLayout = qint64 (*)(Db&, const Json&);
using ListLayouts = Records (*)(Db&);
using SetDefault = void (*)(Db&, qint64);
using GetDefault = std::optional<Record> (*)(Db&);
using GetLayout = std::optional<Record> (*)(Db&, qint64);
using UpdateLayout = bool (*)(Db&, qint64, const Json&);
using DeleteLayout = bool (*)(Db&, qint64);

// One of the two layout families, so both are held to the same behaviour.
struct Family {
    // Pasted into SQL with arg(), because a table name cannot be a bound parameter. It also tells
    // the two families apart in row names and in family_defaults.
    QString table;
    CreateLayout create;
    ListLayouts list;
    GetLayout get;
    UpdateLayout update;
    SetDefault set_default;
    DeleteLayout remove;
    GetDefault get_default;
};

// The initialisers are positional and must follow the member order of Family. The seven pointer
// types all differ, so swapping two entries does not compile, but an invoice function in the
// report struct would compile and quietly test the wrong table.
const Family kReport{"report_templates",     create_report_template,     list_report_templates,
                     get_report_template,    update_report_template,     set_default_report_template,
                     delete_report_template, get_default_report_template};
const Family kInvoice{"invoice_templates",     create_invoice_template,     list_invoice_templates,
                      get_invoice_template,    update_invoice_template,     set_default_invoice_template,
                      delete_invoice_template, get_default_invoice_template};

// Gives a row a fixed place in time. Rows created within one test can fall in the same second, so
// order checks need dates set by hand. Both timestamps get the same value, which means a later
// change to updated_at alone shows which of the two a query sorts by.
void age(Db& conn, const QString& table, qint64 id, const QString& created_at)
{
    conn.execute(QStringLiteral("UPDATE %1 SET created_at = ?, updated_at = ? WHERE id = ?").arg(table),
                 {created_at, created_at, id});
}

// Keeps the row order, so comparing the result with a list checks the sorting as well as which
// rows came back.
QList<qint64> ids_of(const Records& rows)
{
    QList<qint64> ids;
    for (const Record& row : rows) ids << row.value(QStringLiteral("id")).toLongLong();
    return ids;
}

// Covers three things a JSON writer can lose: characters outside ASCII, a key order that is not
// alphabetical (title, a, b), and a float with no fraction, which must stay 2.0 and not turn into
// 2.
const Json kAccented = {{"title", {{"text", "Résumé – Zoë"}}}, {"a", 1}, {"b", 2.0}};

}  // namespace

// QFETCH and addColumn carry values by metatype, so Family has to be declared as one before the
// test class uses it. The macro specialises a Qt template and therefore stands outside the
// anonymous namespace.
Q_DECLARE_METATYPE(Family)

class RepoReportTemplatesTest : public QObject {
    Q_OBJECT

    void add_family_columns()
    {
        // Kept out of the private slots so that Qt Test does not run it as a test. A _data slot
        // that calls it makes its test run twice, once per family, with the row name showing which
        // one failed.
        QTest::addColumn<Family>("family");
        QTest::newRow("report") << kReport;
        QTest::newRow("invoice") << kInvoice;
    }

private slots:
    // Qt Test pairs this slot with the test of the same name by the _data suffix and calls it
    // first to fill the table.
    void family_create_takes_defaults_data() { add_family_columns(); }
    void family_create_takes_defaults()
    {
        QFETCH(Family, family);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        // The built-in catalogue brings no layouts of either kind, so the row created below is the
        // only one in the table.
        QVERIFY(family.list(conn).isEmpty());
        QVERIFY(!family.get_default(conn));
        // Mixes three cases: a path given as empty text, two paths left out, and a key that is no
        // column. The first two must read back alike as empty text, and the unknown key must not
        // make the insert fail.
        const qint64 id = family.create(conn, {{"name", "Plain"}, {"header_img_path", ""}, {"colour", "ignored"}});
        const Record row = *family.get(conn, id);
        for (const char* column : {"header_img_path", "footer_img_path", "feature_img_path"})
            QCOMPARE(row.value(column), QVariant(QString()));
        QCOMPARE(row.value("styling").toString(), QStringLiteral("{}"));
        QCOMPARE(row.value("is_default").toLongLong(), 0);
        QCOMPARE(row.value("is_active").toLongLong(), 1);
        QCOMPARE(row.value("source").toString(), QStringLiteral("local"));
        // Checks only that the column is part of the record; its value for a local row is left
        // open.
        QVERIFY(row.contains("cloud_id"));
        QVERIFY(!family.get(conn, 999));
        // A second connection sees committed data only. The empty list there, and the empty list
        // after the rollback, show that create leaves the commit to its caller.
        auto other = db.other_connection();
        QVERIFY(family.list(*other).isEmpty());
        conn.rollback();
        QVERIFY(family.list(conn).isEmpty());
    }

    void family_styling_forms_data()
    {
        QTest::addColumn<Family>("family");
        QTest::addColumn<QString>("styling");
        QTest::addColumn<QString>("stored");
        const QString utf8 = QStringLiteral(R"({"title": {"text": "Résumé – Zoë"}, "a": 1, "b": 2.0})");
        // Two families times two forms gives four rows; the table name in each row name keeps
        // those names distinct.
        for (const Family& family : {kReport, kInvoice}) {
            QTest::addRow("%s map as UTF-8", qPrintable(family.table)) << family << "map" << utf8;
            // Deliberately broken JSON. It must come back unchanged, which shows that styling
            // given as text is stored without being parsed.
            QTest::addRow("%s text kept as given", qPrintable(family.table)) << family << "{not json"
                                                                             << "{not json";
        }
    }

    void family_styling_forms()
    {
        QFETCH(Family, family);
        QFETCH(QString, styling);
        QFETCH(QString, stored);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        Json data = {{"name", "Styled"}};
        // The word "map" is a marker, not styling: it is swapped for kAccented as a JSON object.
        // Other text is wrapped as a JSON string, so create receives a string value rather than an
        // object.
        data["styling"] = styling == QLatin1String("map") ? kAccented : Json(styling.toStdString());
        const qint64 id = family.create(conn, data);
        QCOMPARE(family.get(conn, id)->value("styling").toString(), stored);
        // Sends the same data through update, so both write paths must turn styling into the same
        // text.
        family.update(conn, id, data);
        QCOMPARE(family.get(conn, id)->value("styling").toString(), stored);
        // Only the map row can be read back as JSON; parsing "{not json" would fail.
        if (styling == QLatin1String("map")) QCOMPARE(json_loads(stored), kAccented);
    }

    void family_defaults_data() { add_family_columns(); }
    void family_defaults()
    {
        QFETCH(Family, family);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 oldest = family.create(conn, {{"name", "Oldest"}});
        // The text "yes" counts as true for is_default, as the boolean on the next row does, while
        // 0 counts as false. Creating a second default does not clear the first, so two rows are
        // marked at this point.
        const qint64 middle = family.create(conn, {{"name", "Middle"}, {"is_default", "yes"}});
        const qint64 newest = family.create(conn, {{"name", "Newest"}, {"is_default", true}});
        const qint64 inactive = family.create(conn, {{"name", "Inactive"}, {"is_default", 0}});
        age(conn, family.table, oldest, "2024-01-01 00:00:00");
        age(conn, family.table, middle, "2024-02-01 00:00:00");
        age(conn, family.table, newest, "2024-03-01 00:00:00");
        age(conn, family.table, inactive, "2024-04-01 00:00:00");
        conn.execute(QStringLiteral("UPDATE %1 SET is_active = 0 WHERE id = ?").arg(family.table), {inactive});

        // Marked rows come first and newer rows lead within each group: newest (March) and middle
        // (February) are marked, then inactive (April) and oldest (January). If creating newest
        // had unmarked middle, inactive would stand before it. The inactive row is listed too, so
        // list does not filter on is_active.
        QCOMPARE(ids_of(family.list(conn)), (QList<qint64>{newest, middle, inactive, oldest}));
        // Turns two marks into one: newest must lose its mark when middle gets it.
        family.set_default(conn, middle);
        QCOMPARE(count_rows(conn, family.table, "is_default = 1"), 1);
        QCOMPARE(family.get_default(conn)->value("id").toLongLong(), middle);
        // An unknown id is refused and the default stays.
        try {
            family.set_default(conn, 999);
            // Reached only if set_default returns normally. Without this line a missing refusal
            // would go unnoticed.
            QFAIL("an unknown id was made the default");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("Template not found"));
        }
        QCOMPARE(count_rows(conn, family.table, "is_default = 1"), 1);
        QCOMPARE(family.get_default(conn)->value("id").toLongLong(), middle);
        // With no mark at all an invoice layout falls back to the oldest one; a report layout to
        // the active one saved last (the designer's save), and to the oldest when none is active.
        conn.execute(QStringLiteral("UPDATE %1 SET is_default = 0").arg(family.table));
        // 2025-01-01 is later than the dates age() gave the other rows, yet middle was created
        // before newest. If a report lookup answers middle, it goes by updated_at and not by
        // created_at.
        conn.execute(QStringLiteral("UPDATE %1 SET updated_at = '2025-01-01 00:00:00' WHERE id = ?").arg(family.table),
                     {middle});
        const bool report = family.table == QLatin1String("report_templates");
        QCOMPARE(family.get_default(conn)->value("id").toLongLong(), report ? middle : oldest);
        // middle still has the latest of the dates set here, but with no active row the report
        // lookup must ignore that and answer oldest, as the invoice lookup does.
        conn.execute(QStringLiteral("UPDATE %1 SET is_active = 0").arg(family.table));
        QCOMPARE(family.get_default(conn)->value("id").toLongLong(), oldest);
        // The mark outranks is_active: a layout that is switched off can still be made the default
        // and is then returned.
        family.set_default(conn, inactive);
        QCOMPARE(family.get_default(conn)->value("id").toLongLong(), inactive);
    }

    void family_update_rewrites_the_row_data() { add_family_columns(); }
    void family_update_rewrites_the_row()
    {
        QFETCH(Family, family);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 id = family.create(conn, {{"name", "First"}, {"header_img_path", "h.png"}, {"is_default", true}});
        // Plants values that update is not given, to see which of them survive. The year 2000 in
        // updated_at makes a fresh timestamp visible even when create and update run within the
        // same second.
        conn.execute(
            QStringLiteral(
                "UPDATE %1 SET cloud_id = 'c-1', is_active = 0, updated_at = '2000-01-01 00:00:00' WHERE id = ?")
                .arg(family.table),
            {id});
        // update replaces the row instead of merging. The header path and the default mark are
        // left out here, so h.png becomes empty text and is_default drops from 1 to 0. Columns
        // outside its input, is_active and cloud_id, keep their planted values.
        QVERIFY(family.update(conn, id, {{"name", "Second"}, {"footer_img_path", "f.png"}}));
        const Record row = *family.get(conn, id);
        QCOMPARE(row.value("name").toString(), QStringLiteral("Second"));
        QCOMPARE(row.value("header_img_path"), QVariant(QString()));
        QCOMPARE(row.value("footer_img_path").toString(), QStringLiteral("f.png"));
        QCOMPARE(row.value("is_default").toLongLong(), 0);
        QCOMPARE(row.value("is_active").toLongLong(), 0);
        QCOMPARE(row.value("cloud_id").toString(), QStringLiteral("c-1"));
        QVERIFY(row.value("updated_at").toString() != QLatin1String("2000-01-01 00:00:00"));
        // An unknown id gives false here and in remove, whereas set_default throws for it.
        QVERIFY(!family.update(conn, 999, {{"name", "Nobody"}}));
        QVERIFY(family.remove(conn, id));
        QVERIFY(!family.remove(conn, 999));
        QVERIFY(!family.get(conn, id));
    }

    void family_name_errors_data() { add_family_columns(); }
    void family_name_errors()
    {
        QFETCH(Family, family);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        // An absent name and a null name fail differently. The absent key raises MissingKeyError
        // with no transaction left open, while null raises DatabaseError.
        QVERIFY_THROWS_EXCEPTION(MissingKeyError, family.create(conn, {{"styling", "{}"}}));
        QVERIFY(!conn.in_transaction());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, family.create(conn, {{"name", nullptr}}));
        const qint64 id = family.create(conn, {{"name", "Kept"}});
        QVERIFY_THROWS_EXCEPTION(MissingKeyError, family.update(conn, id, {{"is_default", true}}));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, family.update(conn, id, {{"name", nullptr}}));
        // Neither failed update may have touched the row, so the first name is still there.
        QCOMPARE(family.get(conn, id)->value("name").toString(), QStringLiteral("Kept"));
    }

    void active_template_functions_commit_on_their_connection()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        // These calls take no connection. They read the same database as db, since rows committed
        // through db.conn() show up in them further down.
        QVERIFY(list_templates().isEmpty());
        QVERIFY(!get_active_template());
        QVERIFY(!get_template(1));
        const qint64 id = create_template(committed(db.conn()), QStringLiteral("Own connection"));
        auto other = db.other_connection();
        const Record row = *get_report_template(*other, id);
        // Paths left out are stored as null here, unlike in create_report_template, where they
        // become empty text.
        for (const char* column : {"header_img_path", "footer_img_path", "feature_img_path"})
            QVERIFY2(row.value(column).isNull(), column);
        QCOMPARE(row.value("styling").toString(), QStringLiteral("{}"));
        QCOMPARE(row.value("is_default").toLongLong(), 0);
        QCOMPARE(row.value("is_active").toLongLong(), 1);

        Db& conn = db.conn();
        // Left uncommitted on purpose. The commit made for create_template covers the whole
        // connection, so this clinic is saved with it, and the rollback below finds nothing to
        // undo.
        conn.execute(QStringLiteral("INSERT INTO clinics (name) VALUES ('pending before')"));
        const qint64 given =
            create_template(committed(conn), QStringLiteral("Given"), QStringLiteral("h.png"), QVariant(), kAccented);
        // Committing must not close a connection that belongs to the caller.
        QVERIFY(conn.is_open());
        conn.rollback();
        QCOMPARE(count_rows(*other, "clinics"), 1);
        QCOMPARE(get_template(given, other.get())->value("styling").toString(),
                 QStringLiteral(R"({"title": {"text": "R\u00e9sum\u00e9 \u2013 Zo\u00eb"}, "a": 1, "b": 2.0})"));
        QCOMPARE(json_loads(get_template(given)->value("styling").toString()), kAccented);
        QCOMPARE(list_templates().size(), 2);
    }

    void update_template_merges_with_the_stored_row()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 id = create_template(committed(conn), QStringLiteral("Layout"), QStringLiteral("h.png"),
                                          QStringLiteral("f.png"), kAccented);
        const QString stored_styling = get_template(id, &conn)->value("styling").toString();
        // Invalid variants and nullopt mean "keep what is stored", so a call with nothing but
        // those must leave the styling text as it was.
        update_template(committed(conn), id, QVariant(), QVariant(), QVariant(), std::nullopt);
        QCOMPARE(get_template(id, &conn)->value("styling").toString(), stored_styling);
        // Empty text is a real value, unlike an invalid variant: the header path is cleared while
        // the footer, passed as invalid, stays f.png. Styling is replaced as a whole, so no key of
        // kAccented remains beside x.
        update_template(committed(db.conn()), id, QVariant(), QStringLiteral(""), QVariant(), Json{{"x", 1}});
        const Row row = *get_template(id, &conn);
        QCOMPARE(row.value("name").toString(), QStringLiteral("Layout"));
        QCOMPARE(row.value("header_img_path"), QVariant(QString()));
        QCOMPARE(row.value("footer_img_path").toString(), QStringLiteral("f.png"));
        QCOMPARE(row.value("styling").toString(), QStringLiteral(R"({"x": 1})"));
        update_template(committed(db.conn()), id, QStringLiteral("Renamed"));
        QCOMPARE(get_template(id)->value("name").toString(), QStringLiteral("Renamed"));
        QVERIFY(delete_template(committed(db.conn()), id));
        QVERIFY(!get_template(id, &conn));
        // Deleting an unknown id reports false, while updating one throws, as the next test shows.
        QVERIFY(!delete_template(committed(conn), 999));
    }

    void unknown_template_is_refused_data()
    {
        // Picks which of the two calls gets the unknown id; the expected refusal is the same for
        // both.
        QTest::addColumn<bool>("activate");
        QTest::newRow("update") << false;
        QTest::newRow("set active") << true;
    }

    void unknown_template_is_refused()
    {
        QFETCH(bool, activate);
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        create_template(committed(conn), QStringLiteral("Only"), {}, {}, std::nullopt);
        try {
            if (activate)
                set_active_template(committed(conn), 999);
            else
                update_template(committed(conn), 999, QStringLiteral("x"), {}, {}, std::nullopt);
            QFAIL("no refusal");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), QStringLiteral("Template not found"));
        }
        // The refusal must not leave a transaction open, or later work on this connection would
        // join it.
        QVERIFY(!conn.in_transaction());
        // The one layout must still be active, so set_active_template may not leave the others
        // switched off when it refuses.
        QCOMPARE(count_rows(conn, "report_templates", "is_active = 1 AND name = 'Only'"), 1);
    }

    void set_active_template_marks_one()
    {
        RepoDatabase db{Catalogue::BuiltIn};
        Db& conn = db.conn();
        const qint64 chosen = create_template(committed(conn), QStringLiteral("Chosen"), {}, {}, std::nullopt);
        const qint64 fresh = create_template(committed(conn), QStringLiteral("Fresh"), {}, {}, std::nullopt);
        // Both layouts start active and may share a timestamp. The far future date makes fresh the
        // latest save, so the lookup has one clear answer.
        conn.execute(QStringLiteral("UPDATE report_templates SET updated_at = '2099-01-01 00:00:00' WHERE id = ?"),
                     {fresh});
        // Needed because the next lookup is given no connection and would not see an uncommitted
        // update from another one.
        conn.commit();
        QCOMPARE(get_active_template()->value("id").toLongLong(), fresh);
        set_active_template(committed(db.conn()), chosen);
        // fresh still had the later date when chosen was picked, so chosen wins only because fresh
        // lost its active mark; the next count confirms it.
        QCOMPARE(get_active_template(&conn)->value("id").toLongLong(), chosen);
        QCOMPARE(count_rows(conn, "report_templates", "is_active = 1"), 1);
        // The active mark and the default mark are separate columns, and setting the first leaves
        // the second alone.
        QCOMPARE(count_rows(conn, "report_templates", "is_default = 1"), 0);
    }

    void default_styling_is_a_fresh_copy()
    {
        Json first = get_default_styling();
        const Json second = get_default_styling();
        QCOMPARE(first, second);
        // Changes one copy in place. If the calls shared one object, the later call or second
        // would show 5 instead of 100.
        first["images"]["header"]["height"] = 5;
        QCOMPARE(get_default_styling()["images"]["header"]["height"], Json(100));
        QCOMPARE(second["images"]["header"]["height"], Json(100));
    }

    void default_styling_text()
    {
        const QString text = json_dumps(get_default_styling(), false);
        // Cuts the text just before the patient key, so the expected string ends with the braces
        // of margin, footer and images but lacks the outermost one. If that key were missing,
        // indexOf would give -1, left() would return the whole text and the comparison would fail.
        QCOMPARE(
            text.left(text.indexOf(QStringLiteral(", \"patient\""))),
            QStringLiteral(R"({"images": {"header": {"path": null, "height": 100, "width": 794, "bgColor": "#FFFFFF", )"
                           R"("border": {"width": 0, "style": "solid", "color": "#000000"}, )"
                           R"("padding": {"top": 10, "right": 10, "bottom": 10, "left": 10}, )"
                           R"("margin": {"top": 0, "right": 0, "bottom": 20, "left": 0}}, )"
                           R"("footer": {"path": null, "height": 80, "width": 794, "bgColor": "#FFFFFF", )"
                           R"("border": {"width": 0, "style": "solid", "color": "#000000"}, )"
                           R"("padding": {"top": 10, "right": 10, "bottom": 10, "left": 10}, )"
                           R"("margin": {"top": 20, "right": 0, "bottom": 0, "left": 0}}})"));
        const Json styling = get_default_styling();
        QStringList keys;
        for (auto it = styling.begin(); it != styling.end(); ++it) keys << QString::fromStdString(it.key());
        // Checks order as well as names, which works only while the Json type keeps keys in the
        // order they were inserted.
        QCOMPARE(keys, (QStringList{"images", "patient", "pathologist", "notes", "border", "padding", "margin",
                                    "watermark", "colors", "title", "table"}));
        // Compared as text, so key order, spacing and number format are fixed along with the
        // values. Adding or moving a key in the defaults means changing the string here too.
        QCOMPARE(
            json_dumps(styling["patient"]),
            QStringLiteral(
                R"({"height": 80, "bg_color": "#F5F5F5", "text_color": "#333333", "label_color": "#666666", )"
                R"("border_width": 1, "border_style": "solid", "border_bottom": true, "border_color": "#E0E0E0", )"
                R"("font_size": 9, "layout": "Horizontal", "show_name": true, "show_age": true, "show_gender": true, )"
                R"("show_doctor": true, "show_date": true, "show_sample_id": true, "flex_field_1_label": "", )"
                R"("flex_field_1_value": "", "flex_field_2_label": "", "flex_field_2_value": "", )"
                R"("flex_field_3_label": "", "flex_field_3_value": ""})"));
        QCOMPARE(json_dumps(styling["pathologist"]),
                 QStringLiteral(
                     R"({"height": 80, "bg_color": "#FFFFFF", "text_color": "#333333", "label_color": "#666666", )"
                     R"("border_width": 0, "border_style": "solid", "border_color": "#000000", "font_size": 9, )"
                     R"("layout": "Horizontal", "align": "Right", "show_name": true, "show_designation": true, )"
                     R"("show_education": true, "show_signature": false, "flex_field_1_label": "", )"
                     R"("flex_field_1_value": "", "flex_field_2_label": "", "flex_field_2_value": "", )"
                     R"("flex_field_3_label": "", "flex_field_3_value": ""})"));
        QCOMPARE(json_dumps(styling["notes"]),
                 QStringLiteral(
                     R"({"height": 60, "bg_color": "#FFFDE7", "text_color": "#333333", "font_size": 9, )"
                     R"("border_width": 1, "border_style": "solid", "border_color": "#E0E0E0", "notes_text": ""})"));
        // The width is the text "1px" here, while the image borders above hold a plain number.
        // Code reading both has to handle two types.
        QCOMPARE(json_dumps(styling["border"]),
                 QStringLiteral(R"({"width": "1px", "style": "solid", "color": "#000000"})"));
        QCOMPARE(json_dumps(styling["padding"]),
                 QStringLiteral(R"({"top": 20, "right": 20, "bottom": 20, "left": 20})"));
        QCOMPARE(json_dumps(styling["margin"]),
                 QStringLiteral(R"({"top": 10, "right": 10, "bottom": 10, "left": 10})"));
        QCOMPARE(json_dumps(styling["watermark"]),
                 QStringLiteral(R"({"enabled": false, "text": "", "opacity": 0.1, "color": "#000000"})"));
        QCOMPARE(json_dumps(styling["colors"]),
                 QStringLiteral(R"({"text": "#000000", "background": "#FFFFFF", "tableHeader": "#0D9488"})"));
        // Keys in this block are in camel case (fontSize), while the patient block uses
        // underscores (font_size). Readers look keys up by exact spelling, so the two styles
        // cannot be mixed.
        QCOMPARE(
            json_dumps(styling["title"]),
            QStringLiteral(R"({"color": "#0D9488", "fontSize": 12, "align": "Left", "bold": true, "marginBottom": 8, )"
                           R"("separator": true, "separatorColor": "#0D9488", "separatorHeight": 2})"));
        // The four column shares add up to 100: 35 + 20 + 15 + 30.
        QCOMPARE(
            json_dumps(styling["table"]),
            QStringLiteral(
                R"({"margin": {"top": 6, "right": 15, "bottom": 6, "left": 15}, )"
                R"("header": {"textColor": "#FFFFFF", "fontSize": 8, "height": 26, "borderWidth": 0, "borderStyle": "solid", )"
                R"("borderColor": "#000000", "padH": 4, "padV": 2, "marginBottom": 2}, )"
                R"("row": {"fontSize": 8, "height": 24, "bgColor": "#FFFFFF", "altColor": "#F9FAFB", "abnormalColor": "#FFEBEE", )"
                R"("borderWidth": 1, "borderStyle": "solid", "borderColor": "#E5E7EB", "padH": 4, "padV": 1, "spacing": 0}, )"
                R"("columns": {"col1Pct": 35, "col2Pct": 20, "col3Pct": 15, "col4Pct": 30, "separatorWidth": 0, )"
                R"("separatorStyle": "solid", "separatorColor": "#E5E7EB"}})"));
    }
};

// Starts the tests with a core application only, so no display is needed. The moc include below
// must stay, because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit.
QTEST_GUILESS_MAIN(RepoReportTemplatesTest)
#include "test_repo_report_templates.moc"
