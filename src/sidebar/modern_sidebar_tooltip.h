#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// A painted tooltip window: a dark rounded bubble with a left-pointing arrow and a soft shadow
// around one line of white text. The same colours in both themes. Never takes focus.
class ModernSidebarTooltip : public QWidget {
    Q_OBJECT

public:
    explicit ModernSidebarTooltip(const QString& text, QWidget* parent = nullptr);

    // Shows the window at once, its left edge `x_offset` px from the anchor's top-right corner
    // and vertically centred on the anchor (rounded down).
    void show_beside(const QWidget* anchor, int x_offset);

    // Hides a shown tooltip, schedules its deletion and clears the pointer.
    static void dismiss(QPointer<ModernSidebarTooltip>& tooltip);

    QString text;
    const int shadow_margin = 8;
    const int arrow_width = 8;
    const int arrow_height = 12;
    int rect_w = 0;
    int rect_h = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
};
