#pragma once

#include <QString>

#include <optional>

// Where each archive member of a backup goes back to. The member name's first folder level is
// its group; the rest, its relative name, is written below the group's folder:
//   database/   the database folder (the live database itself, and a write-ahead log to fold in)
//   config/     the database folder
//   appdata/    APP_DIR
//   templates/  APP_DIR/templates, flat
//   uploads/    the uploads folders
struct RestoreTarget {
    enum class Group { Database, Config, AppData, Templates, Uploads };
    Group group;
    QString relative;
    QString folder;  // the group's folder
    QString path;    // folder / relative
};

// The member's group and target; none for a member of no group.
std::optional<RestoreTarget> restore_target(const QString& member_name);

// Why a member name may not be written anywhere (a backslash, an absolute path or drive, an
// empty, "." or ".." part); empty when it may.
QString unsafe_name_reason(const QString& member_name);

// "Failed to restore config " and the like, for a member of the group that is not restored.
QString restore_failure_text(RestoreTarget::Group group);
// "Restore: restored config " and the like, for a member put back; empty for appdata/.
QString restored_text(RestoreTarget::Group group);
