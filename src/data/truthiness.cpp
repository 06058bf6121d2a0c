/*
 * Decides by the type held in the QVariant, after null and invalid values have been settled as
 * false.
 */
#include "data/truthiness.h"

#include <QVariantList>
#include <QVariantMap>

bool is_truthy(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) return false;
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool();
    // Only the length counts: the text "0" is true.
    case QMetaType::QString: return !value.toString().isEmpty();
    case QMetaType::QByteArray: return !value.toByteArray().isEmpty();
    case QMetaType::Double:
    case QMetaType::Float: return value.toDouble() != 0.0;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: return !value.toList().isEmpty();
    case QMetaType::QVariantMap: return !value.toMap().isEmpty();
    case QMetaType::QVariantHash: return !value.toHash().isEmpty();
    // Integers arrive here: 0 is false, -1 true. A type without an integer conversion is true.
    default: return value.canConvert<qlonglong>() ? value.toLongLong() != 0 : true;
    }
}
