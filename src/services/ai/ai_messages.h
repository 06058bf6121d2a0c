#pragma once

#include <QString>

// Texts the AI features show, shared by the forms that start them and the calls behind them.

inline const QString kAiNotConfiguredMessage = QStringLiteral(
    "Please configure an AI mode in Settings → AI Configuration first.\n"
    "You can choose Built-in AI (platform) or Custom AI (your own API key).");
