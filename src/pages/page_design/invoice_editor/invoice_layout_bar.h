#pragma once

#include "pages/page_design/design_settings.h"
#include "ui/style/designer_colours.h"

#include <QList>
#include <QScrollArea>
#include <QString>
#include <QVariant>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QSpinBox;

// The invoice designer's strip of design-wide settings under its toolbar: the four page margins,
// the primary colour, the font, the three picture uploads and the Show / Hide menu of the
// sections. It holds no design: a user's change leaves as a signal, and the designer shows the
// design on it through the show_ functions, which send nothing.
class InvoiceLayoutBar : public QScrollArea {
    Q_OBJECT

public:
    // The colour the swatch shows until the design's first reaches it.
    static inline const QString START_COLOUR = PRESET_INVOICE_PRIMARY;

    explicit InvoiceLayoutBar(QWidget* parent = nullptr);

    // The margin boxes holding what `settings` has of margin_top, margin_bottom, margin_left and
    // margin_right, each inside its range; a value that is no finite number leaves its box as it was.
    void show_margins(const DesignSettings& settings);
    void show_colour(const QString& colour);
    // The Show / Hide entries whose keys `settings` holds, ticked by their values.
    void show_visibility(const DesignSettings& settings);

    QAction* visibility_entry(const QString& label) const;

    QSpinBox* _m_t = nullptr;
    QSpinBox* _m_b = nullptr;
    QSpinBox* _m_l = nullptr;
    QSpinBox* _m_r = nullptr;
    QPushButton* color_btn = nullptr;
    QComboBox* font_combo = nullptr;
    QPushButton* header_btn = nullptr;
    QPushButton* footer_btn = nullptr;
    QPushButton* sig_btn = nullptr;
    QPushButton* _visibility_btn = nullptr;
    QMenu* _vis_menu = nullptr;

signals:
    void setting_changed(const QString& key, const QVariant& value);
    // A picture to pick for a path key ("header_img_path").
    void upload_requested(const QString& key);
    void colour_requested();

private:
    QList<QAction*> _visibility_entries;
};
