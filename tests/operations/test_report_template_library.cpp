/*
 * Runs Qt tests over report templates: which picture a template card shows, how stored styling
 * JSON is read, and how the service writes templates. Seeds are committed to a RepoDatabase,
 * changes go through TemplatesService, and results are read back with the repository functions,
 * often over a second connection. Two tests are driven by tables of rows, while the others each
 * create their own database, so no state passes between them. Refusals take two forms here:
 * DataError for bad data or a failed copy, and an empty or false result for a missing template.
 */
#include "core/errors.h"
#include "core/uploads.h"
#include "data/connection.h"
#include "data/repositories/report_templates.h"
#include "operations/report_templates/template_image_settings.h"
#include "operations/report_templates/template_library.h"
#include "operations/report_templates/template_styling.h"
#include "operations/report_templates/templates_service.h"
#include "support/database_snapshot.h"
#include "support/repo_database.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Commits before returning, so that the row is visible to other connections and a later failed
// call cannot roll the seed back.
qint64 add_template(Db& conn, const Json& row)
{
    const qint64 id = create_report_template(conn, row);
    conn.commit();
    return id;
}

// The styling column holds JSON as text, so it is parsed here. The lookup result is dereferenced
// unchecked: the id must exist.
Json styling_of(Db& conn, qint64 id)
{
    return json_loads(get_report_template(conn, id)->value(QStringLiteral("styling")).toString());
}

// The header gets a size of 700 by 140 but the footer gets none, so a test that sees a footer
// height knows it did not come from here. The field maps name just a few keys, which lets a merge
// be told apart from a replacement.
ImageSettingsResult settings_with(const QString& header, const QString& footer)
{
    ImageSettingsResult settings;
    settings.header_img_path = header;
    settings.header_height = 140;
    settings.header_width = 700;
    settings.footer_img_path = footer;
    settings.patient_fields = {{"show_name", false}, {"show_phone", true}};
    settings.pathologist_fields = {{"show_signature", false}};
    return settings;
}

}  // namespace

class ReportTemplateLibraryTest : public QObject {
    Q_OBJECT

private slots:
    // The rows walk down the order of preference: feature_img_path, card_logo_path, the card logo
    // in the styling, the header in the styling, then header_img_path. Each row drops the sources
    // above the one it expects to win.
    void the_card_picture_comes_first_from_the_row_then_the_styling_data()
    {
        QTest::addColumn<Record>("row");
        QTest::addColumn<QString>("path");
        const QString images =
            QStringLiteral(R"({"images": {"card_logo": {"path": "logo.png"}, "header": {"path": "styled.png"}}})");
        QTest::newRow("feature first") << Record{{"feature_img_path", "f.png"},
                                                 {"card_logo_path", "c.png"},
                                                 {"styling", images},
                                                 {"header_img_path", "h.png"}}
                                       << "f.png";
        // An empty string counts as no picture, so the search goes on to the next source.
        QTest::newRow("card logo key") << Record{{"feature_img_path", ""},
                                                 {"card_logo_path", "c.png"},
                                                 {"styling", images}}
                                       << "c.png";
        QTest::newRow("styling card logo") << Record{{"styling", images}, {"header_img_path", "h.png"}} << "logo.png";
        QTest::newRow("styling header") << Record{{"styling", R"({"images": {"header": {"path": "styled.png"}}})"},
                                                  {"header_img_path", "h.png"}}
                                        << "styled.png";
        QTest::newRow("header column") << Record{{"styling", "{}"}, {"header_img_path", "h.png"}} << "h.png";
        // Broken styling must not throw here, because a card still has to be drawn; the search
        // falls through to h.png.
        QTest::newRow("styling not json") << Record{{"styling", "{oops"}, {"header_img_path", "h.png"}} << "h.png";
        // The JSON is valid but images is a number, so there is nothing to look up, and with no
        // header column the path ends up empty.
        QTest::newRow("images not a map") << Record{{"styling", R"({"images": 4})"}} << "";
        QTest::newRow("nothing") << Record{} << "";
    }

    void the_card_picture_comes_first_from_the_row_then_the_styling()
    {
        QFETCH(Record, row);
        QFETCH(QString, path);
        QCOMPARE(card_picture_path(row), path);
    }

    // No value, blank text and a JSON null all mean no styling and are accepted. Text that is
    // broken, or that parses to something other than a map, is refused.
    void a_stored_styling_that_is_no_map_is_refused_data()
    {
        QTest::addColumn<QVariant>("styling");
        QTest::addColumn<bool>("refused");
        QTest::newRow("no value") << QVariant() << false;
        QTest::newRow("blank") << QVariant(QStringLiteral("  ")) << false;
        QTest::newRow("null") << QVariant(QStringLiteral("null")) << false;
        QTest::newRow("map") << QVariant(QStringLiteral(R"({"a": 1})")) << false;
        // A value that is already a map is accepted as well as JSON text.
        QTest::newRow("parsed map") << QVariant(QVariantMap{{"a", 1}}) << false;
        QTest::newRow("broken") << QVariant(QStringLiteral("{\"a\": ")) << true;
        QTest::newRow("list") << QVariant(QStringLiteral("[1]")) << true;
        QTest::newRow("number") << QVariant(QStringLiteral("5")) << true;
    }

