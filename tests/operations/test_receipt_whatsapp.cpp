/*
 * Turns receipts into WhatsApp Web addresses and checks them down to the encoding. The patient's
 * phone is looked up in the database and reduced to digits; if any are left, the address carries
 * them with a message built from the receipt and the settings, otherwise it is just the home page.
 * The receipts are built in memory and never stored, so only patients and settings have to exist.
 * The host in front comes from a setting too, with a default for values that cannot be used.
 */
#include "data/connection.h"
#include "data/repositories/settings.h"
#include "data/repositories/system_settings.h"
#include "operations/receipts/receipt_whatsapp.h"
#include "support/committed.h"
#include "support/repo_database.h"
#include "support/time_zone.h"

#include <QUrlQuery>
#include <QtTest>

namespace {

// The phone is set by a separate UPDATE, with an invalid QVariant stored as NULL.
qint64 add_patient_with_phone(RepoDatabase& db, const QVariant& phone)
{
    const qint64 id = db.add_patient("Test", "Patient");
    db.conn().execute("UPDATE patients SET phone = ? WHERE id = ?", {phone, id});
    db.conn().commit();
    return id;
}

// Takes a QVariant so that a null id can stand for a receipt whose patient has been deleted while
// the name snapshot remains.
Receipt receipt_of(const QVariant& patient_id)
{
    return receipt_from_record({{"patient_id", patient_id},
                                {"patient_name_snapshot", "Mr Test Patient"},
                                {"receipt_number", "RCPT-1005"},
                                {"grand_total", 1700.0},
                                {"payment_status", "Paid"},
                                // 20:15 UTC is the next morning in India.
                                {"created_at", "2026-03-04 20:15:00"}});
}

}  // namespace

