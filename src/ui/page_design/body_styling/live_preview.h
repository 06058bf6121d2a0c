#pragma once

#include "data/json_text.h"

#include <QWidget>

class QLabel;

// The live A4 page preview of the header and footer designer. A page would be shown in an
// embedded web view; this build carries no Qt WebEngine, so the widget shows a notice in its
// place and update_preview does nothing. The page text itself is built by
// LivePreviewPage::_build_page (render/html_preview/preview_page.h), which is complete and
// needs no widget.
class LivePreview : public QWidget {
    Q_OBJECT

public:
    // Whether this build shows pages: it has no web engine.
    static constexpr bool HAS_WEBENGINE = false;

    explicit LivePreview(QWidget* parent = nullptr);

    // The designer's refresh: its generated header and footer HTML, the lab information and
    // the `table`, `patient` and `pathologist` maps under `body_cfg`. Without a web engine
    // there is no view to load, so nothing is shown; `updated` is emitted all the same.
    void update_preview(const QString& header_html, const QString& footer_html, const Json& lab_info,
                        const Json& body_cfg = Json::object());

    // The notice shown in place of the web view.
    QLabel* fallback;

signals:
    // Each update_preview call, once it is done.
    void updated();

private:
    void _build();
};
