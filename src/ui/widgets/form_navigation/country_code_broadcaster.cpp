#include "ui/widgets/form_navigation/country_code_broadcaster.h"

CountryCodeBroadcaster& CountryCodeBroadcaster::instance()
{
    // Left to the end of the process: rows may still be connected while statics go.
    static CountryCodeBroadcaster* const single = new CountryCodeBroadcaster;
    return *single;
}

void CountryCodeBroadcaster::broadcast(const QString& code) { emit country_code_changed(code); }
