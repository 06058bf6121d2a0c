/*
 * Both readers check the object, the key and the value's type before converting, so the conversion
 * never meets a wrong type.
 */
#include "services/backend/json_members.h"

QString string_member(const Json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_string()) return {};
    return QString::fromStdString(object[key].get<std::string>());
}

double number_member(const Json& object, const char* key)
{
    if (!object.is_object() || !object.contains(key) || !object[key].is_number()) return 0;
    return object[key].get<double>();
}
