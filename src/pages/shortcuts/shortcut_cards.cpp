#include "pages/shortcuts/shortcut_cards.h"

const QList<ShortcutCard> SHORTCUTS{
    {"Ctrl + H", "Hospitals", "Opens Add Hospital form", "clinics", "#20C997", "#34D399"},
    {"Ctrl + D", "Doctors", "Opens Add Doctor form", "doctors", "#F59E0B", "#FBBF24"},
    {"Ctrl + P", "Patients", "Opens Add Patient form", "patients", "#16A34A", "#34D399"},
    {"Ctrl + S", "Samples", "Opens Add Sample form", "samples", "#0B5ED7", "#3B82F6"},
    {"Ctrl + R", "Reports", "Opens New Report form", "reports", "#DC2626", "#F87171"},
    {"Ctrl + A", "Advance Payments", "Opens Advance Payment form", "moneybag", "#D97706", "#FBBF24"},
    {"Ctrl + B", "Receipts / Billing", "Opens Create Receipt form", "receipt", "#16A34A", "#34D399"},
};
