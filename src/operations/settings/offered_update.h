#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

// A newer version the update server offers, as the notice and the update card show it.
struct OfferedUpdate {
    // None when the offer leaves them out.
    std::optional<QString> version_name;
    std::optional<QString> changelog;
    bool mandatory = false;
};

// From the updater's record of an offer (version_name, changelog, is_mandatory).
OfferedUpdate offered_update_from_record(const QVariantMap& record);
// The same for the record a check returns, which is empty when nothing is offered.
std::optional<OfferedUpdate> offered_update_if_any(const QVariantMap& record);
