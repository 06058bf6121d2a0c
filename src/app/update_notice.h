#pragma once

#include "operations/settings/offered_update.h"

#include <QString>

// The text of the "Software Update" notice for an offered update; the changelog is cut after 200
// characters.
QString update_notice_text(const OfferedUpdate& update);
