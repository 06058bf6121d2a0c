#pragma once

#include <QString>

// Stored time stamps are UTC: "YYYY-MM-DD HH:MM:SS" as SQLite's datetime('now') and
// CURRENT_TIMESTAMP write it, or ISO 8601 with "T" and "Z" or an offset ("+05:30"); fractional
// seconds are ignored. These give the stamp in the machine's zone, with English month names
// whatever the machine's language; empty text when `stamp` is none of these forms.

// The local day: "05 Mar 2026".
QString local_date_of_stamp(const QString& stamp);
// The local day as an ISO date: "2026-03-05".
QString local_iso_date_of_stamp(const QString& stamp);
// The local day and time: "05 Mar 2026, 08:00 PM".
QString local_date_time_of_stamp(const QString& stamp);
