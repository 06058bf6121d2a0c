// The background of a text design: one page per type, only the chosen type's keys written, and
// the signals a fill or a switch gives.
#include "core/uploads.h"
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "support/temp_app_data.h"
#include "unwired/pages/page_design/header_footer/background_options.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QtTest>

namespace {

// Drives the background editor through its two ways in, the type list and a loaded config, and
// reads the outcome back from get_config, the page stack, the labels and the changed signal.
// Configs are mostly compared as JSON text, so the order of the keys counts as well as their
// values; this helper joins the keys alone, in map order. Each test builds its own widget, but
// inside a test later steps often rely on the values that earlier ones left on the pages.
QString keys_of(const Json& map)
{
    QStringList keys;
    for (auto it = map.begin(); it != map.end(); ++it) keys << QString::fromStdString(it.key());
    return keys.join(QLatin1Char(','));
}

}  // namespace

class BackgroundOptionsTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_or_emptied_widget_is_solid_white()
    {
        BackgroundOptions options;
        QCOMPARE(json_dumps(options.get_config()),
                 QStringLiteral("{\"type\": \"Solid Color\", \"color\": \"#FFFFFF\"}"));
        QCOMPARE(options.stack->currentIndex(), 0);
        QCOMPARE(options.stack->count(), 6);
        // This load gives the empty object something to undo: a config without a type has to bring
        // back the first page and white, not leave the last type standing.
        options.set_config({{"type", "Wavy Background"}});
        options.set_config(Json::object());
        QCOMPARE(json_dumps(options.get_config()),
                 QStringLiteral("{\"type\": \"Solid Color\", \"color\": \"#FFFFFF\"}"));
        QCOMPARE(options.stack->currentIndex(), 0);
    }

    void each_type_writes_its_own_keys_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("written");
        QTest::newRow("solid") << "Solid Color"
                               << "{\"type\": \"Solid Color\", \"color\": \"#FFFFFF\"}";
        QTest::newRow("linear") << "Linear Gradient"
                                << "{\"type\": \"Linear Gradient\", \"color1\": \"#0D9488\", \"color2\": \"#064E3B\","
                                   " \"angle\": 90, \"opacity\": 100}";
        QTest::newRow("radial") << "Radial Gradient"
                                << "{\"type\": \"Radial Gradient\", \"color1\": \"#14B8A6\", \"color2\": \"#0F172A\","
                                   " \"opacity\": 100}";
        QTest::newRow("wavy") << "Wavy Background"
                              << "{\"type\": \"Wavy Background\", \"wave_color\": \"#0D9488\", \"base_color\":"
                                 " \"#F0FDFA\", \"wave_height\": 20}";
        // A path that was never set is written as null, which differs from the empty string that a
        // config may load and get back.
        QTest::newRow("image") << "Background Image"
                               << "{\"type\": \"Background Image\", \"image_path\": null, \"opacity\": 80}";
        QTest::newRow("pattern") << "Pattern Background"
                                 << "{\"type\": \"Pattern Background\", \"pattern\": \"Dots\", \"fg\": \"#0D9488\","
                                    " \"bg\": \"#F0FDFA\"}";
    }

    void each_type_writes_its_own_keys()
    {
        QFETCH(QString, type);
        QFETCH(QString, written);
        BackgroundOptions chosen;
        // Choosing in the list and loading a config that holds nothing but the type must end in
        // the same place: the page's own defaults under that type's keys.
        chosen.bg_type->setCurrentText(type);
        QCOMPARE(json_dumps(chosen.get_config()), written);
        // The position of a type in BG_TYPES doubles as the index of its page, so the two orders
        // have to change together.
        QCOMPARE(chosen.stack->currentIndex(), BackgroundOptions::BG_TYPES.indexOf(type));
        BackgroundOptions loaded;
        loaded.set_config({{"type", type.toStdString()}});
        QCOMPARE(json_dumps(loaded.get_config()), written);
    }

    void loaded_values_are_brought_into_range_data()
    {
        // The config and the value read back are both JSON text, so one string column serves
        // numbers and strings alike. That is why a number is expected bare and a text with its
        // quotes.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("read_back");
        // A number outside its range stops at the nearer end: opacity 5 becomes 10, wave height 2
        // becomes 5, and the angle 400 becomes 360 instead of wrapping round to 40.
        QTest::newRow("linear opacity below") << "{\"type\": \"Linear Gradient\", \"opacity\": 5}"
                                              << "opacity"
                                              << "10";
        QTest::newRow("angle above") << "{\"type\": \"Linear Gradient\", \"angle\": 400}"
                                     << "angle"
                                     << "360";
        QTest::newRow("wave height below") << "{\"type\": \"Wavy Background\", \"wave_height\": 2}"
                                           << "wave_height"
                                           << "5";
        QTest::newRow("image opacity above") << "{\"type\": \"Background Image\", \"opacity\": 150}"
                                             << "opacity"
                                             << "100";
        QTest::newRow("image path kept empty") << "{\"type\": \"Background Image\", \"image_path\": \"\"}"
                                               << "image_path"
                                               << "\"\"";
        QTest::newRow("unknown pattern") << "{\"type\": \"Pattern Background\", \"pattern\": \"Zebra\"}"
                                         << "pattern"
                                         << "\"Dots\"";
        QTest::newRow("pattern in the list") << "{\"type\": \"Pattern Background\", \"pattern\": \"Cross Hatch\"}"
                                             << "pattern"
                                             << "\"Cross Hatch\"";
        QTest::newRow("colour kept as given") << "{\"type\": \"Radial Gradient\", \"color2\": \"#00000080\"}"
                                              << "color2"
                                              << "\"#00000080\"";
    }

    void loaded_values_are_brought_into_range()
    {
        QFETCH(QString, given);
        QFETCH(QString, key);
        QFETCH(QString, read_back);
        BackgroundOptions options;
        options.set_config(json_loads(given));
        QCOMPARE(json_dumps(options.get_config()[key.toStdString()]), read_back);
    }

    void an_unknown_type_is_solid_and_leaves_the_pages_alone()
    {
        BackgroundOptions options;
        options.set_config({{"type", "Solid Color"}, {"color", "#123456"}});
        options.set_config({{"type", "Linear Gradient"}, {"color1", "#222222"}});
        // Type names are matched with their case, so this one is unknown. The widget falls back to
        // Solid Color but does not take the colour that came along: #123456 from the first load is
        // still there, not #999999.
        options.set_config({{"type", "solid color"}, {"color", "#999999"}});
        QCOMPARE(json_dumps(options.get_config()),
                 QStringLiteral("{\"type\": \"Solid Color\", \"color\": \"#123456\"}"));
        options.bg_type->setCurrentText(QStringLiteral("Linear Gradient"));
        QCOMPARE(options.get_config()["color1"], Json("#222222"));
    }

    void other_pages_keep_their_values_across_switches()
    {
        BackgroundOptions options;
        options.set_config({{"type", "Linear Gradient"}, {"angle", 45}, {"opacity", 55}});
        options.bg_type->setCurrentText(QStringLiteral("Radial Gradient"));
        QCOMPARE(keys_of(options.get_config()), QStringLiteral("type,color1,color2,opacity"));
        // The radial page has an opacity of its own, still at its default 100 although the linear
        // page was just given 55.
        QCOMPARE(options.get_config()["opacity"], Json(100));
        options.bg_type->setCurrentText(QStringLiteral("Linear Gradient"));
        QCOMPARE(options.get_config()["angle"], Json(45));
        QCOMPARE(options.lg_opval->text(), QStringLiteral("55%"));
    }

    void signals_follow_a_fill_and_a_switch()
    {
        BackgroundOptions options;
        QSignalSpy changed(&options, &BackgroundOptions::changed);
        // The type is already Solid Color, so the list sends nothing and the one signal comes from
        // filling in the colour. The spy adds up its counts, so it is cleared before each further
        // step.
        options.set_config({{"type", "Solid Color"}});
        QCOMPARE(changed.count(), 1);  // the colour, though unchanged
        changed.clear();
        options.set_config({{"type", "Radial Gradient"}, {"opacity", 55}});
        QCOMPARE(changed.count(), 4);  // the type, two colours, the opacity
        QCOMPARE(options.rg_opval->text(), QStringLiteral("55%"));
        changed.clear();
        // 80 is what the image page starts with; unlike a colour, an opacity filled in with an
        // equal value sends no signal.
        options.set_config({{"type", "Background Image"}, {"opacity", 80}});
        QCOMPARE(changed.count(), 1);  // the type only
        changed.clear();
        options.set_config({{"type", "Background Image"}});
        QCOMPARE(changed.count(), 0);
        options.reset();
        QCOMPARE(changed.count(), 2);
    }

    void a_picked_image_survives_a_reset()
    {
        TempAppData data;
        ScriptedFileDialogs files;
        const QString source = QDir(data.root()).filePath(QStringLiteral("paper.jpg"));
        QImage(8, 8, QImage::Format_RGB32).save(source);
        // The dialog is answered in this order: first the source file, then an empty name, which
        // stands for a cancelled dialog.
        files.file_answers << source << QString();
        BackgroundOptions options;
        options.bg_type->setCurrentText(QStringLiteral("Background Image"));
        options.show();
        QSignalSpy changed(&options, &BackgroundOptions::changed);
        // The button is looked up on the page in front, so the type has to be chosen before this
        // line.
        auto* upload = options.stack->currentWidget()->findChild<QPushButton*>();
        QTest::mouseClick(upload, Qt::LeftButton);
        QCOMPARE(files.questions.value(0),
                 (QStringList{"Select Background Image", "Images (*.png *.jpg *.jpeg *.bmp)"}));
        QCOMPARE(changed.count(), 1);
        const QString stored = *options.bg_img_path;
        // The stored path is relative, and resolve_stored_path turns it into a place on disk. The
        // stored file has a new name beginning with background_, so the label shows that name and
        // not paper.jpg.
        QVERIFY(stored.startsWith(QStringLiteral("uploads/header_footer/background_")));
        QVERIFY(QFileInfo::exists(resolve_stored_path(stored)));
        QCOMPARE(options.bg_img_label->text(), stored.section(QLatin1Char('/'), -1));
        QTest::mouseClick(upload, Qt::LeftButton);  // cancelled
        QCOMPARE(changed.count(), 1);

        options.reset();
        QCOMPARE(json_dumps(options.get_config()),
                 QStringLiteral("{\"type\": \"Solid Color\", \"color\": \"#FFFFFF\"}"));
        // The solid config has no image_path, so the kept path can be seen only after switching
        // back: reset returns to the first type without clearing the image page.
        options.bg_type->setCurrentText(QStringLiteral("Background Image"));
        QCOMPARE(options.get_config()["image_path"], Json(stored.toStdString()));
    }

    void a_loaded_path_shows_its_file_name_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shown");
        QTest::newRow("forward slashes") << "/srv/pics/paper.png"
                                         << "paper.png";
        QTest::newRow("backslashes") << "C:\\Lab\\pics\\paper.png"
                                     << "paper.png";
        // The name starts after the last slash of either kind. Splitting at forward slashes alone
        // would leave the folder pics in front of the name here.
        QTest::newRow("both") << "C:\\Lab/pics\\paper.png"
                              << "paper.png";
        // An empty path has no file name to show, so the label keeps its first text, while the
        // config still gives the empty string back.
        QTest::newRow("empty keeps the label") << ""
                                               << "No image selected";
    }

    void a_loaded_path_shows_its_file_name()
    {
        QFETCH(QString, path);
        QFETCH(QString, shown);
        BackgroundOptions options;
        options.set_config({{"type", "Background Image"}, {"image_path", path.toStdString()}});
        QCOMPARE(options.bg_img_label->text(), shown);
        QCOMPARE(options.get_config()["image_path"], Json(path.toStdString()));
    }
};

QTEST_MAIN(BackgroundOptionsTest)
#include "test_background_options.moc"
