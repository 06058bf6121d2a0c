#include "core/doctor_title.h"

#include <QtTest>

class TestDoctorTitle : public QObject {
    Q_OBJECT

private slots:
    void titles_a_name_once_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        QTest::newRow("plain") << "Farah Khan"
                               << "Dr. Farah Khan";
        QTest::newRow("titled") << "Dr. Farah Khan"
                                << "Dr. Farah Khan";
        QTest::newRow("no stop") << "Dr Farah Khan"
                                 << "Dr Farah Khan";
        QTest::newRow("no space") << "Dr.Rao"
                                  << "Dr.Rao";
        QTest::newRow("lower case") << "dr. rao"
                                    << "dr. rao";
        QTest::newRow("padded") << "  Dr. Rao  "
                                << "Dr. Rao";
        QTest::newRow("name starting dr") << "Drishti Rao"
                                          << "Dr. Drishti Rao";
        QTest::newRow("name starting Dre") << "Drew"
                                           << "Dr. Drew";
        QTest::newRow("title alone") << "Dr"
                                     << "Dr";
        QTest::newRow("empty") << ""
                               << "Dr. ";
    }
    void titles_a_name_once()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        QCOMPARE(titled_doctor_name(stored), shown);
    }
};

QTEST_APPLESS_MAIN(TestDoctorTitle)
#include "test_doctor_title.moc"
