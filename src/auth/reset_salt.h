#pragma once

#include <QString>

// The reset salt is a setting rather than a constant of the code: the environment variable
// below replaces the shipped value. Keys handed out with one salt only work with that salt, so
// an installation keeps the value it started with.
inline constexpr const char* kResetSaltVariable = "CORVUN_RESET_SALT";
inline constexpr const char* kShippedResetSalt = "CORVUN-RESET";

QString password_reset_salt();
