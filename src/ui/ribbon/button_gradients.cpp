#include "ui/ribbon/button_gradients.h"

namespace {

std::pair<QString, GradientPair> row(const char* key, const char* start, const char* end)
{
    return {QString::fromLatin1(key), {QString::fromLatin1(start), QString::fromLatin1(end)}};
}

GradientPair lookup(const GradientTable& table, const QString& key, GradientPair fallback)
{
    for (const auto& [name, pair] : table) {
        if (name == key) return pair;
    }
    return fallback;
}

}  // namespace

const GradientTable BUTTON_GRADIENTS{
    row("dashboard", "#0B5ED7", "#3B82F6"),
    row("patients", "#16A34A", "#4ADE80"),
    row("doctors", "#D97706", "#FBBF24"),
    row("pathologists", "#7C3AED", "#A78BFA"),
    row("samples", "#0284C7", "#38BDF8"),
    row("reports", "#DC2626", "#F87171"),
    row("collection_centers", "#0D9488", "#2DD4BF"),
    row("add_patient", "#16A34A", "#4ADE80"),
    row("add_sample", "#0284C7", "#38BDF8"),
    row("diagnostic_tests", "#7C3AED", "#A78BFA"),
    row("test_categories", "#EA580C", "#FB923C"),
    row("new_report", "#DC2626", "#F87171"),
    row("clinics", "#059669", "#34D399"),
    row("settings", "#475569", "#94A3B8"),
    row("profile", "#2563EB", "#60A5FA"),
    row("logout", "#E11D48", "#FB7185"),
    row("shortcuts", "#6366F1", "#818CF8"),
    row("receipts", "#16A34A", "#4ADE80"),
    row("advance_payments", "#D97706", "#FBBF24"),
    row("user_management", "#7C3AED", "#A78BFA"),
    row("sample_collectors", "#E11D48", "#FB7185"),
    row("report_templates", "#0D9488", "#2DD4BF"),
    row("invoice_templates", "#7C3AED", "#A78BFA"),
};

const GradientTable BUTTON_GRADIENTS_DARK{
    row("dashboard", "#3B82F6", "#60A5FA"),
    row("patients", "#34D399", "#6EE7B7"),
    row("doctors", "#FBBF24", "#FDE68A"),
    row("pathologists", "#A78BFA", "#C4B5FD"),
    row("samples", "#38BDF8", "#7DD3FC"),
    row("reports", "#F87171", "#FCA5A5"),
    row("collection_centers", "#2DD4BF", "#5EEAD4"),
    row("add_patient", "#34D399", "#6EE7B7"),
    row("add_sample", "#38BDF8", "#7DD3FC"),
    row("diagnostic_tests", "#A78BFA", "#C4B5FD"),
    row("test_categories", "#FB923C", "#FDBA74"),
    row("new_report", "#F87171", "#FCA5A5"),
    row("clinics", "#34D399", "#6EE7B7"),
    row("settings", "#94A3B8", "#CBD5E1"),
    row("profile", "#60A5FA", "#93C5FD"),
    row("logout", "#FB7185", "#FDA4AF"),
    row("shortcuts", "#818CF8", "#A5B4FC"),
    row("receipts", "#34D399", "#6EE7B7"),
    row("advance_payments", "#FBBF24", "#FDE68A"),
    row("user_management", "#A78BFA", "#C4B5FD"),
    row("sample_collectors", "#FB7185", "#FDA4AF"),
    row("report_templates", "#2DD4BF", "#5EEAD4"),
    row("invoice_templates", "#A78BFA", "#C4B5FD"),
};

GradientPair _get_button_gradient(const QString& icon_name, const QString& theme_name)
{
    if (theme_name == QLatin1String("dark"))
        return lookup(BUTTON_GRADIENTS_DARK, icon_name, {QStringLiteral("#4CC2FF"), QStringLiteral("#7DD3FC")});
    return lookup(BUTTON_GRADIENTS, icon_name, {QStringLiteral("#0B5ED7"), QStringLiteral("#3B82F6")});
}
