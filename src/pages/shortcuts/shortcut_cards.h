#pragma once

#include <QList>
#include <QString>

// One keyboard shortcut as the shortcuts page shows it.
struct ShortcutCard {
    QString keys;
    QString page;
    QString action;
    QString icon;
    QString color_light;
    QString color_dark;
};

// The seven cards, top to bottom. Kept apart from the main window's live shortcuts.
extern const QList<ShortcutCard> SHORTCUTS;
