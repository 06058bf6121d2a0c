#pragma once

#include "operations/common/named_choice.h"

#include <QString>

class CollectionCentersService;

// Every collection centre, by name, as a collector's form picks one.
NamedChoices center_choices(const CollectionCentersService& centers);
// Stores a centre with its name and address alone, as a form adds a missing one; the new id. A
// blank name is refused as the centre form refuses it, writing nothing.
qint64 add_named_center(CollectionCentersService& centers, const QString& name, const QString& address);
