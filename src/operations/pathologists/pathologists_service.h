#pragma once

#include "operations/common/entry_checks.h"
#include "operations/common/service_base.h"
#include "operations/pathologists/pathologist.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The pathologists who sign the reports: listed, read, stored with their signature image, and
// deleted. Each write commits, or throws with the database as it was.
class PathologistsService : public ServiceBase {
public:
    explicit PathologistsService(Db& db);

    // Every pathologist, newest first, read on a pool thread: a QList<Pathologist> in the QVariant.
    std::function<QVariant()> pathologists_read() const;
    // Every pathologist, newest first, read here.
    QList<Pathologist> all() const;
    // The pathologist as stored now; none when no pathologist has that id.
    std::optional<Pathologist> pathologist(qint64 pathologist_id) const;
    // What the pathologist form refuses: no name. Its message, or nothing.
    static ValidationMessage entry_failure(const Pathologist& pathologist);
    // Stores a new pathologist when the id is 0, else updates the one with its id, as
    // store_pathologist does (a newly picked signature is copied into the uploads folder). The id
    // stored, or none when the pathologist to update is gone. What entry_failure finds is refused
    // with a DataError of its message, writing nothing.
    std::optional<qint64> save(const Pathologist& pathologist);
    // How many reports name the pathologist as a signer.
    qint64 signed_reports(qint64 pathologist_id) const;
    // False when no pathologist has that id. The reports they signed stay, without them.
    bool remove(qint64 pathologist_id);
    // Deletes the pathologists in one write, each on its own: one gone meanwhile is a failure.
    // The number that failed.
    int remove_each(const QList<qint64>& pathologist_ids);
};
