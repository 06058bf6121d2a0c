#pragma once

#include "operations/collection_centers/collection_center.h"
#include "operations/common/entry_checks.h"
#include "operations/common/named_choice.h"
#include "operations/common/service_base.h"

#include <QList>
#include <QVariant>

#include <functional>
#include <optional>

class Db;

// The collection centres where samples are taken: listed, read, stored and deleted. Each write
// commits, or throws with the database as it was.
class CollectionCentersService : public ServiceBase {
public:
    explicit CollectionCentersService(Db& db);

    // Every centre by name, read on a pool thread: a QList<CollectionCenter> in the QVariant.
    std::function<QVariant()> centers_read() const;
    // The centre as stored now; none when no centre has that id.
    std::optional<CollectionCenter> center(qint64 center_id) const;
    // What the centre form refuses: no name, or a malformed email or phone number other than the
    // one `stored` (the edited centre as read) holds. The first such message, or nothing.
    static ValidationMessage entry_failure(const CollectionCenter& center,
                                           const std::optional<CollectionCenter>& stored = std::nullopt);
    // Stores a new centre when its id is 0, else updates the one with its id; an empty text is
    // stored as NULL. The id stored, or none when the centre to update is gone. What
    // entry_failure finds (against the centre stored now) is refused with a DataError of its
    // message, writing nothing.
    std::optional<qint64> save(const CollectionCenter& center);
    // False when no centre has that id. Its collectors and samples stay, without a centre.
    bool remove(qint64 center_id);
    // Deletes the centres in one write, each on its own: one gone meanwhile is a failure. The
    // number that failed.
    int remove_each(const QList<qint64>& center_ids);
    // Every collection centre, by name, as a collector's form picks one.
    NamedChoices choices() const;
    // Stores a centre with its name and address alone, as a form adds a missing one; the new id.
    qint64 add_named(const QString& name, const QString& address);
};
