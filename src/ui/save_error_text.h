#pragma once

#include <QString>
#include <QVariantMap>

#include <exception>

// The text a message box shows for a failed load, save or delete. A DataError speaks for
// itself; SQLite's failures are put in the desk's words and SQLite's own text goes only to the
// log: a taken name says which name exists (its value read from `input`, the values the form
// saved, keyed by column), a reference to a row deleted meanwhile says so, and a lock held past
// the wait says that another program is writing; a trigger's own refusal is shown as it was
// written. The form keeps what was typed, so "try again"
// is always possible.
QString error_text(const std::exception& error, const QVariantMap& input = {});