// The WhatsApp Web address a receipt opens, as the browser would be handed it.
class ReceiptWhatsAppTest : public QObject {
    Q_OBJECT

private slots:
    void phone_digits_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("digits");
        // Exactly ten digits get 91 put in front. Any other count is left alone, as the eleven
        // digits with a leading 0 show.
        QTest::newRow("ten digits get India's code") << "98765 43210"
                                                     << "919876543210";
        QTest::newRow("country code kept") << "+91 98765 43210"
                                           << "919876543210";
        QTest::newRow("eleven digits unchanged") << "09876543210"
                                                 << "09876543210";
        QTest::newRow("other country") << "+44 20 7946 0958"
                                       << "442079460958";
        QTest::newRow("no digit") << "n/a"
                                  << "";
        // These are Arabic-Indic digits, which QChar::isDigit would accept. Only 0 to 9 may count,
        // or the address would carry characters that no phone number has.
        QTest::newRow("other scripts' digits are no phone digits") << "\u0669\u0668\u0667"
                                                                   << "";
    }
    void phone_digits()
    {
        QFETCH(QString, phone);
        QFETCH(QString, digits);
        QCOMPARE(whatsapp_phone_digits(phone), digits);
    }

    void the_bill_goes_to_the_patients_phone()
    {
        // Needed for the date at the end of the message: 20:15 UTC is 01:45 on 2026-03-05 in this
        // zone.
        TimeZoneForTest zone("IST-5:30");
        RepoDatabase db;
        const qint64 patient = add_patient_with_phone(db, " 98765-43210 ");
        update_system_settings(committed(db.conn()),
                               {{"currency_symbol", "Rs"}, {"billing_company_name", "Sun & Co Lab"}});
        const ReceiptWhatsApp target = receipt_whatsapp(db.conn(), receipt_of(patient));
        QVERIFY(target.to_patient);
        // Compared in encoded form because the ampersand in "Sun & Co Lab" matters: it has to be
        // %26, or the text would end there and the rest be read as another query item. The line
        // breaks travel as %0A.
        QCOMPARE(QString::fromUtf8(target.url.toEncoded()),
                 QStringLiteral("https://web.whatsapp.com/send?phone=919876543210&text=Dear%20Mr%20Test%20Patient%2C"
                                "%0A%0AYour%20receipt%20is%20ready.%0AReceipt%20No%3A%20RCPT-1005%0AAmount%3A%20"
                                "Rs1700.00%0AStatus%3A%20Paid%0ADate%3A%202026-03-05%0A%0AThank%20you%20for%20"
                                "choosing%20Sun%20%26%20Co%20Lab%21%0A"));
        QVERIFY(QUrlQuery(target.url).queryItemValue("text", QUrl::FullyDecoded).contains("Amount: Rs1700.00"));
    }

    // The defaults differ from those of the HTML receipt: "Rs" and "Laboratory" here, the rupee
    // sign and "Laboratory Name" there. The zone is not set because the date is not looked at.
    void settings_without_currency_or_name_take_the_defaults()
    {
        RepoDatabase db;
        const qint64 patient = add_patient_with_phone(db, "9876543210");
        const QString text =
            QUrlQuery(receipt_whatsapp(db.conn(), receipt_of(patient)).url).queryItemValue("text", QUrl::FullyDecoded);
        QVERIFY2(text.contains("Amount: Rs1700.00"), qPrintable(text));
        QVERIFY2(text.endsWith("Thank you for choosing Laboratory!\n"), qPrintable(text));
    }

    void without_a_phone_whatsapp_opens_at_home_data()
    {
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<bool>("patient_deleted");
        QTest::newRow("no phone") << QVariant() << false;
        QTest::newRow("no digit") << QVariant("none") << false;
        // The patient row and its usable phone do exist, but the receipt no longer carries the id.
        // The phone must not be found by way of the name.
        QTest::newRow("patient deleted") << QVariant("9876543210") << true;
    }
    void without_a_phone_whatsapp_opens_at_home()
    {
        QFETCH(QVariant, phone);
        QFETCH(bool, patient_deleted);
        RepoDatabase db;
        const qint64 patient = add_patient_with_phone(db, phone);
        const ReceiptWhatsApp target = receipt_whatsapp(db.conn(), receipt_of(patient_deleted ? QVariant() : patient));
        QVERIFY(!target.to_patient);
        // The whole address is compared, so neither a send path nor the message may be left in it.
        QCOMPARE(target.url.toString(), QStringLiteral("https://web.whatsapp.com/"));
    }

    void the_host_is_a_setting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("host");
        // Port and path are kept and the closing slash goes, so that adding "/send" does not
        // double it. Plain http is accepted.
        QTest::newRow("loopback") << "http://127.0.0.1:8080/wa/"
                                  << "http://127.0.0.1:8080/wa";
        QTest::newRow("script") << "javascript:alert(1)"
                                << "https://web.whatsapp.com";
        QTest::newRow("file") << "file:///etc/passwd"
                              << "https://web.whatsapp.com";
        // "/send?phone=" is added at the end, so behind an existing query it would become part of
        // that query's value.
        QTest::newRow("with a query") << "https://wa.example/?next=evil"
                                      << "https://web.whatsapp.com";
        QTest::newRow("blank") << "  "
                               << "https://web.whatsapp.com";
    }
    void the_host_is_a_setting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, host);
        RepoDatabase db;
        set_setting(committed(db.conn()), WHATSAPP_HOST_SETTING, stored);
        QCOMPARE(whatsapp_web_host(db.conn()), host);
        const qint64 patient = add_patient_with_phone(db, "9876543210");
        // The same host must also be used in the finished address, not only be reported by
        // whatsapp_web_host.
        QVERIFY(receipt_whatsapp(db.conn(), receipt_of(patient)).url.toString().startsWith(host + "/send?phone="));
    }
};

// Only strings, addresses and the database are involved, so a core application without a GUI is
// enough.
QTEST_GUILESS_MAIN(ReceiptWhatsAppTest)
#include "test_receipt_whatsapp.moc"
