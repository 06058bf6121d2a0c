#pragma once

#include <QString>

struct CollectorChoice;

// A collector's picker text: "First Last — Centre", "No Center" when the collector has none; the
// name and the centre are isolated.
QString collector_entry_text(const CollectorChoice& collector);

// The collector's name at the front of a picker text, without the centre part and the isolates.
QString collector_name_of_entry(const QString& entry_text);
