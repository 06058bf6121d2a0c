#pragma once

#include <QList>
#include <QVariantMap>

// A database row handed to callers: column name -> value; nulls are invalid QVariants.
using Record = QVariantMap;
using Records = QList<Record>;
