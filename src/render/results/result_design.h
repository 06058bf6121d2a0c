#pragma once

#include <QStringList>
#include <QVariantMap>

#include <optional>

// What a test's design configuration says about how its results are entered and printed.
struct ResultDesign {
    // A positive/negative table's "Expected Normal" and "Method" columns; shown unless turned off.
    bool show_expected = true;
    bool show_method = true;
    // The answer families a positive/negative result picks from ("positive_negative", ...).
    QStringList result_options;
    // A titration grid's rows and columns, where the design names them.
    std::optional<QStringList> antigens;
    std::optional<QStringList> dilutions;
    // The note under a titration grid naming the titre that counts.
    QString significant_titre;

    static ResultDesign from_config(const QVariantMap& config);
};
