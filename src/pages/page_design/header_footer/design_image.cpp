/*
 * Turns a user's picture choice into a copy under the "header_footer" uploads, and turns such a
 * stored path back into a pixmap or a bare file name.
 */
#include "pages/page_design/header_footer/design_image.h"

#include "core/errors.h"
#include "core/uploads.h"
#include "ui/message_box.h"
#include "ui/picture_choice.h"

std::optional<QString> pick_design_image(QWidget* parent, const QString& caption, const QString& filter,
                                         const QString& prefix)
{
    const std::optional<QString> chosen = choose_picture(parent, caption, filter);
    if (!chosen) return std::nullopt;
    try {
        return copy_picture_into_uploads(*chosen, QStringLiteral("header_footer"), prefix, kPictureLimitBytes);
    } catch (const DataError& error) {
        show_error(parent, QStringLiteral("Error"), error.message());
        return std::nullopt;
    }
}

QPixmap design_pixmap(const QString& stored_path)
{
    const QString file = resolve_stored_path(stored_path);
    return file.isEmpty() ? QPixmap() : QPixmap(file);
}

QString design_file_name(const QString& path)
{
    // Two cuts, as a path may mix separators: "a/b\logo.png" gives "b\logo.png", then "logo.png".
    // A path with neither comes back whole.
    const QString after_slash = path.section(QLatin1Char('/'), -1);
    return after_slash.section(QLatin1Char('\\'), -1);
}
