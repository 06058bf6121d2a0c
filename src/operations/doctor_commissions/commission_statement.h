#pragma once

#include <QList>
#include <QString>

#include <optional>

class Db;

// What a referring doctor's settlement statement lists: the doctor's commission lines (the ones
// the commission tree counts) grouped by month, newest month first, each month's lines in the
// order their reports were created.
struct StatementLine {
    QString patient_name;
    QString test_name;
    QString date;
    double price = 0.0;
    double comm = 0.0;
};

struct StatementMonth {
    QString key;
    QList<StatementLine> lines;
    double price_sum = 0.0;
    double comm_sum = 0.0;
};

struct CommissionStatement {
    QString doctor_name;
    double rate = 0.0;
    QList<StatementMonth> months;
    double total_price = 0.0;
    double total_comm = 0.0;
};

// The statement of the doctor's whole history, or of one month ("yyyy-MM") when `month` is not
// empty; nothing when there is no line to list. Errors reach the caller.
std::optional<CommissionStatement> read_commission_statement(Db& conn, qint64 doctor_id, const QString& month = {});