    void a_stored_styling_that_is_no_map_is_refused()
    {
        QFETCH(QVariant, styling);
        QFETCH(bool, refused);
        bool threw = false;
        try {
            // Only whether it throws matters, so the returned value is dropped.
            stored_styling(styling);
        } catch (const DataError&) {
            threw = true;
        }
        QCOMPARE(threw, refused);
        // Checked for refused rows too: where stored_styling throws on "[1]", readable_styling
        // still yields an object.
        QVERIFY(readable_styling(styling).is_object());
    }

    void image_settings_merge_into_the_design_and_keep_the_rest()
    {
        RepoDatabase db;
        const qint64 id = add_template(
            db.conn(),
            Json{{"name", "House"},
                 {"is_default", true},
                 {"feature_img_path", "logo.png"},
                 {"styling",
                  QStringLiteral("{\"images\": {\"header\": {\"path\": \"old.png\", \"bg_color\": \"#101010\"}}, "
                                 "\"patient\": {\"font_size\": 11, \"show_name\": true}, \"watermark\": {\"text\": "
                                 "\"DRAFT\"}, \"layout_options\": {\"section_spacing\": 9}}")
                      .toStdString()}});
        // The directory is deleted with this object, so it has to outlive the apply_images call
        // that copies from it.
        QTemporaryDir picked;
        const QString picture = picked.filePath(QStringLiteral("footer.png"));
        // A real file is needed on disk, since a newly picked picture is copied.
        QImage(10, 10, QImage::Format_RGB32).save(picture);

        QVERIFY(TemplatesService(db.conn()).apply_images(TemplateKind::report, id,
                                                         settings_with(QStringLiteral("old.png"), picture)));

        // Reading over another connection shows that the service committed its write.
        const Record row = *get_report_template(*db.other_connection(), id);
        const Json styling = styling_of(db.conn(), id);
        QCOMPARE(row.value(QStringLiteral("name")).toString(), QStringLiteral("House"));
        QCOMPARE(row.value(QStringLiteral("is_default")).toInt(), 1);
        QCOMPARE(row.value(QStringLiteral("feature_img_path")).toString(), QStringLiteral("logo.png"));
        // The path the template named already stays; a new pick is copied into the uploads.
        QCOMPARE(row.value(QStringLiteral("header_img_path")).toString(), QStringLiteral("old.png"));
        const QString footer = row.value(QStringLiteral("footer_img_path")).toString();
        QVERIFY(footer.startsWith(QStringLiteral("uploads/templates/footer_")));
        QVERIFY(QFileInfo(resolve_stored_path(footer)).isFile());
        QCOMPARE(styling["images"]["header"]["path"].get<std::string>(), "old.png");
        QCOMPARE(QString::fromStdString(styling["images"]["footer"]["path"].get<std::string>()), footer);
        QCOMPARE(styling["images"]["header"]["height"].get<int>(), 140);
        QCOMPARE(styling["images"]["header"]["width"].get<int>(), 700);
        // Neither the seed nor the settings give a footer height, so 80 is the default.
        QCOMPARE(styling["images"]["footer"]["height"].get<int>(), 80);
        // The header entry is merged key by key: path, height and width are written while bg_color
        // survives.
        QCOMPARE(styling["images"]["header"]["bg_color"].get<std::string>(), "#101010");
        QCOMPARE(styling["patient"]["font_size"].get<int>(), 11);
        // The seed had true and the settings say false, so the settings win, while font_size
        // beside it stays 11.
        QCOMPARE(styling["patient"]["show_name"].get<bool>(), false);
        QCOMPARE(styling["patient"]["show_phone"].get<bool>(), true);
        // The seeded styling has no pathologist section, so the merge has to create it.
        QCOMPARE(styling["pathologist"]["show_signature"].get<bool>(), false);
        QCOMPARE(styling["watermark"]["text"].get<std::string>(), "DRAFT");
        QCOMPARE(styling["layout_options"]["section_spacing"].get<int>(), 9);
    }

