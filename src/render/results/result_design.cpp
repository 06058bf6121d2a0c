/*
 * Turns a test's design configuration map into a ResultDesign, taking a default where a key is
 * missing.
 */
#include "render/results/result_design.h"

namespace {

// A missing key gives nullopt and a key holding an empty list gives an empty list, so the two can
// be told apart.
std::optional<QStringList> listed(const QVariantMap& config, const QString& key)
{
    const auto found = config.constFind(key);
    if (found == config.constEnd()) return std::nullopt;
    return found->toStringList();
}

}  // namespace

ResultDesign ResultDesign::from_config(const QVariantMap& config)
{
    ResultDesign design;
    design.show_expected = config.value(QStringLiteral("show_expected"), true).toBool();
    design.show_method = config.value(QStringLiteral("show_method"), true).toBool();
    design.result_options = config.value(QStringLiteral("result_options")).toStringList();
    design.antigens = listed(config, QStringLiteral("antigens"));
    design.dilutions = listed(config, QStringLiteral("dilutions"));
    design.significant_titre = config.value(QStringLiteral("significant_titre")).toString();
    return design;
}
