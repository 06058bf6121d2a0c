/*
 * Turns the name of an archive member into the place on disk it is restored to, and supplies the
 * texts that report on it. One table pairs name prefixes with groups, and a switch gives each
 * group its base folder at the time of the call, so nothing is kept between calls. The lookup
 * joins the path without judging the name. That is the part of unsafe_name_reason, which a name
 * has to pass before anything is written to its path.
 */
#include "services/backup/restore_targets.h"

#include "core/config.h"
#include "core/uploads.h"
#include "services/backup/backup_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct GroupRule {
    const char* prefix;
    RestoreTarget::Group group;
};

constexpr GroupRule kGroups[] = {
    {"database/", RestoreTarget::Group::Database}, {"config/", RestoreTarget::Group::Config},
    {"appdata/", RestoreTarget::Group::AppData},   {"templates/", RestoreTarget::Group::Templates},
    {"uploads/", RestoreTarget::Group::Uploads},
};

// Database and Config share the folder of the live database file, so "database/x" and "config/x"
// lead to the same path.
QString group_folder(RestoreTarget::Group group)
{
    switch (group) {
    case RestoreTarget::Group::Database:
    case RestoreTarget::Group::Config: return QFileInfo(get_db_path()).absolutePath();
    case RestoreTarget::Group::AppData: return APP_DIR();
    case RestoreTarget::Group::Templates: return QDir(APP_DIR()).filePath(QStringLiteral("templates"));
    case RestoreTarget::Group::Uploads: return uploads_root();
    }
    return {};
}

}  // namespace

std::optional<RestoreTarget> restore_target(const QString& member_name)
{
    for (const GroupRule& rule : kGroups) {
        const QString prefix = QString::fromLatin1(rule.prefix);
        if (!member_name.startsWith(prefix)) continue;
        // With "templates/a.txt" the prefix takes 10 characters, the relative name is "a.txt" and
        // the path ends in "templates/a.txt". The prefix match is case-sensitive, so
        // "Templates/a.txt" belongs to no group.
        const QString relative = member_name.mid(prefix.size());
        const QString folder = group_folder(rule.group);
        return RestoreTarget{rule.group, relative, folder, QDir(folder).filePath(relative)};
    }
    return std::nullopt;
}

QString unsafe_name_reason(const QString& member_name)
{
    if (member_name.contains(QLatin1Char('\\'))) return QStringLiteral("the name holds a backslash");
    if (member_name.startsWith(QLatin1Char('/'))
        || QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(member_name).hasMatch())
        return QStringLiteral("the name is an absolute path");
    // The split keeps empty parts, so "uploads//a", the bare folder name "uploads/" and an empty
    // member name are all refused here, as is "config/../a".
    for (const QString& part : member_name.split(QLatin1Char('/'))) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return QStringLiteral("the name leads outside its folder");
    }
    return {};
}

QString restore_failure_text(RestoreTarget::Group group)
{
    switch (group) {
    case RestoreTarget::Group::Database: return QStringLiteral("Failed to restore database ");
    case RestoreTarget::Group::Config: return QStringLiteral("Failed to restore config ");
    case RestoreTarget::Group::AppData: return QStringLiteral("Failed to restore appdata ");
    case RestoreTarget::Group::Templates: return QStringLiteral("Failed to restore template ");
    case RestoreTarget::Group::Uploads: return QStringLiteral("Failed to restore upload ");
    }
    return {};
}

QString restored_text(RestoreTarget::Group group)
{
    switch (group) {
    case RestoreTarget::Group::Database: return QStringLiteral("Restore: restored database file ");
    case RestoreTarget::Group::Config: return QStringLiteral("Restore: restored config ");
    case RestoreTarget::Group::AppData: return {};
    case RestoreTarget::Group::Templates: return QStringLiteral("Restore: restored template ");
    case RestoreTarget::Group::Uploads: return QStringLiteral("Restore: restored upload ");
    }
    return {};
}
