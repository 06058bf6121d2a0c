// A section item whose upload-hint icon cannot be read: it is built without the icon, and the
// hint text is still placed under the title and shown and hidden with it.
#include "core/environment.h"
#include "support/section_probe.h"
#include "unwired/pages/page_design/preview_items/interactive_area_item.h"

#include <QDir>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QtTest>

class TestAreaItemWithoutIcon : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The icon folder is fixed at the first icon asked for, so this comes before any item.
        QVERIFY(assets_.isValid());
        const QString icons = assets_.filePath("assets/icons/used_icons");
        QVERIFY(QDir().mkpath(icons));
        QFile broken(QDir(icons).filePath("image.svg"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\xff\xfe not text");
        broken.close();
        qputenv(kAssetsDirVariable, assets_.path().toUtf8());
    }

    void the_hint_is_its_text_alone()
    {
        QGraphicsScene scene;
        auto* item =
            new SectionProbe<InteractiveAreaItem>(50, 300, 400, 150, "NOTES\nDouble-click to upload image", "notes");
        scene.addItem(item);
        QVERIFY(!item->_upload_icon);
        QVERIFY(item->_upload_label);
        const QRectF title = item->_label->sceneBoundingRect();
        const QRectF hint = item->_upload_label->sceneBoundingRect();
        QCOMPARE(hint.center().x(), 250.0);
        QCOMPARE(hint.top(), title.bottom() - 4);

        QTemporaryDir dir;
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath("logo.png")));
        item->apply_settings({{"image_path", dir.filePath("logo.png")}});
        QVERIFY(!item->_upload_label->isVisible());
        item->apply_settings({{"image_path", ""}});
        QVERIFY(item->_upload_label->isVisible());
    }

private:
    QTemporaryDir assets_;
};

QTEST_MAIN(TestAreaItemWithoutIcon)
#include "test_area_item_without_icon.moc"
