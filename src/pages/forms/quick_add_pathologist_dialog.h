#pragma once

#include <QString>

#include <optional>

class PathologistsService;
class QWidget;

struct AddedPathologist {
    qint64 id;
    QString name;
};

// The pathologist form, signature and default flag included, in a modal "New Pathologist"
// dialog above `parent`. A save there asks for the create right again and stores the
// pathologist (its signature copied into the uploads); a failed one shows its error and keeps the
// dialog open as typed. Returns the new pathologist, or nothing when the dialog closed without one.
std::optional<AddedPathologist> add_pathologist_in_dialog(PathologistsService& pathologists, QWidget* parent);
