#pragma once

#include "data/json_text.h"
#include "operations/report_templates/template_design.h"

#include <QDialog>
#include <QHash>

class QLabel;
class QScrollArea;
class QSpinBox;
class QVBoxLayout;

// The frame of the quick image settings popup of one saved template: "Image & Dimension
// Settings" over a scrolled column and Cancel / Save Settings. A kind adds its picture sections
// (Browse, the path, a height and a width box and a small preview), header and footer first,
// and its other fields, then calls finish(). It writes nothing: the kind's _on_save keeps the
// result for the caller.
class TemplateImageSettingsDialog : public QDialog {
    Q_OBJECT

public:
    QSpinBox* header_height_sp;
    QSpinBox* header_width_sp;
    QLabel* header_preview;
    QLabel* header_path_input;
    QSpinBox* footer_height_sp;
    QSpinBox* footer_width_sp;
    QLabel* footer_preview;
    QLabel* footer_path_input;

    // A spin box in the dialog's look, `width` wide; the kind sets its range and value.
    static QSpinBox* compact_spin_box(int width);

    // Keeps what the dialog shows and closes it as saved.
    virtual void _on_save() = 0;
    void _pick_file(QLabel* target_lbl);
    static void _update_preview(QLabel* label, const QString& path);

protected:
    // The label text of a section without a picture.
    static const QString kNoFile;

    TemplateImageSettingsDialog(const TemplateDesign& tmpl, int min_width, int max_height, QWidget* parent);

    // The size and weight go into the style sheet too: the dialog's label rule would override
    // the font.
    static QLabel* text_label(const QString& text, int point_size, const QString& color,
                              QFont::Weight weight = QFont::Normal, const QString& extra = {});
    // The picture the template's own column holds (`stored`), else the text at `key` of
    // `styled`, else kNoFile.
    static QString stored_picture(const QString& stored, const Json& styled, const char* key);
    // The label's path, or empty for "No file selected".
    static QString path_of(const QLabel* label);

    // `path`: the stored picture, or kNoFile.
    void add_picture_section(const QString& title, const QString& path, QSpinBox* sp_h, QSpinBox* sp_w,
                             QLabel*& path_label, QLabel*& preview);
    // Ends the column and adds the buttons.
    void finish(const QString& save_text);
    // The height follows the content up to the maximum; the scroll area takes what is left over.
    void fit_height_to_content();

    QVBoxLayout* sections;

private:
    QVBoxLayout* _main;
    QScrollArea* _scroll;
    QWidget* _content;
    // Each section's path label to its preview.
    QHash<QLabel*, QLabel*> _previews;
};
