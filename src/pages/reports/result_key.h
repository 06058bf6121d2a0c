#pragma once

#include <QString>
#include <QVariant>

// What identifies a typed result across a rebuild of the result section: the test id, the
// parameter name and its group (trimmed, lower case), joined by "_".
QString result_key(const QVariant& test_id, const QString& parameter_name, const QString& parameter_group);
