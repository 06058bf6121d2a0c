// The laboratory identity form: five fields typed into and read back as a map, filled from
// one, and the notice of every change.
#include "data/json_text.h"
#include "unwired/pages/page_design/header_footer/lab_info_section.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

// Every test that touches a form builds its own, so no text carries over from one to the next.
// Expected maps are mostly written as whole JSON strings, which makes a missing, extra or renamed
// key fail as surely as a wrong value.
class LabInfoSectionTest : public QObject {
    Q_OBJECT

private slots:
    void a_new_form_gives_five_empty_texts()
    {
        LabInfoSection form;
        // Comparing the dumped text also pins the order of the five keys, which looking them up
        // one by one would miss.
        QCOMPARE(
            json_dumps(form.get_data()),
            QStringLiteral("{\"name\": \"\", \"address\": \"\", \"phone\": \"\", \"email\": \"\", \"website\": \"\"}"));
        QCOMPARE(form.findChild<QGroupBox*>()->title(), QStringLiteral("🏥 Lab Information"));
        QCOMPARE(form.contact->placeholderText(), QStringLiteral("+91-XXXXXXXXXX"));
        QCOMPARE(form.lab_address->height(), 70);
    }

    void typed_text_comes_back_trimmed()
    {
        LabInfoSection form;
        form.show();
        QSignalSpy changed(&form, &LabInfoSection::info_changed);
        QTest::keyClicks(form.lab_name, QStringLiteral("  City  Lab "));
        // The number of notices per keystroke is left open; what counts is that typing announces
        // itself at all.
        QVERIFY(changed.count() > 0);
        form.lab_address->setFocus();
        QTest::keyClicks(form.lab_address, QStringLiteral("12 Main Road"));
        // Return breaks the line. The keys add up to "12 Main Road", a break, "Pune" and two more
        // breaks; reading back drops the two at the end and keeps the inner one.
        QTest::keyClick(form.lab_address, Qt::Key_Return);
        QTest::keyClicks(form.lab_address, QStringLiteral("Pune"));
        QTest::keyClick(form.lab_address, Qt::Key_Return);
        QTest::keyClick(form.lab_address, Qt::Key_Return);
        QTest::keyClicks(form.email, QStringLiteral("<b>lab@city.in</b>"));
        const Json data = form.get_data();
        // The empty fallback turns an absent key into empty text, so it shows up as a failed
        // comparison.
        const auto text = [&data](const char* key) { return QString::fromStdString(data.value(key, std::string())); };
        QCOMPARE(text("name"), QStringLiteral("City  Lab"));
        QCOMPARE(text("address"), QStringLiteral("12 Main Road\nPune"));
        // Markup typed into a field is ordinary text: it comes back character for character,
        // neither stripped nor escaped.
        QCOMPARE(text("email"), QStringLiteral("<b>lab@city.in</b>"));
    }

    void pasted_rich_text_reads_as_plain_text()
    {
        LabInfoSection form;
        auto* rich = new QMimeData;
        rich->setHtml(QStringLiteral("<b>Bold</b> <span style=\"color:red\">Road</span>"));
        rich->setText(QStringLiteral("Bold Road"));
        // The clipboard takes ownership of the mime data, which is why nothing here deletes it.
        QApplication::clipboard()->setMimeData(rich);
        form.lab_address->paste();
        QCOMPARE(form.get_data()["address"], Json("Bold Road"));
    }

    void set_data_fills_by_key_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty map")
            << "{}"
            << "{\"name\": \"\", \"address\": \"\", \"phone\": \"\", \"email\": \"\", \"website\": \"\"}";
        QTest::newRow("name and phone") << "{\"name\": \"Lab\", \"phone\": \"99\"}"
                                        << "{\"name\": \"Lab\", \"address\": \"\", \"phone\": \"99\", \"email\": \"\","
                                           " \"website\": \"\"}";
        // The keys are those get_data writes, not the C++ member names; unknown keys are ignored
        // and leave all five fields empty.
        QTest::newRow("member names are no keys")
            << "{\"lab_name\": \"x\", \"contact\": \"y\", \"lab_address\": \"z\"}"
            << "{\"name\": \"\", \"address\": \"\", \"phone\": \"\", \"email\": \"\", \"website\": \"\"}";
        // The doubled backslash puts \n into the JSON, which parses to a real line break. Trimming
        // takes the outer blanks of " a\nb " and leaves the break between the letters.
        QTest::newRow("blanks kept, then trimmed") << "{\"name\": \"  Lab  \", \"address\": \" a\\nb \"}"
                                                   << "{\"name\": \"Lab\", \"address\": \"a\\nb\", \"phone\": \"\","
                                                      " \"email\": \"\", \"website\": \"\"}";
    }

    void set_data_fills_by_key()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        LabInfoSection form;
        // Every field starts as "old", so a key the row lacks must clear its field: {"name":
        // "Lab", "phone": "99"} has to leave the address empty, not "old".
        form.set_data(
            json_loads(QStringLiteral("{\"name\": \"old\", \"address\": \"old\", \"phone\": \"old\","
                                      " \"email\": \"old\", \"website\": \"old\"}")));
        form.set_data(json_loads(given));
        QCOMPARE(json_dumps(form.get_data()), expected);
    }

    void set_data_shows_values_untrimmed_and_announces_them()
    {
        LabInfoSection form;
        QSignalSpy changed(&form, &LabInfoSection::info_changed);
        form.set_data({{"name", "  Lab  "}, {"website", "w"}});
        // Read from the widget itself, because get_data would already have trimmed the blanks.
        QCOMPARE(form.lab_name->text(), QStringLiteral("  Lab  "));
        // Two fields change from empty, so at least two notices are due; more are allowed.
        QVERIFY(changed.count() >= 2);
        QCOMPARE(form.get_data()["name"], Json("Lab"));
    }
};

QTEST_MAIN(LabInfoSectionTest)
#include "test_lab_info_section.moc"
