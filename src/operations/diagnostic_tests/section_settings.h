#pragma once

#include "data/json_text.h"

#include <QString>
#include <QStringList>

#include <optional>

// What a test design's section editor keeps in the design's stored settings. They are read from
// and written to their JSON here only; the written JSON keeps its keys in the order the stored
// designs have them. A choice the stored settings lack is nullopt: the editor shows its own
// starting choice then.

// A culture and sensitivity design.
struct CultureSettings {
    std::optional<QString> sample_type;
    bool show_colony_count = true;
    QStringList antibiotics;
    std::optional<QStringList> sensitivity_options;
};

// A graded design.
struct GradedSettings {
    bool show_grade_bar = true;
};

// A positive/negative design: the result families offered, and the optional columns.
struct PosNegSettings {
    std::optional<QStringList> result_options;
    bool show_expected = true;
    bool show_method = true;
};

// A titration design: its antigen rows and the dilutions in its grid.
struct TitrationSettings {
    QStringList antigens;
    std::optional<QStringList> dilutions;
};

// Stored flags read as stored documents read them: null, false, 0, "" and empty lists are false;
// a list's elements that are not texts are skipped.
CultureSettings culture_settings_from(const Json& config);
GradedSettings graded_settings_from(const Json& config);
PosNegSettings pos_neg_settings_from(const Json& config);
TitrationSettings titration_settings_from(const Json& config);

// The settings as the design stores them; a choice left nullopt is written empty.
Json settings_json(const CultureSettings& settings);
Json settings_json(const GradedSettings& settings);
Json settings_json(const PosNegSettings& settings);
Json settings_json(const TitrationSettings& settings);
