#pragma once

#include <QList>
#include <QString>

// One keyboard shortcut as the shortcuts page shows it.
struct ShortcutCard {
    QString keys;
    QString page;
    QString action;
    QString icon;
    // The palette accent the card is drawn in (see named_accents).
    QString accent;
};

// The seven cards, top to bottom. Kept apart from the main window's live shortcuts.
extern const QList<ShortcutCard> SHORTCUTS;
