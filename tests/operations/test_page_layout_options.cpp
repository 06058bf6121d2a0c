// The designer's page layout read from stored templates and written back: what it does not
// know, or holds in an odd form, goes back exactly as it came.
#include "data/json_text.h"
#include "operations/report_templates/page_layout_options.h"

#include <QtTest>

namespace {

// The nine keys that are written even when nothing is stored, in order of key. static_sections and
// hidden_sections are not among them: they appear in the output only once they are stored or set.
const char* const kDefaults =
    "'global_border_color': '#E0E0E0', 'global_border_style': 'solid', 'global_border_width': 1, "
    "'page_margin_bottom': 20, 'page_margin_left': 20, 'page_margin_right': 20, 'page_margin_top': 20, "
    "'section_padding': 8, 'section_spacing': 6";

// Test documents are written with single quotes.
Json doc(const QString& text) { return json_loads(QString(text).replace('\'', '"')); }

}  // namespace

// Builds options with from_styling and checks them through the JSON they write, through their
// fields, and after set. doc() turns each single quote into a double one, so no text in these
// documents can hold an apostrophe.
class TestPageLayoutOptions : public QObject {
    Q_OBJECT

private slots:
    void stored_options_go_back_as_they_came_data()
    {
        QTest::addColumn<QString>("styling");
        QTest::addColumn<QString>("written");  // the layout options the designer saves

        const QString defaults = QString::fromLatin1(kDefaults);
        // margin_top stands outside layout_options, so it neither sets page_margin_top, which
        // stays 20 and not 40, nor appears among the written options.
        QTest::newRow("old template without options") << "{'margin_top': 40}" << "{" + defaults + "}";
        // A list in place of the map counts as no options at all, and its items are dropped.
        QTest::newRow("options not a map") << "{'layout_options': [1, 2]}" << "{" + defaults + "}";
        // The expected text puts paper between page_margin_top and section_padding, and zoom last,
        // while the map inside zoom keeps b before a.
        QTest::newRow("unknown keys kept in order of key")
            << "{'layout_options': {'zoom': {'b': 1, 'a': [2]}, 'paper': 'Letter'}}"
            << "{'global_border_color': '#E0E0E0', 'global_border_style': 'solid', 'global_border_width': 1, "
               "'page_margin_bottom': 20, 'page_margin_left': 20, 'page_margin_right': 20, 'page_margin_top': 20, "
               "'paper': 'Letter', 'section_padding': 8, 'section_spacing': 6, 'zoom': {'b': 1, 'a': [2]}}";
        // The text '30' stays text, and a stored null is written as null rather than dropped or
        // replaced by a list.
        QTest::newRow("odd kinds of known keys kept")
            << "{'layout_options': {'page_margin_top': '30', 'section_spacing': 4.0, 'hidden_sections': null}}"
            << "{'global_border_color': '#E0E0E0', 'global_border_style': 'solid', 'global_border_width': 1, "
               "'hidden_sections': null, 'page_margin_bottom': 20, 'page_margin_left': 20, "
               "'page_margin_right': 20, 'page_margin_top': '30', 'section_padding': 8, 'section_spacing': 4.0}";
        // With every known key stored, no default may show through; the keys come in one order and
        // are expected in another.
        QTest::newRow("full set")
            << "{'layout_options': {'page_margin_top': 5, 'page_margin_bottom': 6, 'page_margin_left': 7, "
               "'page_margin_right': 8, 'section_spacing': 9, 'section_padding': 10, 'global_border_width': 2, "
               "'global_border_style': 'dashed', 'global_border_color': '#123456', "
               "'static_sections': ['header', 'footer', 'notes'], 'hidden_sections': ['patient']}}"
            << "{'global_border_color': '#123456', 'global_border_style': 'dashed', 'global_border_width': 2, "
               "'hidden_sections': ['patient'], 'page_margin_bottom': 6, 'page_margin_left': 7, "
               "'page_margin_right': 8, 'page_margin_top': 5, 'section_padding': 10, 'section_spacing': 9, "
               "'static_sections': ['header', 'footer', 'notes']}";
    }

    void stored_options_go_back_as_they_came()
    {
        QFETCH(QString, styling);
        QFETCH(QString, written);
        const PageLayoutOptions options = PageLayoutOptions::from_styling(doc(styling));
        // Comparing JSON text sets '30' apart from 30. The expected side is parsed and dumped too,
        // so spacing in the literals does not matter.
        QCOMPARE(json_dumps(options.to_json()), json_dumps(doc(written)));
    }

    void fields_read_what_is_stored_as_the_controls_show_it()
    {
        const PageLayoutOptions options = PageLayoutOptions::from_styling(doc(
            "{'layout_options': {'page_margin_top': '30', 'page_margin_left': 12, 'hidden_sections': null, "
            "'global_border_color': '#ABCDEF'}}"));
        // The field gives the number 30 for the stored text '30', although writing the options
        // back keeps the text.
        QCOMPARE(options.page_margin_top, 30);
        QCOMPARE(options.page_margin_left, 12);
        // Keys that are not stored read as their defaults: 20, 6 and solid.
        QCOMPARE(options.page_margin_right, 20);
        QCOMPARE(options.section_spacing, 6);
        QCOMPARE(options.global_border_style, QString("solid"));
        QCOMPARE(options.global_border_color, QString("#ABCDEF"));
        // An absent static_sections reads as header and footer, while the null stored for
        // hidden_sections reads as an empty list.
        QCOMPARE(options.static_sections, QStringList({"header", "footer"}));
        QCOMPARE(options.hidden_sections, QStringList());
    }

    void a_change_rewrites_only_its_own_key()
    {
        PageLayoutOptions options = PageLayoutOptions::from_styling(
            doc("{'layout_options': {'page_margin_top': '30', 'paper': 'Letter'}}"));
        // The margin starts as the text '30', so the written 44 shows that set replaces the stored
        // form along with the field.
        options.set("page_margin_top", 44);
        // This key was not stored before, so set has to add it to the output.
        options.set("hidden_sections", QStringList{"notes"});
        QCOMPARE(options.page_margin_top, 44);
        QCOMPARE(options.hidden_sections, QStringList{"notes"});
        const Json written = options.to_json();
        QCOMPARE(json_dumps(written["page_margin_top"]), QString("44"));
        // The unknown key has to survive both calls to set.
        QCOMPARE(json_dumps(written["paper"]), QString("\"Letter\""));
        QCOMPARE(json_dumps(written["hidden_sections"]), QString("[\"notes\"]"));
        QCOMPARE(options.to_map().value("page_margin_top").toInt(), 44);
    }
};

// Nothing here needs a window system, so the main that creates only a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestPageLayoutOptions)
#include "test_page_layout_options.moc"
