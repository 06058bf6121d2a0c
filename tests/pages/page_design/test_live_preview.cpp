// The page preview in the designer's themed frame: with the web engine, the built page loaded
// into the view and read back from it, each update replacing the last, and nothing loaded but the
// pictures the page names; without it, the notice in the view's place.
#include "data/json_text.h"
#include "support/program_style.h"
#include "support/shot_path.h"
#include "support/shown_colour.h"
#include "ui/theme.h"
#include "unwired/pages/page_design/body_styling/live_preview.h"

#include <QGroupBox>
#include <QLabel>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#if CORVUN_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineView>

namespace {

// Upper limit in milliseconds for a load, a text read or a repeated check; each wait ends as soon
// as its condition holds.
constexpr int kLoadMs = 30000;

// Writes a picture of one solid colour and returns its path. PNG keeps the colour exactly, so
// shows_colour can look for it by equality. The file lasts as long as the temporary directory,
// which must therefore outlive the view that loads it.
QString picture(const QTemporaryDir& dir, const QString& name, const QColor& colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

// Samples every second pixel in both directions, so a patch of two by two pixels is enough to be
// hit. The match is exact: a shade blended at a scaled edge does not count.
bool shows_colour(QWidget* view, const QColor& colour)
{
    const QImage shot = view->grab().toImage();
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            if (shot.pixelColor(x, y) == colour) return true;
        }
    }
    return false;
}

}  // namespace
#endif

// The frame test runs in either build. The other slots exist in one build only, since the preview
// has either a web view or a notice, and the pointer to the other is null.
class LivePreviewTest : public QObject {
    Q_OBJECT

#if CORVUN_HAS_WEBENGINE
    // Runs one update and waits for the view to finish loading it; the page's text then.
    static QString shown_text(LivePreview& preview, const QString& header, const QString& footer,
                              const QString& lab_info, const QString& body_cfg = QStringLiteral("{}"))
    {
        // The spy is attached before the update, so a load that finishes early is still counted.
        QSignalSpy loaded(preview.web->page(), &QWebEnginePage::loadFinished);
        preview.update_preview(header, footer, json_loads(lab_info), json_loads(body_cfg));
        // The signal's argument tells whether the load succeeded. QVERIFY cannot be used in a
        // function that returns a value, so a failure comes back as a marker text that no caller's
        // expected words match.
        if (!loaded.wait(kLoadMs) || !loaded.first().first().toBool()) return QStringLiteral("<not loaded>");
        QString text;
        bool answered = false;
        // The page hands over its text later, through the callback. A separate flag marks the
        // answer, because an empty text is also a valid one.
        preview.web->page()->toPlainText([&](const QString& plain) {
            text = plain;
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }, kLoadMs)) return QStringLiteral("<no text>");
        return text;
    }
#endif

private slots:
    void the_frame_takes_the_live_theme()
    {
        style_as_the_program(QStringLiteral("light"));
        LivePreview preview;
        auto* group = preview.findChild<QGroupBox*>();
        QVERIFY(group);
        QCOMPARE(group->title(), QStringLiteral("\U0001F441 Live Preview (A4 Format)"));
        QCOMPARE(group->objectName(), QStringLiteral("LivePreviewBox"));
        // Only the start of the rule, up to the border, is held here: the same piece is looked for
        // under the light theme and must be gone under the dark one.
        const QString light_box =
            QStringLiteral("QGroupBox#LivePreviewBox { font-weight:bold; border:1px solid #E3EAF5;");
        const QString light = qApp->styleSheet();
        QVERIFY(light.contains(light_box));
        QVERIFY(light.contains(QStringLiteral("background:#FFFFFF; }")));
        QVERIFY(light.contains(QStringLiteral("QGroupBox#LivePreviewBox::title { color:#0B5ED7;")));
        style_as_the_program(QStringLiteral("dark"));
        QVERIFY(!qApp->styleSheet().contains(light_box));
        // Theme and style sheet belong to the whole application, so they are put back for the
        // tests that follow.
        ThemeManager::set_theme(QStringLiteral("light"));
        drop_program_style();
    }

