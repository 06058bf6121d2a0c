/*
 * Keeps a gradient pair per button key for the light and the dark theme and finds the pair for a
 * key. The tables are ordered lists rather than hashes, so a lookup walks the rows from the top
 * while other readers can rely on their order. _get_button_gradient chooses the table and its
 * default by theme name, and lookup does the walking.
 */
#include "ui/ribbon/button_gradients.h"

#include "ui/named_colours.h"

namespace {

// Keys are plain ASCII literals, which fromLatin1 turns into QString unchanged; the two colours
// become the inner pair.
std::pair<QString, GradientPair> row(const char* key, const QString& start, const QString& end)
{
    return {QString::fromLatin1(key), {start, end}};
}

// Compares keys exactly, case included, and returns a copy of the first match; were a key listed
// twice, the later row would never be reached. The caller supplies the fallback because each theme
// has its own.
GradientPair lookup(const GradientTable& table, const QString& key, GradientPair fallback)
{
    for (const auto& [name, pair] : table) {
        if (name == key) return pair;
    }
    return fallback;
}

}  // namespace

// Several keys share a pair, as patients, add_patient and receipts do, so a key cannot be found
// back from its colours. A new key needs a row here and one at the same position in the dark
// table; with one of them left out, that theme would give its default pair.
const GradientTable BUTTON_GRADIENTS{
    row("dashboard", light_colours::brand_blue, light_colours::blue_500),
    row("patients", light_colours::green_600, light_colours::green_400),
    row("doctors", light_colours::amber_600, light_colours::amber_400),
    row("pathologists", light_colours::violet_600, light_colours::violet_400),
    row("samples", light_colours::sky_600, light_colours::sky_400),
    row("reports", light_colours::red_600, light_colours::red_400),
    row("collection_centers", light_colours::teal_600, light_colours::teal_400),
    row("add_patient", light_colours::green_600, light_colours::green_400),
    row("add_sample", light_colours::sky_600, light_colours::sky_400),
    row("diagnostic_tests", light_colours::violet_600, light_colours::violet_400),
    row("test_categories", light_colours::orange_600, light_colours::orange_400),
    row("new_report", light_colours::red_600, light_colours::red_400),
    row("clinics", light_colours::emerald_600, light_colours::emerald_400),
    row("settings", light_colours::slate_600, light_colours::slate_400),
    row("profile", light_colours::blue_600, light_colours::blue_400),
    row("logout", light_colours::rose_600, light_colours::rose_400),
    row("shortcuts", light_colours::indigo_500, light_colours::indigo_400),
    row("receipts", light_colours::green_600, light_colours::green_400),
    row("advance_payments", light_colours::amber_600, light_colours::amber_400),
    row("user_management", light_colours::violet_600, light_colours::violet_400),
    row("sample_collectors", light_colours::rose_600, light_colours::rose_400),
    row("report_templates", light_colours::teal_600, light_colours::teal_400),
    row("invoice_templates", light_colours::violet_600, light_colours::violet_400),
};

// Rows follow the light table key by key, but the colour families are not matched one to one:
// patients and clinics differ in the light theme (green and emerald) and share one emerald pair
// here.
const GradientTable BUTTON_GRADIENTS_DARK{
    row("dashboard", dark_colours::blue_500, dark_colours::blue_400),
    row("patients", dark_colours::emerald_400, dark_colours::emerald_300),
    row("doctors", dark_colours::amber_400, dark_colours::amber_200),
    row("pathologists", dark_colours::violet_400, dark_colours::violet_300),
    row("samples", dark_colours::sky_400, dark_colours::sky_300),
    row("reports", dark_colours::red_400, dark_colours::red_300),
    row("collection_centers", dark_colours::teal_400, dark_colours::teal_300),
    row("add_patient", dark_colours::emerald_400, dark_colours::emerald_300),
    row("add_sample", dark_colours::sky_400, dark_colours::sky_300),
    row("diagnostic_tests", dark_colours::violet_400, dark_colours::violet_300),
    row("test_categories", dark_colours::orange_400, dark_colours::orange_300),
    row("new_report", dark_colours::red_400, dark_colours::red_300),
    row("clinics", dark_colours::emerald_400, dark_colours::emerald_300),
    row("settings", dark_colours::slate_400, dark_colours::slate_300),
    row("profile", dark_colours::blue_400, dark_colours::blue_300),
    row("logout", dark_colours::rose_400, dark_colours::rose_300),
    row("shortcuts", dark_colours::indigo_400, dark_colours::indigo_300),
    row("receipts", dark_colours::emerald_400, dark_colours::emerald_300),
    row("advance_payments", dark_colours::amber_400, dark_colours::amber_200),
    row("user_management", dark_colours::violet_400, dark_colours::violet_300),
    row("sample_collectors", dark_colours::rose_400, dark_colours::rose_300),
    row("report_templates", dark_colours::teal_400, dark_colours::teal_300),
    row("invoice_templates", dark_colours::violet_400, dark_colours::violet_300),
};

GradientPair _get_button_gradient(const QString& icon_name, const QString& theme_name)
{
    // The comparison is case-sensitive, so "Dark" or an empty name leads to the light table.
    if (theme_name == QLatin1String("dark"))
        return lookup(BUTTON_GRADIENTS_DARK, icon_name, {dark_colours::bright_sky, dark_colours::sky_300});
    // The light default equals the light dashboard row, so an unknown key looks like the dashboard
    // button; the dark default is a pair that no dark row uses.
    return lookup(BUTTON_GRADIENTS, icon_name, {light_colours::brand_blue, light_colours::blue_500});
}
