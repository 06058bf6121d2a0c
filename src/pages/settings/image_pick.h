#pragma once

#include <QString>

#include <optional>

class QLabel;
class QWidget;

// One picture of the laboratory's identity or invoices that a settings control chooses.
struct ImagePickKind {
    QString caption;
    QString filter;
    qint64 limit_bytes;  // a file of exactly this size passes
    QString warning;
    QString empty_text;  // what the preview shows without a picture
};

extern const ImagePickKind kLogoPick;
extern const ImagePickKind kInvoiceHeaderPick;
extern const ImagePickKind kInvoiceFooterPick;
extern const ImagePickKind kSignaturePick;

// Asks for a file through the file chooser. A cancelled dialog, a file that cannot be found, one
// above the limit ("Image too large") and one that is no picture ("Invalid Image") give nothing
// and leave the preview as it was; a file
// taken is shown in `preview` (when there is one), scaled to it.
std::optional<QString> pick_image(QWidget* parent, const ImagePickKind& kind, QLabel* preview);

// Shows `path` in `preview`, scaled to it keeping its proportions.
void show_image(QLabel* preview, const QString& path);

// Empties `preview` (when there is one) back to the kind's empty text.
void clear_image(const ImagePickKind& kind, QLabel* preview);
