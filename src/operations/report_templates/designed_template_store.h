#pragma once

#include "data/json_text.h"

#include <QVariant>
#include <optional>

class Transaction;

// Stores the designer's styling. With `template_id` that layout's styling is replaced (name,
// image columns and flags stay); without it a layout named "Report Template" is created with
// the two image paths and made the only active one, both in one write, so a failure stores
// nothing and a retry cannot leave a second row. Returns the id written; throws DataError
// "Template not found" for an id without a row, and database errors as they come.
qint64 store_designed_template(const Transaction& write, std::optional<qint64> template_id,
                               const QVariant& header_img_path, const QVariant& footer_img_path, const Json& styling);
