#pragma once

#include <QString>

class Db;

// The AI settings as the AI features read them, each time a feature starts.
struct AiConfig {
    QString mode = QStringLiteral("none");
    QString provider = QStringLiteral("openai");
    QString model;
    QString api_key;
    QString endpoint;
    QString key_problem;  // set when a stored key could not be read
};

// A setting with no row, a null or an empty value takes the default above. Any database failure
// gives the defaults as a whole (mode "none").
AiConfig read_ai_config(Db& conn);

enum class AiMode { Off, Builtin, Custom, Unknown };

// "none", "builtin" and "custom" exactly; anything else is Unknown.
AiMode resolve_ai_mode(const QString& mode);
