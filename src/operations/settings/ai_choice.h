#pragma once

#include <QString>

// The AI the laboratory works with: none, the vendor's built-in one, or its own provider with
// key, model and endpoint, as the settings hold them.
struct AiChoice {
    QString mode;
    QString provider;
    QString api_key;
    QString model;
    QString endpoint;
    // Why the stored key could not be read; empty when all is well. Never stored.
    QString key_problem;
};
