#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

class QWidget;
class SampleCollectorsService;

struct AddedCollector {
    qint64 id;
    // As typed, trimmed.
    QString first_name;
};

// Adds a missing sample collector from inside another form: the collector form in a modal "New
// Collector" dialog over `host`. Save asks for the collectors' create right again and stores the
// collector in one write, its picked images copied into the uploads folder, then closes; a
// refused write or copy shows its error and keeps the dialog open with the input, nothing stored.
// Close, the header's close button and Escape store nothing.
std::optional<AddedCollector> add_collector_in_dialog(SampleCollectorsService& collectors, QWidget* host);
