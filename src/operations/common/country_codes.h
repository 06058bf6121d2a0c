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

// The code of COUNTRY_CODES that `phone` begins with, followed by a blank (the longest such code),
// as the forms store a number; empty when it begins with none.
QString leading_dialling_code(const QString& phone);

// The number a phone check counts: a text that begins with one of these codes and a blank (as the
// forms store a number) without that code, any other text trimmed. A number stored with its code
// thus passes the check again that it passed when typed.
QString number_without_dialling_code(const QString& phone);
