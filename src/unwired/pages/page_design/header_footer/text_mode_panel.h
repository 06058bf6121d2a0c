#pragma once

#include "data/json_text.h"

#include <QStringList>
#include <QWidget>

class BackgroundOptions;
class LogoControls;
class ModernEffects;
class QComboBox;
class TextDesignControls;

// A band designed from a text template: background, text styling, layout style, logo and
// effects, each in a group of its own. Every change of a group, and of the layout, is passed
// on as one `settings_changed`.
class TextModePanel : public QWidget {
    Q_OBJECT

public:
    static const QStringList LAYOUTS;

    explicit TextModePanel(const QString& section_label = QStringLiteral("Header"), QWidget* parent = nullptr);

    // background, text, layout, logo, effects.
    Json get_config() const;
    // Hands each group its map (an empty one when missing) and selects the layout ("Left Logo +
    // Right Text" when missing; a name that matches none, case counting, keeps the current one).
    // Throws std::invalid_argument, changing nothing, when cfg is not a map.
    void set_config(const Json& cfg);
    void reset();

    QString section_label;
    BackgroundOptions* background;
    TextDesignControls* text_controls;
    QComboBox* layout_combo;
    LogoControls* logo;
    ModernEffects* effects;

signals:
    void settings_changed();

private:
    void _build();
};
