#pragma once

#include <QString>

#include <optional>

class QWidget;

// A picture picked for an invoice design (header, footer, logo, signature, card thumbnail) is
// copied into the data folder's uploads, so a backup and a move of the folder keep it, and the
// design names the copy. `key` is the design key it goes under ("header_img_path"); its copy is
// named after it. Returns the copy's stored path; none for a file picture_refusal does not take
// (shown as a warning titled "Invalid Image") or when the copy failed, which is shown over
// `parent`, leaving the design as it was.
std::optional<QString> keep_invoice_image(QWidget* parent, const QString& key, const QString& picked);
