/*
 * Turns the loosely structured reply of a report scan into values the test form can take.
 * read_extracted_setup picks the first test, trims its texts, settles category and report type and
 * passes the parameters through entered_parameters; matching_category_index and
 * extracted_setup_message serve the caller afterwards. Malformed parts are dropped or replaced by
 * defaults rather than raising an error.
 */
#include "pages/diagnostic_tests/extracted_test_setup.h"

#include "data/test_templates.h"

namespace {

// The first entry has two roles: it is the fallback for an unknown report type and the type whose
// ranges are taken whole. Reordering the list would change both.
const QStringList kFormReportTypes = {QStringLiteral("reference_range"), QStringLiteral("pos_neg"),
                                      QStringLiteral("titration"), QStringLiteral("descriptive")};

// Models do not always keep to the format: a number stands for its digits, anything else that is
// not text for nothing.
QString text_of(const QVariantMap& map, const QString& key)
{
    const QVariant value = map.value(key);
    switch (value.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return value.toString().trimmed();
    default: return {};
    }
}

QVariantList parameter_maps(const QVariant& value)
{
    QVariantList maps;
    // Entries that are not maps are skipped and a missing list yields none, so the test still
    // loads without them.
    for (const QVariant& entry : value.toList()) {
        if (entry.typeId() == QMetaType::QVariantMap) maps.append(entry);
    }
    return maps;
}

TestParameterRow entered_parameter(const QVariantMap& entry, bool whole_range)
{
    TestParameterRow parameter = test_parameter_row_from_record(entry);
    const QString range = entry.value(QStringLiteral("reference_range")).toString();
    // A written range replaces both bounds: "13 - 17" goes into reference_low as it stands and
    // reference_high is emptied. A blank range leaves the bounds from the record alone.
    if (whole_range && !range.trimmed().isEmpty()) {
        parameter.reference_low = range;
        parameter.reference_high = QString();
    }
    return parameter;
}

// The category of the first built-in template whose name holds the test's name or is held by
// it. An empty name holds in every template, so it matches none.
QString template_category(const QString& test_name)
{
    const QString name = test_name.toLower();
    if (name.isEmpty()) return {};
    for (const auto& [key, record] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        const QString template_name = template_text(record, "name").toLower();
        // An empty template name is contained in any text and would otherwise match whatever test
        // was scanned.
        if (template_name.isEmpty()) continue;
        if (name.contains(template_name) || template_name.contains(name)) return template_text(record, "category_name");
    }
    return {};
}

}  // namespace

std::optional<ExtractedTestSetup> read_extracted_setup(const QVariantMap& result)
{
    QVariantList tests = result.value(QStringLiteral("tests")).toList();
    if (tests.isEmpty()) {
        // Without a list of tests the reply itself is treated as the one test, provided it has a
        // "parameters" key.
        if (!result.contains(QStringLiteral("parameters"))) return std::nullopt;
        tests = {result};
    }
    if (tests.first().typeId() != QMetaType::QVariantMap) return std::nullopt;
    const QVariantMap test = tests.first().toMap();
    ExtractedTestSetup setup;
    setup.name = text_of(test, QStringLiteral("test_name"));
    const QString matched = template_category(setup.name);
    setup.category = matched.isEmpty() ? text_of(test, QStringLiteral("category")) : matched;
    setup.report_type = text_of(test, QStringLiteral("report_type"));
    // Has to come before the parameters are read, because the type decides how their ranges are
    // entered.
    if (!kFormReportTypes.contains(setup.report_type)) setup.report_type = kFormReportTypes.first();
    setup.parameters = entered_parameters(parameter_maps(test.value(QStringLiteral("parameters"))), setup.report_type);
    // Counts the whole list although just the first test is read, which lets the message mention
    // the others.
    setup.test_count = static_cast<int>(tests.size());
    return setup;
}

QList<TestParameterRow> entered_parameters(const QVariantList& entries, const QString& report_type)
{
    const bool whole_range = report_type == kFormReportTypes.first();
    QList<TestParameterRow> parameters;
    for (const QVariant& entry : entries) parameters << entered_parameter(entry.toMap(), whole_range);
    return parameters;
}

// Looks for an exact match through the whole list before trying partial ones: for "blood" and the
// items "Blood Bank" and "Blood" the result is 1, not 0. An empty category is contained in any
// text and would select some item, so callers test for it beforehand.
int matching_category_index(const QStringList& item_texts, const QString& category)
{
    for (int i = 0; i < item_texts.size(); ++i) {
        if (item_texts[i].compare(category, Qt::CaseInsensitive) == 0) return i;
    }
    for (int i = 0; i < item_texts.size(); ++i) {
        if (item_texts[i].isEmpty()) continue;
        if (item_texts[i].contains(category, Qt::CaseInsensitive)
            || category.contains(item_texts[i], Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

QString extracted_setup_message(const ExtractedTestSetup& setup)
{
    if (setup.test_count > 1) {
        return QStringLiteral(
                   "AI extracted %1 distinct tests!\n\n'%2' has been loaded into this form.\n\n"
                   "Note: To add the other tests, please scan the document again in a new test form.")
            .arg(setup.test_count)
            .arg(setup.name);
    }
    return QStringLiteral("Test details, category, report design type, and parameters have been auto-configured!");
}
