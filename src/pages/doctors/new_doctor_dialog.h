#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

struct Services;
class QWidget;

struct AddedDoctor {
    qint64 id;
    // As typed, trimmed.
    QString name;
};

// Adds a missing referring doctor from inside another form: the doctor form in a modal "New
// Doctor" dialog over `host`. Save asks for the doctors' create right again and stores the doctor
// in one write, then closes; a refused write shows its error and keeps the dialog open with the
// input, nothing stored. Close, the header's close button and Escape store nothing.
std::optional<AddedDoctor> add_doctor_in_dialog(Services& services, QWidget* host);
