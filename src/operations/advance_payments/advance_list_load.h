#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

class Db;

// One advance as the list shows it, its texts made ready off the user-interface thread.
struct AdvanceListRow {
    qint64 id = 0;
    QString patient;
    QString phone;
    QString tests;   // abbreviated
    QString amount;  // in the list's currency
    QString payment_mode;
    QString payment_date;  // the day
};

// One load of the advance payments list: every advance, or the newest few, newest first.
struct AdvanceListLoad {
    QList<AdvanceListRow> rows;
};

Q_DECLARE_METATYPE(AdvanceListLoad)

// Runs on the loader's own connection.
AdvanceListLoad load_advance_list(Db& conn, std::optional<int> newest = std::nullopt);
