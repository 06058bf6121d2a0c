#pragma once

#include "data/json_text.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The catalogue that ships with the program, read once from its data file and never changed:
// keyed tables in their defined order. Category records hold "name" and "description"; test
// records hold "category_name", "name", "price", "report_type", an optional "report_config" and
// "parameters" (each with "parameter_name", "reference_low", "unit", optional
// "parameter_group"). Not for use from other static initialisers.
extern const Json& TEST_CATEGORY_TEMPLATES;
extern const Json& DIAGNOSTIC_TEST_TEMPLATES;

// A text field of a template record; empty when it is missing or not a text.
QString template_text(const Json& record, const char* field);

using TemplateEntry = QPair<QString, QString>;  // template key, label or display name

// (key, name) of every category template, in table order.
QList<TemplateEntry> get_category_template_names();
std::optional<Json> get_category_template(const QString& template_key);

// (key, label) of every test template, the label being "<name> (<category_name>)"; ascending by
// label in code-point order.
QList<TemplateEntry> get_test_template_names();
// The same for the templates whose category matches `category_name` ignoring letter case.
QList<TemplateEntry> get_test_template_names_by_category(const QString& category_name);
// The template for an exactly matching key; one without a report type comes back as a copy with
// type "reference_range" and an empty configuration.
std::optional<Json> get_test_template(const QString& template_key);

// The distinct category names of the test templates, ascending.
QStringList get_all_categories();
int get_test_count();
QMap<QString, int> get_test_count_by_category();
