#pragma once

#include <QPair>
#include <QString>

class Db;

// Splits one reference text into the catalogue's (low, high): "12 - 16" gives ("12", "16"),
// ">60" a lower bound ("" high), "<10000" an upper bound ("" low), and any text value goes to
// high, of "Expected - choice, choice" only the expected value. A null text counts as empty.
QPair<QString, QString> _split_range(const QString& raw);

// Fills an empty catalogue (no row in diagnostic_tests) from the built-in templates: categories
// as needed, every test and its parameters. Does nothing when any test exists. Never commits;
// database errors reach the caller.
void seed_diagnostic_tests(Db& conn);
