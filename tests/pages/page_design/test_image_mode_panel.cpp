// The picture band panel driven as its section drives it: maps in and out, the picture chosen
// through the file dialog and copied into the uploads, and the signals each step gives.
#include "core/uploads.h"
#include "data/json_text.h"
#include "support/scripted_seams.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/widgets/buttons.h"
#include "unwired/pages/page_design/header_footer/image_mode_panel.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include <stdexcept>

namespace {

const QString kDefaults = QStringLiteral(
    "{\"image_path\": null, \"height\": 100, \"alignment\": \"Center\", \"padding\": {\"top\": 10, \"right\": 10,"
    " \"bottom\": 10, \"left\": 10}, \"margin\": {\"top\": 0, \"right\": 0, \"bottom\": 20, \"left\": 0}}");

// A picture file of `width` x `height` in the test's folder.
QString picture_file(const TempAppData& data, const QString& name, int width, int height)
{
    const QString path = QDir(data.root()).filePath(name);
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(path);
    return path;
}

}  // namespace

class ImageModePanelTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_panel_shows_no_picture_and_the_defaults()
    {
        ImageModePanel panel(QStringLiteral("Footer"));
        QCOMPARE(json_dumps(panel.get_config()), kDefaults);
        QCOMPARE(json_dumps(ImageModePanel::defaults()), kDefaults);
        QCOMPARE(panel.upload_btn->text(), QStringLiteral("📤 Upload Footer Image"));
        QCOMPARE(panel.preview_label->text(), QStringLiteral("No image selected"));
        QVERIFY(panel.remove_btn->isHidden());
        QCOMPARE(panel.height_spin->suffix(), QStringLiteral(" px"));
        QCOMPARE(panel.align_combo->count(), 3);
    }

    void stored_values_reach_their_controls_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty map") << "{}" << kDefaults;
        QTest::newRow("height above the range")
            << "{\"height\": 600}" << QString(kDefaults).replace("\"height\": 100", "\"height\": 500");
        QTest::newRow("height below the range")
            << "{\"height\": 10}" << QString(kDefaults).replace("\"height\": 100", "\"height\": 30");
        QTest::newRow("padding above the range, left missing")
            << "{\"padding\": {\"top\": 250}}" << QString(kDefaults).replace("{\"top\": 10", "{\"top\": 200");
        QTest::newRow("negative margin") << "{\"margin\": {\"bottom\": -4, \"left\": 7}}"
                                         << QString(kDefaults).replace("\"bottom\": 20, \"left\": 0}",
                                                                       "\"bottom\": 0, \"left\": 7}");
        QTest::newRow("alignment in another case") << "{\"alignment\": \"right\"}" << kDefaults;
        QTest::newRow("unknown alignment") << "{\"alignment\": \"Top\"}" << kDefaults;
        QTest::newRow("alignment in the list")
            << "{\"alignment\": \"Left\"}" << QString(kDefaults).replace("\"Center\"", "\"Left\"");
        QTest::newRow("padding that is no map") << "{\"padding\": 5}" << kDefaults;
        QTest::newRow("height as text") << "{\"height\": \"big\"}" << kDefaults;
        QTest::newRow("empty path kept") << "{\"image_path\": \"\"}" << QString(kDefaults).replace("null", "\"\"");
        QTest::newRow("missing file kept")
            << "{\"image_path\": \"/gone/logo.png\"}" << QString(kDefaults).replace("null", "\"/gone/logo.png\"");
    }

    void stored_values_reach_their_controls()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        ImageModePanel panel;
        panel.set_config(json_loads(given));
        QCOMPARE(json_dumps(panel.get_config()), expected);
        QCOMPARE(panel.preview_label->text(), QStringLiteral("No image selected"));
        QVERIFY(panel.remove_btn->isHidden());
    }

    void a_missing_key_returns_to_its_default()
    {
        ImageModePanel panel;
        panel.set_config(
            json_loads(QStringLiteral("{\"height\": 250, \"alignment\": \"Right\", \"margin\":"
                                      " {\"top\": 5, \"right\": 6, \"bottom\": 7, \"left\": 8}}")));
        panel.set_config(json_loads(QStringLiteral("{\"height\": 250}")));
        QCOMPARE(json_dumps(panel.get_config()), QString(kDefaults).replace("\"height\": 100", "\"height\": 250"));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, panel.set_config(Json()));
        QCOMPARE(panel.height_spin->value(), 250);
    }

    void signals_follow_real_changes()
    {
        ImageModePanel panel;
        QSignalSpy changed(&panel, &ImageModePanel::settings_changed);
        panel.set_config(json_loads(QStringLiteral("{\"height\": 200, \"alignment\": \"Left\"}")));
        QCOMPARE(changed.count(), 2);
        changed.clear();
        panel.set_config(panel.get_config());
        QCOMPARE(changed.count(), 0);
        panel.reset();
        QCOMPARE(changed.count(), 3);  // the removal, the height, the alignment
        changed.clear();
        panel.reset();
        QCOMPARE(changed.count(), 1);
        changed.clear();
        panel.pad_l->setFocus();
        QTest::keyClick(panel.pad_l, Qt::Key_Up);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(panel.get_config()["padding"]["left"], Json(11));
    }

    void a_picked_picture_is_copied_into_the_uploads_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shown_width");
        QTest::newRow("small, enlarged") << 100 << 50 << 220;
        QTest::newRow("large, reduced") << 2000 << 1000 << 220;
    }

    void a_picked_picture_is_copied_into_the_uploads()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, shown_width);
        TempAppData data;
        ScriptedFileDialogs files;
        const QString source = picture_file(data, QStringLiteral("letterhead.png"), width, height);
        files.file_answers << source;
        ImageModePanel panel(QStringLiteral("Footer"));
        panel.show();
        QSignalSpy changed(&panel, &ImageModePanel::settings_changed);
        QTest::mouseClick(panel.upload_btn, Qt::LeftButton);

        QCOMPARE(files.questions.value(0),
                 (QStringList{"Select Footer Image", "Images (*.png *.jpg *.jpeg *.bmp *.svg)"}));
        QCOMPARE(changed.count(), 1);
        QVERIFY(panel.image_path);
        QVERIFY2(panel.image_path->startsWith(QStringLiteral("uploads/header_footer/footer_")),
                 qPrintable(*panel.image_path));
        const QString copy = resolve_stored_path(*panel.image_path);
        QVERIFY(copy != source);
        QCOMPARE(QImage(copy).size(), QSize(width, height));
        QCOMPARE(panel.get_config()["image_path"], Json(panel.image_path->toStdString()));
        QCOMPARE(panel.preview_label->pixmap().size(), QSize(shown_width, 110));
        QVERIFY(panel.remove_btn->isVisible());

        QTest::mouseClick(panel.remove_btn, Qt::LeftButton);
        QCOMPARE(changed.count(), 2);
        QVERIFY(!panel.image_path);
        QCOMPARE(panel.preview_label->text(), QStringLiteral("No image selected"));
        QVERIFY(panel.remove_btn->isHidden());
    }

    void a_cancelled_or_undecodable_pick_keeps_the_preview()
    {
        TempAppData data;
        ScriptedFileDialogs files;
        const QString good = picture_file(data, QStringLiteral("good.png"), 40, 20);
        const QString broken = QDir(data.root()).filePath(QStringLiteral("broken.png"));
        write_file(broken, "not a picture");
        files.file_answers << good << QString() << broken;
        ImageModePanel panel;
        panel.show();
        QSignalSpy changed(&panel, &ImageModePanel::settings_changed);
        QTest::mouseClick(panel.upload_btn, Qt::LeftButton);
        const QString first = *panel.image_path;

        QTest::mouseClick(panel.upload_btn, Qt::LeftButton);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(*panel.image_path, first);

        // A file that is no picture is refused with a word, and the earlier choice stays.
        const auto warned = answer_box();
        QTest::mouseClick(panel.upload_btn, Qt::LeftButton);
        QVERIFY2(warned->message.endsWith("is not a picture that can be read."), qPrintable(warned->message));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(*panel.image_path, first);
        QCOMPARE(panel.preview_label->pixmap().size(), QSize(220, 110));
        QVERIFY(panel.remove_btn->isVisible());
    }

    void a_copy_that_fails_is_shown_and_changes_nothing()
    {
        TempAppData data;
        ScriptedFileDialogs files;
        files.file_answers << picture_file(data, QStringLiteral("logo.png"), 40, 20);
        write_file(uploads_dir(QStringLiteral("header_footer")), "a file where the folder should be");
        ImageModePanel panel;
        QSignalSpy changed(&panel, &ImageModePanel::settings_changed);
        const auto box = answer_box();
        QTest::mouseClick(panel.upload_btn, Qt::LeftButton);
        QCOMPARE(box->kind, QStringLiteral("error"));
        QVERIFY2(box->message.contains(QStringLiteral("uploads")), qPrintable(box->message));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!panel.image_path);
    }

    void a_stored_picture_is_shown_once_loaded()
    {
        TempAppData data;
        const QString stored = copy_into_uploads(picture_file(data, QStringLiteral("band.png"), 300, 100),
                                                 QStringLiteral("header_footer"), QStringLiteral("header"));
        ImageModePanel panel;
        panel.show();
        QSignalSpy changed(&panel, &ImageModePanel::settings_changed);
        panel.set_config({{"image_path", stored.toStdString()}});
        QCOMPARE(changed.count(), 0);
        QCOMPARE(panel.preview_label->pixmap().size(), QSize(330, 110));
        QVERIFY(panel.remove_btn->isVisible());
        // A map without a path forgets it, while the picture stays in view.
        panel.set_config(Json::object());
        QVERIFY(!panel.image_path);
        QVERIFY(panel.remove_btn->isVisible());
    }
};

QTEST_MAIN(ImageModePanelTest)
#include "test_image_mode_panel.moc"
