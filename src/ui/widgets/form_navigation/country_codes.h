#pragma once

#include <QList>
#include <QString>

// A dialling code and the label a dialling-code list shows for it: the flag, the country and
// the code in parentheses, such as "🇬🇧 UK (+44)".
struct CountryCode {
    QString code;
    QString label;
};

// The 30 codes every dialling-code list offers, in list order; the codes are unique.
extern const QList<CountryCode> COUNTRY_CODES;
