#pragma once

#include <QString>

// Texts the AI features show, shared by the forms that start them and the calls behind them.

inline const QString kAiNotConfiguredMessage = QStringLiteral(
    "Please configure an AI mode in Settings → AI Configuration first.\n"
    "You can choose Built-in AI (platform) or Custom AI (your own API key).");
// The built-in mode needs the vendor's backend client, which this version does not have yet.
inline const QString kBuiltinAiUnavailable = QStringLiteral(
    "Built-in AI is not available in this version of Corvun. Please choose Custom AI (your own API key) "
    "in Settings → AI Configuration.");
