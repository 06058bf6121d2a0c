#pragma once

#include <QStringList>
#include <QVariantMap>

// The invoice design: one flat map of keys the painters read. A live design always starts as
// a fresh copy of these defaults and is only merged into afterwards, so every key here is
// present while drawing; keys the defaults lack are carried along untouched.
QVariantMap default_invoice_settings();

// The body sections a design's `section_order` may name, in the default order.
const QStringList& invoice_section_names();
