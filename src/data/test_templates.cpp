/*
 * Loads the built-in JSON catalogue from the program's resources and answers look-ups on it. The
 * two table references are bound during static initialisation, which triggers the single load; the
 * functions then read through them and return copies.
 */
#include "data/test_templates.h"

#include "core/errors.h"

#include <QFile>
#include <QSet>

#include <algorithm>

// Outside any namespace, as the resource registration requires. The data file lives in a static
// library, whose resources are not registered on their own.
static void register_catalogue_resource() { Q_INIT_RESOURCE(test_catalogue); }

namespace {

Json load_catalogue()
{
    QFile file(QStringLiteral(":/corvun/data/test_catalogue.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("The built-in test catalogue is missing from the program."));
    // Reads the file as UTF-8; a parse error, like a missing file, is not handled here.
    return json_loads(QString::fromUtf8(file.readAll()));
}

const Json& catalogue()
{
    // The static local runs the lambda once, registering the resource before the file is opened;
    // opening it earlier would find nothing.
    static const Json data = [] {
        register_catalogue_resource();
        return load_catalogue();
    }();
    return data;
}

QString label_of(const Json& test)
{
    return template_text(test, "name") + QLatin1String(" (") + template_text(test, "category_name") + QLatin1Char(')');
}

QList<TemplateEntry> sorted_by_label(QList<TemplateEntry> entries)
{
    // std::sort does not keep the order of equal elements, so entries with the same label may come
    // out in any order.
    std::sort(entries.begin(), entries.end(),
              [](const TemplateEntry& a, const TemplateEntry& b) { return a.second < b.second; });
    return entries;
}

std::optional<Json> find_template(const Json& table, const QString& template_key)
{
    // Looks the key up with find, so an unknown key gives nullopt instead of an exception.
    const auto found = table.find(template_key.toStdString());
    if (found == table.end()) return std::nullopt;
    return *found;
}

}  // namespace

// A missing file or key throws here, before main, where no caller can catch it, and the program
// ends.
const Json& TEST_CATEGORY_TEMPLATES = catalogue().at("categories");
const Json& DIAGNOSTIC_TEST_TEMPLATES = catalogue().at("tests");

QString template_text(const Json& record, const char* field)
{
    const auto found = record.find(field);
    return found != record.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

QList<TemplateEntry> get_category_template_names()
{
    QList<TemplateEntry> entries;
    for (const auto& [key, category] : TEST_CATEGORY_TEMPLATES.items()) {
        entries.append({QString::fromStdString(key), template_text(category, "name")});
    }
    return entries;
}

std::optional<Json> get_category_template(const QString& template_key)
{
    return find_template(TEST_CATEGORY_TEMPLATES, template_key);
}

QList<TemplateEntry> get_test_template_names()
{
    QList<TemplateEntry> entries;
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items())
        entries.append({QString::fromStdString(key), label_of(test)});
    return sorted_by_label(entries);
}

QList<TemplateEntry> get_test_template_names_by_category(const QString& category_name)
{
    // Both sides are upper-cased, so "blood" finds "Blood"; the whole name must match, not a part.
    const QString wanted = category_name.toUpper();
    QList<TemplateEntry> entries;
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        if (template_text(test, "category_name").toUpper() == wanted)
            entries.append({QString::fromStdString(key), label_of(test)});
    }
    return sorted_by_label(entries);
}

std::optional<Json> get_test_template(const QString& template_key)
{
    std::optional<Json> test = find_template(DIAGNOSTIC_TEST_TEMPLATES, template_key);
    // `test` is already a copy, so filling in the defaults leaves the shared catalogue unchanged.
    if (test && !test->contains("report_type")) {
        (*test)["report_type"] = "reference_range";
        (*test)["report_config"] = Json::object();
    }
    return test;
}

// QMap keeps its keys sorted and unique, which gives the ascending, distinct names.
QStringList get_all_categories() { return get_test_count_by_category().keys(); }

int get_test_count() { return static_cast<int>(DIAGNOSTIC_TEST_TEMPLATES.size()); }

QMap<QString, int> get_test_count_by_category()
{
    QMap<QString, int> counts;
    // A new name starts at 0 before the increment; tests without a category are counted under the
    // empty name.
    for (const auto& [key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) ++counts[template_text(test, "category_name")];
    return counts;
}
