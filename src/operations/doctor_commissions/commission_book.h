#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

class Db;

// The commissions of every referring doctor, by month, patient and test, as the dashboard's
// commission tree shows them: the doctors and their months summed by the database, a month's
// patients and tests read when it is opened. Sums are unrounded.
struct CommissionTest {
    QString name;
    double price = 0.0;
    double comm = 0.0;  // price x rate / 100
    QString date;       // the report date as stored
};

struct CommissionPatient {
    qint64 id = 0;
    QString name;
    QList<CommissionTest> tests;
    double amount = 0.0;
    double comm = 0.0;
};

struct CommissionMonth {
    QString key;  // "yyyy-MM"
    qsizetype patient_count = 0;  // distinct in the month
    double total_amount = 0.0;
    double total_comm = 0.0;
};

struct CommissionDoctor {
    qint64 id = 0;
    QString name;
    QString contact;      // "N/A" when none is stored
    double comm_pct = 0;  // 0 for none
    QList<CommissionMonth> months;
    qsizetype total_patients = 0;  // distinct over all months
    double total_comm = 0.0;
};

using CommissionBook = QList<CommissionDoctor>;

Q_DECLARE_METATYPE(CommissionBook)

// Every doctor by name, each month newest first. Errors reach the caller.
CommissionBook load_commission_book(Db& conn);

// The patients of the doctor's month ("yyyy-MM") by first name, their tests by report creation,
// commissions at the doctor's rate. Errors reach the caller.
QList<CommissionPatient> load_commission_month(Db& conn, const CommissionDoctor& doctor, const QString& month);

// A rate as the tree and the statement print it: the stored real in its shortest form with its
// fractional digit ("10.0", "12.25"), "0" for none.
QString commission_rate_text(double comm_pct);