#if CORVUN_HAS_WEBENGINE
    void the_view_shows_the_built_page_and_each_update_replaces_it()
    {
        // The class constant must agree with the macro that chose which tests were compiled.
        QVERIFY(LivePreview::HAS_WEBENGINE);
        LivePreview preview;
        preview.resize(900, 800);
        preview.show();
        QVERIFY(!preview.fallback);
        QCOMPARE(preview.web->minimumHeight(), 600);
        QCOMPARE(preview.web->maximumHeight(), 900);

        const QString first =
            shown_text(preview, QStringLiteral("<div>City Lab Header</div>"), QStringLiteral("<div>Page footer</div>"),
                       QStringLiteral(R"({"name": "City Lab"})"));
        // The heading is the given lab name followed by " — Sample Report". On failure the page's
        // text is printed, which also reveals a marker such as "<not loaded>".
        QVERIFY2(first.contains(QStringLiteral("City Lab — Sample Report")), qPrintable(first));
        QVERIFY(first.contains(QStringLiteral("City Lab Header")));
        QVERIFY(first.contains(QStringLiteral("Hemoglobin")));
        QVERIFY(first.contains(QStringLiteral("13.0–17.0")));
        QVERIFY(first.contains(QStringLiteral("Page footer")));
        QVERIFY(preview.grab().save(shot_path(QStringLiteral("live_preview_web_view"))));

        const QString second = shown_text(preview, QStringLiteral("<div>Second header</div>"), QString(),
                                          QStringLiteral(R"({"name": "Ring & <Road> Lab"})"));
        // The name must be escaped on its way into the page: left raw, <Road> would be read as a
        // tag and disappear from the plain text.
        QVERIFY2(second.contains(QStringLiteral("Ring & <Road> Lab — Sample Report")), qPrintable(second));
        QVERIFY(second.contains(QStringLiteral("Second header")));
        // The first page's name and footer must be gone; the empty footer passed here must not
        // leave the old one standing.
        QVERIFY(!second.contains(QStringLiteral("City Lab")));
        QVERIFY(!second.contains(QStringLiteral("Page footer")));
    }

    void a_body_that_cannot_be_built_keeps_the_page_shown()
    {
        LivePreview preview;
        preview.show();
        // The first page has to be fully loaded before the failing update, or there would be
        // nothing to keep.
        QVERIFY(shown_text(preview, {}, {}, QStringLiteral(R"({"name": "Kept Lab"})"))
                    .contains(QStringLiteral("Kept Lab")));
        QSignalSpy updated(&preview, &LivePreview::updated);
        // A number where the table's settings belong makes update_preview throw to its caller. The
        // view keeps its page and updated is not emitted.
        QVERIFY_THROWS_EXCEPTION(
            std::invalid_argument,
            preview.update_preview({}, {}, Json::object(), json_loads(QStringLiteral(R"({"table": 5})"))));
        QCOMPARE(updated.count(), 0);
        QString text;
        // Asked for after the failed update, so the answer is what the view holds then; the next
        // line keeps processing events until it arrives.
        preview.web->page()->toPlainText([&](const QString& plain) { text = plain; });
        QTRY_VERIFY_WITH_TIMEOUT(text.contains(QStringLiteral("Kept Lab")), kLoadMs);
    }

    // The page loads the pictures it names and nothing else: no other file, however it is
    // reached, no address on the network, and no script runs.
    void only_the_named_pictures_are_loaded()
    {
        QTemporaryDir dir;
        // The two colours tell the files apart in a grab of the view: red must appear, blue must
        // not.
        const QString named = picture(dir, QStringLiteral("named.png"), QColor(255, 0, 0));
        const QString unnamed = picture(dir, QStringLiteral("unnamed.png"), QColor(0, 0, 255));
        QTcpServer server;
        // With no port given the system picks a free one, read back below. Any connection to this
        // server means the page reached out to the network.
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString remote = QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort());

        // Collects one allowed picture and several forbidden loads in one header. The allowed path
        // is URL-encoded and then HTML-escaped, since it stands inside an attribute. For the
        // relative case mid(1) drops the leading slash, so /tmp/x/unnamed.png is written
        // tmp/x/unnamed.png.
        const QString header =
            QStringLiteral("<img src=\"%1\" style=\"width:300px;height:200px\">")
                .arg(QUrl::fromLocalFile(named).toString(QUrl::FullyEncoded).toHtmlEscaped())
            // The unnamed picture reached by a path relative to the page's origin, and from a style sheet.
            + QStringLiteral("<img src=\"%1\" style=\"width:300px;height:200px\">").arg(unnamed.mid(1))
            + QStringLiteral("<style>@import url(\"file://%1\");</style>").arg(dir.filePath(QStringLiteral("x.css")))
            + QStringLiteral(
                  "<img src=\"%1/picture.png\"><link rel=\"stylesheet\" href=\"%1/style.css\">"
                  "<iframe src=\"%1/frame\"></iframe>")
                  .arg(remote)
            + QStringLiteral("<script>document.write('SCRIPT RAN');</script>");
        LivePreview preview;
        preview.resize(900, 800);
        preview.show();
        const QString text = shown_text(preview, header, QString(), QStringLiteral("{}"));
        QVERIFY(text.contains(QStringLiteral("Lab Name — Sample Report")));
        QVERIFY(!text.contains(QStringLiteral("SCRIPT RAN")));
        // Painting can lag behind the end of the load, hence the retry. Waiting for red first
        // gives the later check for blue a page that has already drawn its pictures.
        QTRY_VERIFY_WITH_TIMEOUT(shows_colour(preview.web, QColor(255, 0, 0)), kLoadMs);
        QVERIFY(preview.grab().save(shot_path(QStringLiteral("live_preview_named_picture"))));
        QVERIFY(!shows_colour(preview.web, QColor(0, 0, 255)));
        // Leaves time for a late request to arrive: half a second with events running, then up to
        // 200 ms more waiting on the server itself.
        QTest::qWait(500);
        QVERIFY(!server.hasPendingConnections());
        QVERIFY(!server.waitForNewConnection(200));
    }
