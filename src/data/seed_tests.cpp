/*
 * Fills an empty test catalogue from the built-in templates. For each template it finds or creates
 * the category, inserts the test, and then inserts its parameters under the new test's id, with
 * the reference text split into a low and a high part. The test_parameters table comes from the
 * migrations and not from the schema script, so it must exist before seeding starts.
 */
#include "data/seed_tests.h"

#include "data/connection.h"
#include "data/json_text.h"
#include "data/test_templates.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// A number may carry its own sign ("-2", "+2"); the sign is part of it, never the range's hyphen.
const QString kNumber = QStringLiteral("([+-]?[0-9][0-9.,]*)");
const QString kSpace = QStringLiteral("[ \\t\\r\\n]*");
// Accepts a hyphen or an en dash. "-2 - +2" gives "-2" and "+2", as the signs belong to the
// numbers.
const QRegularExpression kRange(QStringLiteral("^") + kNumber + kSpace + QStringLiteral("[-\u2013]") + kSpace + kNumber
                                + QStringLiteral("$"));
const QRegularExpression kBound(QStringLiteral("^([><=\u2265\u2264]+)") + kSpace + kNumber + QStringLiteral("$"));
const QRegularExpression kLoneNumber(QStringLiteral("^") + kNumber + QStringLiteral("$"));

// Strips only the four characters that kSpace knows, at both ends, since remove() takes out all
// matches.
QString trim_whitespace(const QString& text)
{
    static const QRegularExpression edges(QStringLiteral("^[ \\t\\r\\n]+|[ \\t\\r\\n]+$"));
    QString trimmed = text;
    return trimmed.remove(edges);
}

// Both sides of a category comparison go through this, so " Haematology" and "HAEMATOLOGY" are one
// category.
QString category_key(const QString& name) { return name.toUpper().trimmed(); }

// A missing price or one that is not a JSON number, such as the string "250", becomes 0.
QVariant price_of(const Json& test)
{
    const auto found = test.find("price");
    if (found == test.end() || !found->is_number()) return 0;
    if (found->is_number_float()) return found->get<double>();
    return QVariant::fromValue<qlonglong>(found->get<qlonglong>());
}

}  // namespace

// Tries the forms from strict to loose, and the first match wins. "70-100" gives "70" and "100";
// blank text gives two empty parts.
QPair<QString, QString> _split_range(const QString& raw)
{
    const QString text = trim_whitespace(raw);
    if (text.isEmpty()) return {QString(), QString()};

    if (const QRegularExpressionMatch range = kRange.match(text); range.hasMatch())
        return {range.captured(1), range.captured(2)};

    if (const QRegularExpressionMatch bound = kBound.match(text); bound.hasMatch()) {
        const QString sign = bound.captured(1);
        const QString number = bound.captured(2);
        // The sign stays with the number and the space between them goes: "> 40" becomes ">40" on
        // the low side, "< 200" becomes "<200" on the high side.
        if (sign == QLatin1String(">") || sign == QStringLiteral("\u2265")) return {sign + number, QString()};
        if (sign == QLatin1String("<") || sign == QStringLiteral("\u2264")) return {QString(), sign + number};
        return {number, QString()};
    }

    if (kLoneNumber.match(text).hasMatch()) return {QString(), text};

    // "Expected - offered, choices": only the expected value is the reference.
    const int choices = text.indexOf(QLatin1String(" - "));
    // "Negative - Positive, Trace" keeps "Negative". The blanks around the hyphen are required, so
    // "Non-reactive" stays whole.
    return {QString(), choices < 0 ? text : trim_whitespace(text.left(choices))};
}

void seed_diagnostic_tests(Db& conn)
{
    // One existing test is enough to skip everything, so templates added later do not reach a
    // filled table.
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM diagnostic_tests")).toLongLong() > 0) return;

    QHash<QString, qint64> category_ids;
    for (const Row& row : conn.rows(QStringLiteral("SELECT id, name FROM test_categories"))) {
        category_ids.insert(category_key(row.value(1).toString()), row.value(0).toLongLong());
    }

    // Returns the id of a known category or inserts a new one, taking the description from the
    // category template with the same key; without such a template the description stays empty.
    auto _get_or_create_cat = [&](const QString& cat_name) -> qint64 {
        const QString key = category_key(cat_name);
        if (const auto found = category_ids.constFind(key); found != category_ids.constEnd()) return found.value();
        QString description;
        for (const auto& [template_key, category] : TEST_CATEGORY_TEMPLATES.items()) {
            if (category_key(template_text(category, "name")) == key) {
                description = template_text(category, "description");
                break;
            }
        }
        conn.execute(QStringLiteral("INSERT INTO test_categories (name, description) VALUES (?, ?)"),
                     {cat_name.trimmed(), description});
        // Must be read before the next insert, which would replace it.
        const qint64 id = conn.last_insert_id();
        // Lets later tests of the same category reuse this row.
        category_ids.insert(key, id);
        return id;
    };

    for (const auto& [template_key, test] : DIAGNOSTIC_TEST_TEMPLATES.items()) {
        const QString name = template_text(test, "name").trimmed();
        if (name.isEmpty()) continue;
        // The table started empty, so this catches templates that share a name apart from ASCII
        // case; the first one met is kept.
        if (conn.query_one(QStringLiteral("SELECT id FROM diagnostic_tests WHERE LOWER(name) = LOWER(?)"), {name}))
            continue;

        const QString category_name = template_text(test, "category_name");
        const qint64 category_id =
            _get_or_create_cat(category_name.isEmpty() ? QStringLiteral("GENERAL") : category_name);
        const QString report_type =
            test.contains("report_type") ? template_text(test, "report_type") : QStringLiteral("reference_range");
        const Json config = test.value("report_config", Json::object());
        conn.execute(QStringLiteral("INSERT INTO diagnostic_tests (category_id, name, price, report_type, "
                                    "report_config) VALUES (?, ?, ?, ?, ?)"),
                     {category_id, name, price_of(test), report_type, json_dumps(config)});
        const qint64 test_id = conn.last_insert_id();

        int display_order = 0;
        for (const Json& parameter : test.value("parameters", Json::array())) {
            // The template's reference_low holds the whole range as text, so both columns are
            // filled from it.
            const auto [low, high] = _split_range(template_text(parameter, "reference_low"));
            // The counter is raised before use, so the first parameter gets display_order 1.
            conn.execute(
                QStringLiteral("INSERT INTO test_parameters (test_id, parameter_name, reference_low, reference_high, "
                               "unit, display_order, "
                               "parameter_group) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {test_id, template_text(parameter, "parameter_name"), low, high, template_text(parameter, "unit"),
                 ++display_order, template_text(parameter, "parameter_group")});
        }
    }
}
