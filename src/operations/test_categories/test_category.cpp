/*
 * Maps a category to and from a record by column name; a missing column reads as 0 or empty text,
 * so form values without an id give a new category.
 */
#include "operations/test_categories/test_category.h"

TestCategory test_category_from_record(const Record& record)
{
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
        .description = record.value(QStringLiteral("description")).toString(),
    };
}

Record test_category_to_record(const TestCategory& category)
{
    return {{QStringLiteral("id"), category.id},
            {QStringLiteral("name"), category.name},
            {QStringLiteral("description"), category.description}};
}
