#pragma once

#include "pages/page_design/design_settings.h"

#include <QStringList>

// The invoice designer's one-click looks, each a few design keys merged over the design: the
// whole-page presets, the patient-block layouts and the table themes, with their entries in the
// order the toolbar offers them. An entry that is not listed gives no keys.

extern const QStringList INVOICE_PRESETS;
extern const QStringList INVOICE_PATIENT_LAYOUTS;
extern const QStringList INVOICE_TABLE_THEMES;

DesignSettings invoice_preset(const QString& entry);
DesignSettings invoice_table_theme(const QString& entry);
