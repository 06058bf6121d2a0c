// The header and footer bands as HTML text: every background, layout and effect the designer
// offers, its defaults, and what it refuses to write or writes escaped.
#include "core/uploads.h"
#include "data/json_text.h"
#include "support/temp_app_data.h"
#include "unwired/render/html_preview/section_html.h"

#include <QDir>
#include <QImage>
#include <QUrl>
#include <QtTest>

namespace {

// Parses both JSON texts and renders a text band, by default a header for a lab without any
// details. Cases pass only the keys they are about, so the rest of the band shows the generator's
// defaults.
QString text_band(const QString& config, const QString& lab = QStringLiteral("{}"),
                  const QString& section = QStringLiteral("header"))
{
    return generate_section_html(section, QStringLiteral("text"), json_loads(config), json_loads(lab));
}

// Renders an image band in the footer section, so its markup carries hf-footer where text_band
// gives hf-header by default.
QString image_band(const QString& config)
{
    return generate_section_html(QStringLiteral("footer"), QStringLiteral("image"), json_loads(config), Json::object());
}

// A picture in the uploads, by its stored path.
QString stored_picture(const TempAppData& data)
{
    // The picture is first written below the root of `data` and then copied into the uploads. The
    // result is a stored path, which needs resolve_stored_path before it can be used as a file
    // name.
    const QString source = QDir(data.root()).filePath(QStringLiteral("band.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(source);
    return copy_into_uploads(source, QStringLiteral("header_footer"), QStringLiteral("header"));
}

}  // namespace

// The tests search the returned text for fragments of CSS and markup; no browser lays it out. Long
// fragments also fix the order and spacing of the declarations, so an equivalent rewrite of the
// generator's output would still fail them.
class SectionHtmlTest : public QObject {
    Q_OBJECT

private slots:
    void every_background_and_layout_renders_data()
    {
        // Both columns are QString; Qt Test turns the plain literals streamed into a row into that
        // type.
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("expected");
        QTest::newRow("solid") << "{\"type\": \"Solid Color\", \"color\": \"#ABCDEF\"}"
                               << "background:#ABCDEF;";
        // The angle is written in degrees and the opacity as a fraction of its percentage, 50 as
        // 0.5. The three-digit colour #111 is accepted and kept as it stands.
        QTest::newRow("linear") << "{\"type\": \"Linear Gradient\", \"color1\": \"#111\", \"color2\": \"#222222\", "
                                   "\"angle\": 45, \"opacity\": 50}"
                                << "background:linear-gradient(45deg, #111, #222222); opacity:0.5;";
        // Full opacity is written as 1, without decimals.
        QTest::newRow("radial")
            << "{\"type\": \"Radial Gradient\", \"color1\": \"#333333\", \"color2\": \"#444444\", \"opacity\": 100}"
            << "background:radial-gradient(circle, #333333, #444444); opacity:1;";
        // The expected text runs past the end of the style attribute and the tag, so the height
        // has to be the last declaration and a path has to follow at once.
        QTest::newRow("wavy") << "{\"type\": \"Wavy Background\", \"wave_color\": \"#555555\", \"base_color\": "
                                 "\"#666666\", \"wave_height\": 33}"
                              << "height:33px;\"><path d=";
        // A null path gives no url to look for, so this row checks that the opacity is written all
        // the same.
        QTest::newRow("image without a file")
            << "{\"type\": \"Background Image\", \"image_path\": null, \"opacity\": 80}"
            << "opacity:0.8;";
        QTest::newRow("pattern")
            << "{\"type\": \"Pattern Background\", \"pattern\": \"Grid\", \"fg\": \"#777777\", \"bg\": \"#888888\"}"
            << "background-color:#888888; background-image:linear-gradient(#777777 1px";
        QTest::newRow("an unknown type is solid white") << "{\"type\": \"Plasma\"}"
                                                        << "background:#FFFFFF;";
    }

    void every_background_and_layout_renders()
    {
        QFETCH(QString, background);
        QFETCH(QString, expected);
        // The last name matches no layout and must still give a complete band. Six layouts in two
        // sections make twelve bands for each background.
        const QStringList layouts = {"Left Logo + Right Text", "Centered Design",   "3 Column Layout",
                                     "Minimal Modern",         "Bold Professional", "no such layout"};
        for (const QString& layout : layouts) {
            for (const QString& section : {QStringLiteral("header"), QStringLiteral("footer")}) {
                Json config = json_loads(QStringLiteral("{\"text\": {}, \"logo\": {}, \"effects\": {}}"));
                config["background"] = json_loads(background);
                config["layout"] = layout.toStdString();
                const QString html = generate_section_html(section, QStringLiteral("text"), config,
                                                           json_loads(QStringLiteral("{\"name\": \"City Lab\"}")));
                // On failure the message names the layout and shows the whole band, since the data
                // row only tells the background.
                QVERIFY2(html.contains(expected), qPrintable(layout + QLatin1Char(' ') + html));
                QVERIFY(html.contains(QStringLiteral("class=\"hf-band hf-%1\"").arg(section)));
                QVERIFY(html.contains(QStringLiteral("City Lab")));
            }
        }
    }

    void every_pattern_has_its_own_look()
    {
        // Looks met so far, against which each new one is compared.
        QStringList looks;
        for (const char* pattern :
             {"Dots", "Stripes", "Grid", "Diagonal Lines", "Chevron", "Cross Hatch", "Waves", "Circles"}) {
            // No colours are given, so the #0D9488 expected below is the default foreground.
            Json config = {{"background", {{"type", "Pattern Background"}, {"pattern", pattern}}}};
            const QString html =
                generate_section_html(QStringLiteral("header"), QStringLiteral("text"), config, Json::object());
            // Takes the text after the first background-image: up to the next semicolon. A pattern
            // that wrote no such declaration would leave an empty look and fail the colour check.
            const QString look = html.section(QStringLiteral("background-image:"), 1).section(QLatin1Char(';'), 0, 0);
            QVERIFY2(look.contains(QStringLiteral("#0D9488")), pattern);
            // The whole value is compared, so two patterns may share a colour but not the same
            // gradients.
            QVERIFY2(!looks.contains(look), pattern);
            looks << look;
        }
    }

    void effects_render_data()
    {
        QTest::addColumn<QString>("effects");
        QTest::addColumn<QString>("expected");
        // Offsets may be negative, and the eight-digit colour keeps its alpha digits.
        QTest::newRow("shadow")
            << "{\"shadow\": {\"enabled\": true, \"x\": -3, \"y\": 5, \"blur\": 12, \"color\": \"#00000033\"}}"
            << "box-shadow:-3px 5px 12px #00000033;";
        QTest::newRow("glass") << "{\"glass\": {\"enabled\": true, \"blur\": 8, \"opacity\": 40}}"
                               << "backdrop-filter:blur(8px);";
        // The glass opacity becomes the alpha of a white layer, 40 percent as 0.4, apart from the
        // blur that the row above looks for.
        QTest::newRow("glass layer") << "{\"glass\": {\"enabled\": true, \"opacity\": 40}}"
                                     << "rgba(255,255,255,0.4)";
        QTest::newRow("corners") << "{\"corner_radius\": 14}"
                                 << "border-radius:14px;";
        // Style names come from the designer with a capital and go into the CSS in lower case,
        // Dashed as dashed.
        QTest::newRow("border") << "{\"border\": {\"style\": \"Dashed\", \"width\": 3, \"color\": \"#123456\"}}"
                                << "border:3px dashed #123456;";
        QTest::newRow("divider") << "{\"divider\": {\"style\": \"Groove\", \"thickness\": 4, \"color\": \"#E2E8F0\"}}"
                                 << "border-top:4px groove #E2E8F0;";
        QTest::newRow("wave separator")
            << "{\"wave_separator\": {\"enabled\": true, \"color\": \"#0D9488\", \"height\": 22}}"
            << "height:22px; transform:scaleY(-1);";
        // The shape is also the row's name. Its outline is not compared, only that the chosen
        // colour fills it, in the letter case it was given.
        for (const char* shape : {"Wave", "Triangle", "Curve", "Zigzag", "Tilt"}) {
            QTest::newRow(shape)
                << QStringLiteral("{\"svg_divider\": {\"shape\": \"%1\", \"color\": \"#abcdef\"}}").arg(shape)
                << "fill=\"#abcdef\"";
        }
    }

    void effects_render()
    {
        QFETCH(QString, effects);
        QFETCH(QString, expected);
        // The row's JSON object is set in as the value of effects, so the rows must be valid JSON
        // by themselves.
        const QString html = text_band(QStringLiteral("{\"effects\": %1}").arg(effects));
        QVERIFY2(html.contains(expected), qPrintable(html));
    }

    void effects_that_are_off_write_nothing()
    {
        // There is more than one way to be off: enabled set to false even with an offset given, a
        // border of width 0 in spite of its style, and the style or shape None.
        const QString html = text_band(QStringLiteral(
            "{\"effects\": {\"shadow\": {\"enabled\": false, \"x\": 9}, \"glass\": {\"enabled\": false}, \"border\": "
            "{\"style\": \"Solid\", \"width\": 0}, \"divider\": {\"style\": \"None\"}, \"wave_separator\": "
            "{\"enabled\": false}, \"svg_divider\": {\"shape\": \"None\"}}}"));
        // The colon in border: matters, because a band without effects still writes
        // border-radius:0px. The entry <svg stands for both the wave separator and the shaped
        // divider.
        for (const char* absent : {"box-shadow", "backdrop-filter", "border:", "border-top", "<svg"}) {
            QVERIFY2(!html.contains(QString::fromLatin1(absent)), absent);
        }
    }

    void a_footer_puts_its_edges_above_the_band()
    {
        // Only the style is given; thickness and colour come from the defaults and still draw a
        // line.
        const QString config = QStringLiteral("{\"effects\": {\"divider\": {\"style\": \"Solid\"}}}");
        const QString header = text_band(config);
        const QString footer = text_band(config, QStringLiteral("{}"), QStringLiteral("footer"));
        // What comes later in the text comes lower on the page, so a header has its divider after
        // the band and a footer before it.
        QVERIFY(header.indexOf(QStringLiteral("border-top")) > header.indexOf(QStringLiteral("hf-band")));
        QVERIFY(footer.indexOf(QStringLiteral("border-top")) < footer.indexOf(QStringLiteral("hf-band")));
    }

    void the_text_design_becomes_css()
    {
        const QString html =
            text_band(QStringLiteral("{\"text\": {\"font_family\": \"Georgia\", \"font_size\": 20, \"font_weight\": "
                                     "\"SemiBold\", \"text_align\": \"Justify\", \"text_color\": \"#102030\", "
                                     "\"letter_spacing\": 2, \"line_height\": 1.75}}"));
        // SemiBold turns into 600 and Justify into lower case. Sizes get px while the line height
        // stays a bare number, and one string covers all seven declarations in their order.
        QVERIFY2(html.contains(QStringLiteral("font-family:'Georgia', sans-serif; font-size:20px; font-weight:600;"
                                              " text-align:justify; color:#102030; letter-spacing:2px;"
                                              " line-height:1.75;")),
                 qPrintable(html));
    }

    void defaults_and_missing_keys_render()
    {
        const QString text = text_band(QStringLiteral("{}"));
        QVERIFY(text.contains(QStringLiteral("background:#FFFFFF;")));
        QVERIFY(
            text.contains(QStringLiteral("font-family:'Segoe UI', sans-serif; font-size:14px; font-weight:400;"
                                         " text-align:left; color:#000000; letter-spacing:0px; line-height:1.4;")));
        // A lab without a name shows this placeholder.
        QVERIFY(text.contains(QStringLiteral("Lab Name")));
        QVERIFY(!text.contains(QStringLiteral("<img")));
        // These are valid JSON but not objects. They must give exactly the band of an empty
        // object, compared as whole texts.
        for (const QString& odd : {QStringLiteral("null"), QStringLiteral("[1, 2]"), QStringLiteral("\"text\"")}) {
            QCOMPARE(text_band(odd), text);
        }

        QString image = image_band(QStringLiteral("{}"));
        // The four numbers follow the CSS order top, right, bottom, left, so the default margin is
        // 20 pixels below the picture.
        QVERIFY(
            image.contains(QStringLiteral("text-align:center; padding:10px 10px 10px 10px;"
                                          " margin:0px 0px 20px 0px;")));
        QVERIFY(image.contains(QStringLiteral("height:100px;")));
        QVERIFY(image.contains(QStringLiteral("No image")));
        // An unknown content kind falls back to the image band, and a null lab makes no difference
        // to it. The replace changes `image` itself, so checks on the footer text have to come
        // before this line.
        QCOMPARE(generate_section_html(QStringLiteral("header"), QStringLiteral("video"), Json::object(), Json()),
                 image.replace(QStringLiteral("hf-footer"), QStringLiteral("hf-header")));
    }

    void values_out_of_form_take_the_defaults_data()
    {
        // `expected` is what the band must have instead of the odd value, and `absent` a piece of
        // that value which may not appear anywhere in the text.
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("absent");
        // Colour names are not taken, only the # forms, so red gives way to the default white.
        QTest::newRow("a named colour") << "{\"background\": {\"type\": \"Solid Color\", \"color\": \"red\"}}"
                                        << "background:#FFFFFF;"
                                        << "red";
        // The value starts like a colour but goes on after it. It is dropped as a whole and not
        // cut back to a valid beginning.
        QTest::newRow("a colour breaking out of its rule")
            << "{\"text\": {\"text_color\": \"#000; } body { display:none\"}}"
            << "color:#000000;"
            << "display:none";
        // Fonts are matched against a set of choices, so the quote in this name does not get into
        // the quoted CSS value.
        QTest::newRow("a font that is no choice") << "{\"text\": {\"font_family\": \"Comic'; x:y\"}}"
                                                  << "font-family:'Segoe UI'"
                                                  << "Comic";
        // A fraction is neither rounded nor cut: 15.5 gives the default 14, not 15 or 16.
        QTest::newRow("a fractional size") << "{\"text\": {\"font_size\": 15.5}}"
                                           << "font-size:14px;"
                                           << "15.5";
        // A whole number outside the range moves to the nearest limit instead of the default, here
        // from 900 to 72.
        QTest::newRow("a size above its range") << "{\"text\": {\"font_size\": 900}}"
                                                << "font-size:72px;"
                                                << "900";
        // A number written as text does not count as a number, even though its digits could be
        // read.
        QTest::newRow("a size as text") << "{\"effects\": {\"corner_radius\": \"12px\"}}"
                                        << "border-radius:0px;"
                                        << "12px";
        // This is the largest unsigned 64-bit value. Read as a signed number it would be -1 and
        // end at the lower limit, while the right answer is the upper one, 30.
        QTest::newRow("a huge size") << "{\"effects\": {\"corner_radius\": 18446744073709551615}}"
                                     << "border-radius:30px;"
                                     << "18446744073709551615";
        // The lower limit is written as 1, without decimals.
        QTest::newRow("a line height below its range") << "{\"text\": {\"line_height\": 0.2}}"
                                                       << "line-height:1;"
                                                       << "0.2";
        // Choices are matched with their capitals, so center is not Center and the default left
        // applies.
        QTest::newRow("an alignment in another case") << "{\"text\": {\"text_align\": \"center\"}}"
                                                      << "text-align:left;"
                                                      << "text-align:center";
    }

    void values_out_of_form_take_the_defaults()
    {
        QFETCH(QString, config);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        const QString html = text_band(config);
        QVERIFY2(html.contains(expected), qPrintable(html));
        QVERIFY2(!html.contains(absent), qPrintable(html));
    }

    void texts_come_out_escaped()
    {
        // The backslashes are meant for the JSON parser: the address reaches the generator with a
        // real line break and the phone with real quotes.
        const QString html =
            text_band(QStringLiteral("{}"),
                      QStringLiteral("{\"name\": \"<script>alert(1)</script>\", \"address\": \"A & B\\nLine 2\", "
                                     "\"phone\": \"\\\"1\\\"\", \"email\": \"<b>x</b>\", \"website\": \"w\"}"));
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        // Escaping has to come before line breaks turn into <br>; the other way round the tag
        // itself would be escaped.
        QVERIFY(html.contains(QStringLiteral("A &amp; B<br>Line 2")));
        // Phone, email and website share one line with dots between them, and each is escaped for
        // itself.
        QVERIFY(html.contains(QStringLiteral("&quot;1&quot; · &lt;b&gt;x&lt;/b&gt; · w")));
        // The layout name comes from the configuration too, and an unknown one may not be repeated
        // as markup.
        QVERIFY(
            !text_band(QStringLiteral("{\"layout\": \"<script>x</script>\"}")).contains(QStringLiteral("<script>")));
    }

    void pictures_are_referred_to_by_file_url()
    {
        TempAppData data;
        const QString stored = stored_picture(data);
        const QString file = resolve_stored_path(stored);
        // The expected address is built from the resolved file, fully encoded, so spaces or other
        // special characters in the temporary folder's path do not upset the comparison.
        const QString url = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded);

        // Three values lie outside their ranges: height 600 comes out as 500, left padding -5 as 0
        // and top margin 250 as 200. The sides not given keep their defaults.
        const QString image =
            image_band(QStringLiteral("{\"image_path\": \"%1\", \"height\": 600, \"alignment\": \"Right\", "
                                      "\"padding\": {\"left\": -5}, \"margin\": {\"top\": 250}}")
                           .arg(stored));
        QVERIFY2(image.contains(QStringLiteral("<img src=\"%1\" alt=\"\" style=\"height:500px;").arg(url)),
                 qPrintable(image));
        QVERIFY(
            image.contains(QStringLiteral("text-align:right; padding:10px 10px 10px 0px; margin:200px 0px 20px 0px;")));

        // One call of arg fills both places marked %1, so the logo and the background use the same
        // stored picture.
        const QString text = text_band(
            QStringLiteral(
                "{\"logo\": {\"logo_path\": \"%1\", \"width\": 120, \"height\": 5, \"border_radius\": 9, \"shadow\": "
                "true}, \"background\": {\"type\": \"Background Image\", \"image_path\": \"%1\", \"opacity\": 30}}")
                .arg(stored));
        // The logo's height of 5 is raised to 20, while width and radius are in range and stay.
        QVERIFY2(
            text.contains(
                QStringLiteral("src=\"%1\" alt=\"\" style=\"width:120px; height:20px; border-radius:9px;").arg(url)),
            qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("box-shadow:0 2px 8px")));
        // The background shorthand holds the same file address as the logo, in single quotes
        // because the style attribute around it uses double ones.
        QVERIFY(text.contains(QStringLiteral("background:url('%1') center / cover no-repeat; opacity:0.3;").arg(url)));
    }

    void a_path_that_names_no_file_shows_no_picture()
    {
        TempAppData data;
        // After the C++ escapes this name holds a backslash, a double quote and a tag, enough to
        // end an attribute if it were written unescaped.
        const QString hostile = QStringLiteral("x\\\"><script>alert(1)</script>.png");
        for (const QString& path : {hostile, QStringLiteral("/no/such/file.png"), QString()}) {
            // The configuration is built as a Json value and not from text, so the quote and
            // backslash arrive unchanged without further escaping.
            Json config = {{"image_path", path.toStdString()}};
            const QString image = generate_section_html(QStringLiteral("header"), QStringLiteral("image"), config, {});
            // The placeholder stands in for the picture, and the path itself must not show up as
            // markup beside it.
            QVERIFY(image.contains(QStringLiteral("No image")));
            QVERIFY(!image.contains(QStringLiteral("<script>")));
        }
    }
};

// QImage can fill and save a picture without a GUI application, so a core application is enough
// here.
QTEST_GUILESS_MAIN(SectionHtmlTest)
#include "test_section_html.moc"
