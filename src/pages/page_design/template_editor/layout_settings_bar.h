#pragma once

#include "operations/report_templates/template_defaults.h"

#include <QHash>
#include <QScrollArea>
#include <QStringList>
#include <QVariant>

class LayoutBarRow;
struct PageLayoutOptions;
class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;

// The designer's strip of page-level options: margins, section gap and padding, the global
// border, and the sections repeated on every page or hidden. Each change is reported as one
// layout option; restore() shows stored options without reporting anything.
class LayoutSettingsBar : public QScrollArea {
    Q_OBJECT

public:
    explicit LayoutSettingsBar(QWidget* parent = nullptr);

    // Every control from `layout_options`; a border style the combo does not offer leaves it as
    // it was.
    void restore(const PageLayoutOptions& layout_options);

    QSpinBox* spin_box(const QString& key) const { return _spins.value(key); }
    QComboBox* border_style_combo() const { return _border_style_combo; }
    QPushButton* border_color_button() const { return _border_color_btn; }
    QString border_color() const { return _border_color; }
    QMenu* repeat_menu() const { return _repeat_menu; }
    QMenu* visibility_menu() const { return _visibility_menu; }
    QStringList static_sections() const { return _static_sections; }
    QStringList hidden_sections() const { return _hidden_sections; }

signals:
    void option_changed(const QString& key, const QVariant& value);

private:
    void _add_spin(LayoutBarRow& bar, const QString& caption, const QString& key, int maximum, int start);
    void _build_repeat_menu();
    void _build_visibility_menu();
    void _on_static_section_toggled(const QString& key, bool checked);
    void _on_section_visibility_toggled(const QString& key, bool checked);
    void _pick_border_color();
    void _show_border_color(const QString& radius);

    QHash<QString, QSpinBox*> _spins;
    QComboBox* _border_style_combo = nullptr;
    QString _border_color = template_defaults::kBorderColor;
    QPushButton* _border_color_btn = nullptr;
    QPushButton* _repeat_btn = nullptr;
    QMenu* _repeat_menu = nullptr;
    QStringList _static_sections = {QStringLiteral("header"), QStringLiteral("footer")};
    QHash<QString, QAction*> _repeat_actions;
    QPushButton* _visibility_btn = nullptr;
    QMenu* _visibility_menu = nullptr;
    QStringList _hidden_sections;
    QHash<QString, QAction*> _visibility_actions;
};
