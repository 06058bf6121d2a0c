#pragma once

#include <QString>
#include <QStringList>

class FlowLayout;
class QComboBox;
class QHBoxLayout;
class QMenu;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QWidget;

// The parts the report and invoice designers' layout bars are both made of: the strip of
// page-wide options under the toolbar, in the look of the live theme when the bar is built.
class LayoutBarRow {
public:
    // Makes `area` the bar, a 46-high strip that wraps its groups onto more rows where it is too
    // narrow for them on one, and grows to hold them.
    explicit LayoutBarRow(QScrollArea* area);
    // Puts the rows into the bar; once, after the last control.
    void finish();

    // A group's heading ("LAYOUT").
    void group(const QString& text);
    // A field caption ("T").
    void caption(const QString& text);
    // The caption and a spin box of `minimum` to `maximum` px at `value`, not yet connected.
    QSpinBox* spin(const QString& caption, int minimum, int maximum, int value);
    QComboBox* combo(const QStringList& entries);
    QPushButton* button(const QString& text);
    // A 28-high button with a small icon in front, for a menu the caller attaches.
    QPushButton* menu_button(const QString& text, const QString& icon, int min_width);
    // A 24 x 24 colour swatch; show a colour on it with swatch_style.
    QPushButton* swatch(const QString& tooltip);
    void separator();

    // Gives a menu opened from the bar the bar's look.
    static void use_menu_look(QMenu* menu);
    // The look of a swatch showing `colour`.
    static QString swatch_style(const QString& colour, const QString& radius = QStringLiteral("6px"));

private:
    QHBoxLayout* row();

    QScrollArea* _area;
    QWidget* _inner;
    FlowLayout* _rows;
    // The group being filled; null until a control starts the next one.
    QHBoxLayout* _row = nullptr;
};
