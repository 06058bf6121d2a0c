#pragma once

#include "data/json_text.h"

#include <QWidget>

class ImageModePanel;
class QRadioButton;
class QStackedWidget;
class TextModePanel;

// One band of the report page, the header or the footer: an uploaded picture or a text design,
// chosen by two radio buttons whose ids are the stack's pages (0 image, 1 text). Both mode
// panels keep their values whichever is shown. `changed` passes on every change of either
// panel and adds one for each switch of mode.
class SectionPanel : public QWidget {
    Q_OBJECT

public:
    explicit SectionPanel(const QString& title = QStringLiteral("Header"), QWidget* parent = nullptr);

    // "image" or "text".
    QString get_type() const;
    // The shown mode's map only.
    Json get_config() const;
    // Exactly "text" shows and loads the text panel; any other type the image panel. The mode
    // switches first, then the panel's set_config runs, whose error goes to the caller.
    void set_type_and_config(const QString& type_, const Json& cfg);
    // Image mode, both panels at their defaults.
    void reset();

    QString title;
    QRadioButton* radio_image;
    QRadioButton* radio_text;
    QStackedWidget* stack;
    ImageModePanel* image_panel;
    TextModePanel* text_panel;

signals:
    void changed();

private:
    void _build();
    void _on_mode_change(int id_, bool checked);
};
