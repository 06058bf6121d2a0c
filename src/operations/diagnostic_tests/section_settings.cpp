/*
 * Translates the section editors' settings between their structs and the design's stored JSON. The
 * readers take a config that is no object, a missing key or a wrongly typed list as a default or
 * nullopt and do not throw. The writers put in every key, so a choice written from nullopt reads
 * back as an empty choice, no longer as none.
 */
#include "operations/diagnostic_tests/section_settings.h"

namespace {

// The fallback answers only for an absent key. A key stored as null is present, so {"show_method":
// null} reads as false although its fallback is true.
bool flag(const Json& config, const char* key, bool missing)
{
    if (!config.is_object() || !config.contains(key)) return missing;
    return json_truthy(config[key]);
}

// An empty array gives an empty list, while an absent key or a value that is no array gives
// nullopt. From ["S", 5, "R"] it keeps S and R.
std::optional<QStringList> texts(const Json& config, const char* key)
{
    if (!config.is_object() || !config.contains(key) || !config[key].is_array()) return std::nullopt;
    QStringList found;
    for (const Json& item : config[key]) {
        if (item.is_string()) found << QString::fromStdString(item.get<std::string>());
    }
    return found;
}

Json text_array(const QStringList& list)
{
    // Starting from an array makes an empty list come out as [] and not as null.
    Json array = Json::array();
    for (const QString& text : list) array.push_back(text.toStdString());
    return array;
}

}  // namespace

CultureSettings culture_settings_from(const Json& config)
{
    CultureSettings settings;
    // The type is tested first because get<std::string>() throws on a value that is no string.
    if (config.is_object() && config.contains("sample_type") && config["sample_type"].is_string())
        settings.sample_type = QString::fromStdString(config["sample_type"].get<std::string>());
    settings.show_colony_count = flag(config, "show_colony_count", true);
    settings.antibiotics = texts(config, "antibiotics").value_or(QStringList());
    settings.sensitivity_options = texts(config, "sensitivity_options");
    return settings;
}

GradedSettings graded_settings_from(const Json& config) { return {flag(config, "show_grade_bar", true)}; }

PosNegSettings pos_neg_settings_from(const Json& config)
{
    // The values follow the order of the struct's fields; the two flags are both bool, so swapping
    // them would still compile.
    return {texts(config, "result_options"), flag(config, "show_expected", true), flag(config, "show_method", true)};
}

TitrationSettings titration_settings_from(const Json& config)
{
    return {texts(config, "antigens").value_or(QStringList()), texts(config, "dilutions")};
}

Json settings_json(const CultureSettings& settings)
{
    Json config = Json::object();
    config["sample_type"] = settings.sample_type.value_or(QString()).toStdString();
    config["show_colony_count"] = settings.show_colony_count;
    config["antibiotics"] = text_array(settings.antibiotics);
    config["sensitivity_options"] = text_array(settings.sensitivity_options.value_or(QStringList()));
    return config;
}

Json settings_json(const GradedSettings& settings)
{
    Json config = Json::object();
    config["show_grade_bar"] = settings.show_grade_bar;
    return config;
}

Json settings_json(const PosNegSettings& settings)
{
    Json config = Json::object();
    config["result_options"] = text_array(settings.result_options.value_or(QStringList()));
    config["show_expected"] = settings.show_expected;
    config["show_method"] = settings.show_method;
    return config;
}

Json settings_json(const TitrationSettings& settings)
{
    Json config = Json::object();
    config["antigens"] = text_array(settings.antigens);
    config["dilutions"] = text_array(settings.dilutions.value_or(QStringList()));
    // No design sets a significant titre yet; stored designs carry the key empty.
    config["significant_titre"] = "";
    return config;
}
