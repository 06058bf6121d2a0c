#pragma once

#include "pages/page_design/design_settings.h"

#include <QStringList>

// The designer's one-click looks: flat patient and result-table settings that a choice merges
// into the template over what was set before. An entry that is not listed gives no settings.

extern const QStringList PATIENT_LAYOUT_PRESETS;
extern const QStringList RESULT_TABLE_PRESETS;

DesignSettings patient_layout_preset(const QString& entry);
DesignSettings result_table_preset(const QString& entry);

// The index in PATIENT_LAYOUT_PRESETS or RESULT_TABLE_PRESETS of the first look whose every
// setting `section` holds (colours compared in any letter case), -1 when none is applied.
int applied_patient_preset(const DesignSettings& section);
int applied_result_table_preset(const DesignSettings& section);
