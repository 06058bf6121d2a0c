#include "ui/widgets/cards.h"

#include "ui/theme.h"

// The rules select by object name, so frames and labels inside a card keep their own look.

ModernCard::ModernCard(QWidget* parent) : QFrame(parent)
{
    const bool light = current_theme.name == QLatin1String("light");
    setObjectName(QStringLiteral("ModernCard"));
    setStyleSheet(QStringLiteral("#ModernCard { background-color: %1; border-radius: 8px; border: 1px solid %2; }")
                      .arg(current_theme.bg_surface,
                           light ? QStringLiteral("rgba(0,0,0,0.06)") : QStringLiteral("rgba(255,255,255,0.06)")));
}

// The application sheet's card looks give the flat card its surface.
FlatCard::FlatCard(QWidget* parent) : QFrame(parent) { setObjectName(QStringLiteral("FlatCard")); }
