#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct Services;
class QWidget;

struct AddedCenter {
    qint64 id;
    // As typed, trimmed.
    QString name;
};

// Adds a missing collection centre from inside another form: the centre form in a modal "New
// Collection Center" dialog over `host`. Save asks for the centres' create right again and
// stores the centre in one write (empty fields as NULL), then closes; a refused write
// shows its error and keeps the dialog open with the input, nothing stored. Close, the header's
// close button and Escape store nothing.
std::optional<AddedCenter> add_collection_center_in_dialog(Services& services, QWidget* host);
