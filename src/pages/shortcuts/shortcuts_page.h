#pragma once

#include <QWidget>

class QFrame;
struct ShortcutCard;
struct Theme;

// The read-only sheet of the program's keyboard shortcuts, one card each. It registers no
// shortcut and has no page hook: the main window hides the ribbon's search box for it.
class ShortcutsPage : public QWidget {
    Q_OBJECT

public:
    explicit ShortcutsPage(QWidget* parent = nullptr);

private:
    QFrame* _build_card(const ShortcutCard& sc, const Theme& theme);
};
