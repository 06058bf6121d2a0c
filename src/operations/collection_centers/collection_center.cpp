/*
 * Converts a centre between its typed form and a column-keyed Record. Both directions use the same
 * six keys, so a column added to one belongs in the other too.
 */
#include "operations/collection_centers/collection_center.h"

CollectionCenter collection_center_from_record(const Record& record)
{
    // A missing key gives an invalid QVariant, which converts to 0 or an empty text; values
    // without an id thus make a new centre.
    return {
        .id = record.value(QStringLiteral("id")).toLongLong(),
        .name = record.value(QStringLiteral("name")).toString(),
        .address = record.value(QStringLiteral("address")).toString(),
        .phone = record.value(QStringLiteral("phone")).toString(),
        .email = record.value(QStringLiteral("email")).toString(),
        .manager_name = record.value(QStringLiteral("manager_name")).toString(),
    };
}

Record collection_center_to_record(const CollectionCenter& center)
{
    return {{QStringLiteral("id"), center.id},
            {QStringLiteral("name"), center.name},
            {QStringLiteral("address"), center.address},
            {QStringLiteral("phone"), center.phone},
            {QStringLiteral("email"), center.email},
            {QStringLiteral("manager_name"), center.manager_name}};
}
