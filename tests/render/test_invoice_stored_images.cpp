// The invoice's pictures named as a design stores them: relative to the data folder, where the
// designer copies what the user picks, or absolute; and where two section rectangles overlap the
// one drawn first is found under a point.
#include "core/uploads.h"
#include "invoice_probe.h"
#include "support/temp_app_data.h"

#include <QDir>
#include <QtTest>

class InvoiceStoredImagesTest : public QObject {
    Q_OBJECT

private slots:
    void pictures_are_found_by_their_stored_path_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariantMap>("design");
        QTest::addColumn<QString>("section");
        QTest::addColumn<bool>("relative");
        const QVariantMap image_header{{"header_mode", "image"}};
        QTest::newRow("header image, relative") << "header_img_path" << image_header << "header_img" << true;
        QTest::newRow("header image, absolute") << "header_img_path" << image_header << "header_img" << false;
        QTest::newRow("logo, relative") << "logo_path" << QVariantMap() << "company" << true;
        QTest::newRow("footer, relative") << "footer_img_path" << QVariantMap() << "footer_img" << true;
        QTest::newRow("signature, relative") << "sig_path" << QVariantMap{{"sig_opacity", 100}} << "signature" << true;
        QTest::newRow("signature, absolute") << "sig_path" << QVariantMap{{"sig_opacity", 100}} << "signature" << false;
    }

    void pictures_are_found_by_their_stored_path()
    {
        QFETCH(QString, key);
        QFETCH(QVariantMap, design);
        QFETCH(QString, section);
        QFETCH(bool, relative);
        TempAppData app_data;
        const QString folder = uploads_dir("invoices");
        QVERIFY(QDir().mkpath(folder));
        const QString file = solid_png(QDir(folder), "picked", Qt::red);
        design.insert(key, relative ? QStringLiteral("uploads/invoices/picked.png") : file);

        const PaintedInvoice painted = paint_invoice(design);
        QVERIFY2(painted.rects.contains(section), qPrintable(painted.rects.keys().join(',')));
        const QRect red = color_bounds(painted.image, Qt::red, painted.rects.value(section));
        QVERIFY2(red.width() >= 30 && red.height() >= 15,
                 qPrintable(QStringLiteral("%1x%2").arg(red.width()).arg(red.height())));

        // Not in the data folder: nothing is drawn, and nothing fails.
        design.insert(key, QStringLiteral("uploads/invoices/missing.png"));
        QVERIFY(color_bounds(paint_invoice(design).image, Qt::red).isEmpty());
    }

    void the_first_drawn_rectangle_wins()
    {
        InvoiceSectionRects rects;
        rects.insert("totals", QRect(0, 0, 100, 100));
        rects.insert("items_table", QRect(50, 50, 100, 100));
        rects.insert("signature", QRect(300, 300, 10, 10));
        QCOMPARE(rects.section_at({60, 60}), QStringLiteral("totals"));
        QCOMPARE(rects.section_at({120, 120}), QStringLiteral("items_table"));
        QCOMPARE(rects.section_at({309, 309}), QStringLiteral("signature"));  // edges count
        QCOMPARE(rects.section_at({310, 300}), QString());
        // Drawn again, a section keeps its place and takes its new rectangle.
        rects.insert("totals", QRect(40, 40, 20, 20));
        QCOMPARE(rects.keys(), QStringList({"totals", "items_table", "signature"}));
        QCOMPARE(rects.section_at({55, 55}), QStringLiteral("totals"));
        QCOMPARE(rects.section_at({10, 10}), QString());
    }
};

QTEST_MAIN(InvoiceStoredImagesTest)
#include "test_invoice_stored_images.moc"
