// The logo panel of a text design: its map, the thumbnail of a picked file copied into the
// uploads, and the signals each step gives.
#include "core/uploads.h"
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "ui/widgets/buttons.h"
#include "unwired/pages/page_design/header_footer/logo_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

namespace {

// The exact text `json_dumps` gives for an untouched panel, so key order and spacing count. Rows
// build their expected text by replacing a piece of this one, which works because `false`, `null`
// and `"Left"` each occur once; a second `false` setting here would make the shadow row change
// both.
const QString kDefaults = QStringLiteral(
    "{\"logo_path\": null, \"width\": 80, \"height\": 60, \"position\": \"Left\", \"border_radius\": 0,"
    " \"shadow\": false}");

QString picture_file(const TempAppData& data, int width, int height)
{
    const QString path = QDir(data.root()).filePath(QStringLiteral("logo_%1x%2.png").arg(width).arg(height));
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(path);
    return path;
}

}  // namespace

// Most checks go through the map: a value is put in with `set_config` or a control, and
// `get_config` must show what the control really holds. `changed` is counted separately, because a
// fill that alters nothing has to stay silent.
class LogoControlsTest : public QObject {
    Q_OBJECT

private slots:
    void loaded_values_reach_their_controls_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty map") << "{}" << kDefaults;
        // The spin boxes bound what they are given: 500 comes back as 400, and in the next row 5
        // comes back as 20.
        QTest::newRow("width above") << "{\"width\": 500}"
                                     << QString(kDefaults).replace("\"width\": 80", "\"width\": 400");
        QTest::newRow("width below") << "{\"width\": 5}"
                                     << QString(kDefaults).replace("\"width\": 80", "\"width\": 20");
        QTest::newRow("radius above") << "{\"border_radius\": 80}"
                                      << QString(kDefaults).replace("\"border_radius\": 0", "\"border_radius\": 50");
        // A position that is not in the list leaves the default "Left" rather than an empty
        // choice.
        QTest::newRow("unknown position") << "{\"position\": \"Top\"}" << kDefaults;
        QTest::newRow("position in the list")
            << "{\"position\": \"Right\"}" << QString(kDefaults).replace("\"Left\"", "\"Right\"");
        QTest::newRow("shadow") << "{\"shadow\": true}" << QString(kDefaults).replace("false", "true");
        // Only a real JSON boolean switches the shadow on; the number 1 reads back as false.
        QTest::newRow("shadow as a number") << "{\"shadow\": 1}" << kDefaults;
        QTest::newRow("empty path kept") << "{\"logo_path\": \"\"}" << QString(kDefaults).replace("null", "\"\"");
        // The path survives although no file is there, so loading a design does not lose the
        // setting; only the preview falls back to its caption.
        QTest::newRow("missing file kept")
            << "{\"logo_path\": \"/gone.png\"}" << QString(kDefaults).replace("null", "\"/gone.png\"");
    }

    void loaded_values_reach_their_controls()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        LogoControls logo;
        // Checked before any fill, so the defaults must come from the constructor and not from
        // `set_config`.
        QCOMPARE(json_dumps(logo.get_config()), kDefaults);
        logo.set_config(json_loads(given));
        QCOMPARE(json_dumps(logo.get_config()), expected);
        QCOMPARE(logo.preview_label->text(), QStringLiteral("No logo"));
    }

    void only_real_changes_are_announced()
    {
        LogoControls logo;
        QSignalSpy changed(&logo, &LogoControls::changed);
        // An empty map on a new panel writes the defaults over themselves, so nothing is
        // announced.
        logo.set_config(Json::object());
        QCOMPARE(changed.count(), 0);
        // Each of the five values differs from its default (80 to 81, 60 to 61 and so on), which
        // gives one signal per control and five in all.
        logo.set_config(
            {{"width", 81}, {"height", 61}, {"position", "Center"}, {"border_radius", 4}, {"shadow", true}});
        QCOMPARE(changed.count(), 5);
        changed.clear();
        logo.set_config(logo.get_config());
        QCOMPARE(changed.count(), 0);
        logo.reset();
        QCOMPARE(changed.count(), 5);
        changed.clear();
        logo.logo_w->setFocus();
        // The reset has put the width back to 80, so one step up gives 81 and one signal.
        QTest::keyClick(logo.logo_w, Qt::Key_Up);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(logo.get_config()["width"], Json(81));
    }

    void a_picked_logo_is_copied_and_thumbnailed_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // Both sources are twice as wide as high, so one expected size serves both rows: 200x100
        // shrinks by 0.23 and 20x10 grows by 2.3, each to 46x23.
        QTest::newRow("larger, reduced") << 200 << 100;
        QTest::newRow("smaller, enlarged") << 20 << 10;
    }

    void a_picked_logo_is_copied_and_thumbnailed()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        TempAppData data;
        ScriptedFileDialogs files;
        const QString source = picture_file(data, width, height);
        // One answer for each click on the upload button, in order: a pick, an empty path for a
        // cancel, and the first file once more.
        files.file_answers << source << QString() << source;
        LogoControls logo;
        logo.show();
        QSignalSpy changed(&logo, &LogoControls::changed);
        QTest::mouseClick(logo.upload_btn, Qt::LeftButton);
        QCOMPARE(files.questions.value(0), (QStringList{"Select Logo", "Images (*.png *.jpg *.jpeg *.svg *.bmp)"}));
        QCOMPARE(changed.count(), 1);
        const QString stored = *logo.logo_path;
        QVERIFY(stored.startsWith(QStringLiteral("uploads/header_footer/logo_")));
        // The copy in the uploads keeps the full size of the source; only the preview is scaled.
        QCOMPARE(QImage(resolve_stored_path(stored)).size(), QSize(width, height));
        QCOMPARE(logo.preview_label->pixmap().size(), QSize(46, 23));
        QCOMPARE(logo.get_config()["width"], Json(80));

        QTest::mouseClick(logo.upload_btn, Qt::LeftButton);  // cancelled
        QCOMPARE(changed.count(), 1);
        QCOMPARE(*logo.logo_path, stored);
        QTest::mouseClick(logo.upload_btn, Qt::LeftButton);  // the same file again
        QCOMPARE(changed.count(), 2);

        changed.clear();
        logo.reset();
        // The five controls were still at their defaults, so dropping the logo path is all this
        // reset does, and that alone gives no signal.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(json_dumps(logo.get_config()), kDefaults);
        QCOMPARE(logo.preview_label->text(), QStringLiteral("No logo"));
    }
};

QTEST_MAIN(LogoControlsTest)
#include "test_logo_controls.moc"
