#pragma once

#include "render/page/signing_pathologist.h"
#include "unwired/pages/page_design/preview_items/section_content_item.h"

#include <QImage>
#include <QPair>
#include <QString>

// Who signs the report: one block per pathologist (name, designation, education and an optional
// signature image before, after, left or right of the text), side by side or stacked, aligned
// left, centred or right, with up to three free label/value lines under the first block. The
// blocks are drawn by set_pathologist and the panel's apply only.
class PathologistItem : public SectionContentItem {
public:
    PathologistItem(double x, double y, double w, double h);

    // Shows these signers in this order (a copy: later changes to the caller's list show only
    // when it is handed over again); an empty list leaves the placeholder.
    void set_pathologist(const SigningPathologists& pathologists);
    // One signer.
    void set_pathologist(const SigningPathologist& pathologist);

protected:
    bool _has_data() const override { return !_pathologists_list.isEmpty(); }
    void _render();
    // One block in the column at `cx`, `col_w` wide, from `y_start`; returns the y below it.
    double _render_one(const SigningPathologist& pathologist, double cx, double col_w, double y_start,
                       const QList<QPair<QString, QString>>& flex_lines);
    // ("bold", name), ("normal", designation), ("normal", education) as the show flags allow.
    QList<QPair<QString, QString>> _collect_lines(const SigningPathologist& pathologist) const;
    // The signature in the slot at `cx`, `col_w` wide, at `y0`; returns y0 + 35, or y0 when
    // none is shown.
    double _render_signature(const SigningPathologist& pathologist, double cx, double col_w, double y0);
    QList<PopupField> _get_popup_fields() const override;
    void _on_popup_applied(const QVariantMap& values) override;

    SigningPathologists _pathologists_list;
    QList<QGraphicsItem*> _data_items;

private:
    double draw_text(const SigningPathologist& pathologist, double x, double y, double avail_w);
    // The signature scaled to 30 high: the signer's own file, else global_sig_path; null when
    // none is set or none loads.
    QImage signature_image(const SigningPathologist& pathologist) const;
    double aligned_x(double x, double avail_w, double content_w) const;
};