    void image_settings_leave_an_unreadable_design_or_a_gone_template_alone()
    {
        RepoDatabase db;
        const qint64 id = add_template(db.conn(), Json{{"name", "Broken"}, {"styling", "{\"images\": "}});
        const QStringList before = database_snapshot(db.conn());
        QVERIFY_THROWS_EXCEPTION(
            DataError, TemplatesService(db.conn()).apply_images(TemplateKind::report, id, settings_with({}, {})));
        // A missing template is reported by false, not by an exception.
        QVERIFY(!TemplatesService(db.conn()).apply_images(TemplateKind::report, id + 1, settings_with({}, {})));
        // A pick that cannot be copied fails the whole write.
        const qint64 good = add_template(db.conn(), Json{{"name", "Good"}});
        // Taken after the good template is added, so the later comparison covers the failed call
        // alone.
        const QStringList with_good = database_snapshot(db.conn());
        QVERIFY_THROWS_EXCEPTION(
            DataError, TemplatesService(db.conn()).apply_images(TemplateKind::report, good,
                                                                settings_with(QStringLiteral("/no/such.png"), {})));
        QCOMPARE(database_snapshot(db.conn()), with_good);
        QVERIFY(before != with_good);
    }

    void the_designer_save_keeps_the_default_mark_only_on_updates()
    {
        RepoDatabase db;
        const qint64 house = add_template(db.conn(), Json{{"name", "House"}, {"is_default", true}});
        // The name has spaces around it on purpose: " Lab " is expected to be stored as "Lab".
        const DesignedLayout layout{QStringLiteral(" Lab "), Json{{"notes", {{"height", 70}}}}, QStringLiteral("h.png"),
                                    QString(), QStringLiteral("c.png")};
        // Passing no id creates a new template; passing one updates that row and returns the same
        // id.
        const std::optional<qint64> created =
            TemplatesService(db.conn()).save_layout(TemplateKind::report, std::nullopt, layout);
        QVERIFY(created && *created != house);
        QCOMPARE(TemplatesService(db.conn()).save_layout(TemplateKind::report, house, layout),
                 std::optional<qint64>(house));
        const auto other = db.other_connection();
        // The layout carries no default mark, so a created template starts at 0 and an updated one
        // keeps its 1.
        QCOMPARE(get_report_template(*other, *created)->value(QStringLiteral("is_default")).toInt(), 0);
        QCOMPARE(get_report_template(*other, house)->value(QStringLiteral("is_default")).toInt(), 1);
        QCOMPARE(get_report_template(*other, house)->value(QStringLiteral("name")).toString(), QStringLiteral("Lab"));
        const Json styling = styling_of(*other, house);
        QCOMPARE(styling["images"]["card_logo"]["path"].get<std::string>(), "c.png");
        // An unset footer is stored as an empty path, so the key is present for readers.
        QCOMPARE(styling["images"]["footer"]["path"].get<std::string>(), "");
        QCOMPARE(styling["notes"]["height"].get<int>(), 70);
        // An unknown id gives no value and must not insert a row, which the count of two below
        // confirms.
        QCOMPARE(TemplatesService(db.conn()).save_layout(TemplateKind::report, 999, layout), std::nullopt);
        QCOMPARE(list_report_templates(*other).size(), 2);
    }

    void default_and_thumbnail_writes_refuse_a_gone_template()
    {
        RepoDatabase db;
        const qint64 house = add_template(db.conn(), Json{{"name", "House"}, {"is_default", true}});
        const qint64 other_id = add_template(db.conn(), Json{{"name", "Other"}});
        QVERIFY(!TemplatesService(db.conn()).make_default(TemplateKind::report, 999));
        // The refused call must not have cleared the mark from the current default.
        QCOMPARE(get_report_template(db.conn(), house)->value(QStringLiteral("is_default")).toInt(), 1);
        QVERIFY(TemplatesService(db.conn()).make_default(TemplateKind::report, other_id));
        // Making one template the default takes the mark from the previous holder.
        QCOMPARE(get_report_template(*db.other_connection(), house)->value(QStringLiteral("is_default")).toInt(), 0);
        QVERIFY(TemplatesService(db.conn()).keep_thumbnail(TemplateKind::report, other_id,
                                                           QStringLiteral("/t/tmpl_c1.png")));
        QCOMPARE(get_report_template(*db.other_connection(), other_id)->value(QStringLiteral("feature_img_path")),
                 QVariant(QStringLiteral("/t/tmpl_c1.png")));
        QVERIFY(!TemplatesService(db.conn()).keep_thumbnail(TemplateKind::report, 999, QStringLiteral("/t/x.png")));
        QVERIFY(TemplatesService(db.conn()).delete_template(TemplateKind::report, house));
        // The second delete finds no row and returns false.
        QVERIFY(!TemplatesService(db.conn()).delete_template(TemplateKind::report, house));
    }
};

// Expands to the main function that runs the private slots. The moc include after it supplies the
// meta-object code, which is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(ReportTemplateLibraryTest)
#include "test_report_template_library.moc"
