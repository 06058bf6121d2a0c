/*
 * Lets the user choose a file and has picture_refusal judge it, so a path is returned only when no
 * reason against it came back.
 */
#include "ui/picture_choice.h"

#include "ui/file_chooser.h"
#include "ui/message_box.h"

std::optional<QString> choose_picture(QWidget* parent, const QString& caption, const QString& filter,
                                      qint64 limit_bytes, PickedKind kind)
{
    const QString chosen = file_chooser().open_file(parent, caption, filter);
    // A cancelled dialog ends without a warning.
    if (chosen.isEmpty()) return std::nullopt;
    if (const std::optional<QString> refusal = picture_refusal(chosen, limit_bytes, {}, kind)) {
        show_warning(parent, QStringLiteral("Invalid Image"), *refusal);
        return std::nullopt;
    }
    return chosen;
}
