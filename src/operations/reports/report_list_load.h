#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QSet>
#include <QString>

class Db;

// One load of the reports list: the 500 newest reports (of those a search finds, with one) and
// which of them have been shared by link.
struct ReportListLoad {
    Records data;
    QSet<qint64> shared_set;
};

Q_DECLARE_METATYPE(ReportListLoad)

// Runs on the loader's own connection; `search` is list_reports' search. The share links are
// extras: a failure there leaves shared_set empty and the load good.
ReportListLoad load_report_list(Db& conn, const QString& search = {});
