#pragma once

#include <QString>

class SettingsService;

// The laboratory's default dialling code, setting `phone_country_code`; "+91" when it is
// missing, empty or cannot be read.
QString default_dialling_code(const SettingsService& settings);
