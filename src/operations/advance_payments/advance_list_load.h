#pragma once

#include "data/record.h"

#include <QMetaType>
#include <QString>

class Db;

// One load of the advance payments list: every advance, newest first, and the currency its
// amounts are shown in.
struct AdvanceListLoad {
    Records advances;
    QString currency;
};

Q_DECLARE_METATYPE(AdvanceListLoad)

// Runs on the loader's own connection.
AdvanceListLoad load_advance_list(Db& conn);
