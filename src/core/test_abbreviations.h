#pragma once

#include <QString>

// Short form of one diagnostic test name for narrow cells and printed lines
// ("Complete Blood Count (CBC)" -> "CBC", "Lipid Profile" -> "Lipid").
QString abbreviate_test_name(const QString& name);

// Every comma-separated name of the list shortened, joined with `separator`; a comma inside
// brackets is part of its name, and an empty part stays an empty entry.
QString abbreviate_test_list(const QString& test_names_str, const QString& separator = QStringLiteral(", "));
