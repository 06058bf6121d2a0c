/*
 * Renders input fields in the light theme and checks that their text is not cut. Low fields are
 * compared with a tall one by counting dark pixels, date fields by measuring the text against the
 * inner line edit. Both depend on the global styles applied in initTestCase().
 */
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/inputs.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

namespace {

// Dark pixels inside the field, clear of its border and rounded corners.
int ink_inside(QWidget& field)
{
    const QImage image = field.grab().toImage();
    int ink = 0;
    // Three pixels are left out on each side. Dark means a grey value below 128, so the count
    // stands for text as long as the background is light.
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = 3; x < image.width() - 3; ++x)
            if (qGray(image.pixel(x, y)) < 128) ++ink;
    return ink;
}

}  // namespace

class TextRoomInInputsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }

    // Forms set lower heights than the field's own 38 px; the text must print whole in each.
    void a_low_field_shows_its_text_whole_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("result row") << 34;
        QTest::newRow("antibiotic row") << 32;
        QTest::newRow("antigen row") << 30;
        QTest::newRow("group name") << 28;
    }

    void a_low_field_shows_its_text_whole()
    {
        QFETCH(int, height);
        const QString text = QStringLiteral("Typing gjpqy");
        ModernInput tall;
        tall.setText(text);
        tall.setFixedSize(220, 60);
        ModernInput low;
        low.setText(text);
        low.setFixedSize(220, height);
        const int whole = ink_inside(tall);
        // Without this, two fields that drew nothing would pass as equal.
        QVERIFY(whole > 0);
        // Both fields have the same text and the same width of 220, so a letter cut at the top or
        // bottom shows as a lower count.
        QCOMPARE(ink_inside(low), whole);
    }

    void a_date_field_has_room_for_its_date_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDate>("date");
        QTest::newRow("default format") << QString() << QDate(2026, 12, 27);
        QTest::newRow("default format, widest month") << QString() << QDate(2026, 9, 30);
        QTest::newRow("date filter") << QStringLiteral("dd MMM yyyy") << QDate(2026, 12, 27);
        QTest::newRow("numeric") << QStringLiteral("dd/MM/yyyy") << QDate(2026, 12, 28);
    }

    void a_date_field_has_room_for_its_date()
    {
        QFETCH(QString, format);
        QFETCH(QDate, date);
        QDateEdit edit(date);
        edit.setCalendarPopup(true);
        if (!format.isEmpty()) edit.setDisplayFormat(format);
        // The format decides the size hint, so it is set before the field is resized to it.
        edit.resize(edit.sizeHint());
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        const auto* field = edit.findChild<QLineEdit*>();
        QVERIFY(field);
        // The text has to be narrower than the line edit's contents; equal widths fail.
        QVERIFY2(field->fontMetrics().horizontalAdvance(edit.text()) < field->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 in %2 px").arg(edit.text()).arg(field->contentsRect().width())));
    }
};

QTEST_MAIN(TextRoomInInputsTest)
#include "test_text_room_in_inputs.moc"