#else
    void without_a_web_engine_a_notice_takes_the_views_place()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        QVERIFY(!LivePreview::HAS_WEBENGINE);
        LivePreview preview;
        preview.show();
        QVERIFY(!preview.web);
        QCOMPARE(preview.fallback->text(), QStringLiteral("Please install Qt WebEngine for live preview"));
        QCOMPARE(preview.fallback->alignment(), Qt::AlignCenter);
        QCOMPARE(preview.fallback->minimumHeight(), 300);
        QVERIFY(preview.fallback->isVisible());
        style_as_the_program(QStringLiteral("light"));
        QVERIFY(qApp->styleSheet().contains(
            QStringLiteral("QLabel#LivePreviewNotice { color:#6B7C93; font-size:14px; background:#F4F8FF; "
                           "border:1px dashed #E3EAF5; border-radius:8px; }")));
        // The same colour as in the rule above, read from the label itself, which shows that the
        // rule really reaches it; text_colour_of gives it in lower case.
        QCOMPARE(text_colour_of(preview.fallback), QStringLiteral("#6b7c93"));
        drop_program_style();
        // The two widgets are the group box and the notice, so no empty view is left beside them.
        QCOMPARE(preview.findChildren<QWidget*>().size(), 2);
    }

    // Built in the dark theme, the notice takes the light theme's colours when it is switched to.
    void a_theme_switch_recolours_the_notice()
    {
        style_as_the_program(QStringLiteral("dark"));
        LivePreview preview;
        QCOMPARE(text_colour_of(preview.fallback), QStringLiteral("#94a3b8"));
        // The preview is not rebuilt: the new application style sheet alone has to recolour the
        // existing label.
        style_as_the_program(QStringLiteral("light"));
        QCOMPARE(text_colour_of(preview.fallback), QStringLiteral("#6b7c93"));
        drop_program_style();
    }

    void updates_leave_the_notice_as_it_is()
    {
        LivePreview preview;
        preview.show();
        // Kept before the updates, so the comparison at the end holds whatever the wording is.
        const QString notice = preview.fallback->text();
        preview.update_preview(QStringLiteral("<h1>Header</h1>"), QStringLiteral("<p>Footer</p>"),
                               json_loads(QStringLiteral("{\"name\": \"City Lab\"}")),
                               json_loads(QStringLiteral("{\"table\": {\"th_bg\": \"#000\"}}")));
        preview.update_preview({}, {}, Json::object());
        // Even a body that no page could be built from is no error here: nothing is built.
        preview.update_preview({}, {}, Json::array(), json_loads(QStringLiteral("{\"table\": 5}")));
        QCOMPARE(preview.fallback->text(), notice);
        QVERIFY(preview.fallback->isVisible());
        QCOMPARE(preview.findChildren<QWidget*>().size(), 2);
    }
#endif
};

QTEST_MAIN(LivePreviewTest)
#include "test_live_preview.moc"
