/*
 * Builds the list of dialling codes with their flag labels and uses it to split a phone number
 * into code and number. The list is filled during static initialisation, so static initialisers in
 * other translation units must not read it. Stripping a code relies on the blank that the lookup
 * demands after it.
 */
#include "operations/common/country_codes.h"

namespace {

// The flag is the two regional indicator symbols that spell the ISO 3166 letters.
CountryCode _country(const char* code, const char* iso, const char* name)
{
    QString flag;
    for (const char letter : {iso[0], iso[1]}) {
        // The indicators follow the alphabet from U+1F1E6 for A, so "IN" gives U+1F1EE (8 on) and
        // U+1F1F3 (13 on). Both letters must be capitals from A to Z.
        const char32_t indicator = U'\U0001F1E6' + static_cast<char32_t>(letter - 'A');
        flag += QString::fromUcs4(&indicator, 1);
    }
    const QString dialling = QString::fromLatin1(code);
    return {dialling, QStringLiteral("%1 %2 (%3)").arg(flag, QString::fromUtf8(name), dialling)};
}

}  // namespace

const QList<CountryCode> COUNTRY_CODES = {
    _country("+91", "IN", "India"),       _country("+1", "US", "USA"),           _country("+44", "GB", "UK"),
    _country("+61", "AU", "Australia"),   _country("+971", "AE", "UAE"),         _country("+966", "SA", "Saudi"),
    _country("+880", "BD", "Bangladesh"), _country("+92", "PK", "Pakistan"),     _country("+977", "NP", "Nepal"),
    _country("+94", "LK", "Sri Lanka"),   _country("+65", "SG", "Singapore"),    _country("+60", "MY", "Malaysia"),
    _country("+86", "CN", "China"),       _country("+81", "JP", "Japan"),        _country("+49", "DE", "Germany"),
    _country("+33", "FR", "France"),      _country("+39", "IT", "Italy"),        _country("+55", "BR", "Brazil"),
    _country("+7", "RU", "Russia"),       _country("+27", "ZA", "South Africa"), _country("+234", "NG", "Nigeria"),
    _country("+254", "KE", "Kenya"),      _country("+20", "EG", "Egypt"),        _country("+52", "MX", "Mexico"),
    _country("+82", "KR", "South Korea"), _country("+62", "ID", "Indonesia"),    _country("+66", "TH", "Thailand"),
    _country("+84", "VN", "Vietnam"),     _country("+63", "PH", "Philippines"),  _country("+90", "TR", "Turkey"),
};

QString leading_dialling_code(const QString& phone)
{
    QString longest;
    for (const CountryCode& entry : COUNTRY_CODES) {
        // The blank keeps a code from matching inside a longer run of digits: "+1 2345678" has the
        // code "+1", "+12345678" has none.
        if (entry.code.size() > longest.size() && phone.startsWith(entry.code + QLatin1Char(' '))) longest = entry.code;
    }
    return longest;
}

QString number_without_dialling_code(const QString& phone)
{
    const QString number = phone.trimmed();
    const QString code = leading_dialling_code(number);
    // The extra 1 skips that blank: "+91 98765 43210" has a code of 3 characters, so the number
    // starts at index 4.
    return code.isEmpty() ? number : number.mid(code.size() + 1).trimmed();
}
