#pragma once

#include "pages/page_design/preview_items/popup_field.h"

#include <QList>
#include <QString>

// The editable properties of a report page section, in the order its popup shows them:
// "header" and "footer" share one list; "patient", "content", "notes" and "pathologist" have
// their own; any other name has none. Choices offered are the ones the page painting knows.
QList<PopupField> _get_popup_fields(const QString& section_type);
