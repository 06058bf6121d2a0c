/*
 * Holds the rows of the shortcuts page in display order; each icon name also ends up in its card's
 * object name, and each accent name is looked up in the theme.
 */
#include "pages/shortcuts/shortcut_cards.h"

const QList<ShortcutCard> SHORTCUTS{
    {"Ctrl + H", "Hospitals", "Opens Add Hospital form", "clinics", "teal"},
    {"Ctrl + D", "Doctors", "Opens Add Doctor form", "doctors", "warning"},
    {"Ctrl + P", "Patients", "Opens Add Patient form", "patients", "success"},
    {"Ctrl + S", "Samples", "Opens Add Sample form", "samples", "primary"},
    {"Ctrl + R", "Reports", "Opens New Report form", "reports", "error"},
    {"Ctrl + A", "Advance Payments", "Opens Advance Payment form", "moneybag", "amber"},
    {"Ctrl + B", "Receipts / Billing", "Opens Create Receipt form", "receipt", "success"},
};
