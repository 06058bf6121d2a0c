#pragma once

#include "data/json_text.h"

#include <QVariantMap>

// Flat per-section settings read out of a report template's nested styling document. Every
// key a section needs is present with a default (except in the watermark map, a plain copy);
// a missing group or key is never an error, and the styling is never changed.
namespace PaginationManager {

QVariantMap _extract_header_settings(const Json& styling);
QVariantMap _extract_footer_settings(const Json& styling);
QVariantMap _extract_patient_settings(const Json& styling);
QVariantMap _extract_content_settings(const Json& styling);
QVariantMap _extract_notes_settings(const Json& styling);
QVariantMap _extract_pathologist_settings(const Json& styling);
QVariantMap _extract_watermark_settings(const Json& styling);

}  // namespace PaginationManager
