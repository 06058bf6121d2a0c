#pragma once

#include "core/errors.h"
#include "data/connection.h"

#include <QList>
#include <QString>
#include <QtTest>

#include <functional>

// Each of `writes` is refused with `refusal`, as a service refuses what its form refuses, and
// leaves no write open on `conn`.
inline void expect_each_refused(Db& conn, const QList<std::function<void()>>& writes, const QString& refusal)
{
    for (const auto& write : writes) {
        try {
            write();
            QFAIL("stored");
        } catch (const DataError& error) {
            QCOMPARE(error.message(), refusal);
        }
        QVERIFY(!conn.in_transaction());
    }
}
