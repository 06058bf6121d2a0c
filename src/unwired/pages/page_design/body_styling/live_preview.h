#pragma once

#include "data/json_text.h"

#include <QWidget>

class QLabel;
class QWebEngineView;
class PreviewRequestFilter;

// The live A4 page preview of the header and footer designer: the page that
// LivePreviewPage::_build_page (render/html_preview/preview_page.h) builds, shown in an embedded
// web view. A build without Qt WebEngine shows a notice in the view's place instead, and
// update_preview shows nothing.
class LivePreview : public QWidget {
    Q_OBJECT

public:
    // Whether this build has the web engine, decided when it was configured.
    static const bool HAS_WEBENGINE;

    explicit LivePreview(QWidget* parent = nullptr);

    // The designer's refresh: its generated header and footer HTML, the lab information and
    // the `table`, `patient` and `pathologist` maps under `body_cfg`. The whole page is built
    // again and replaces the one shown; a body it cannot be built from throws
    // std::invalid_argument and leaves the page shown as it was. `updated` follows each call
    // that did not throw.
    void update_preview(const QString& header_html, const QString& footer_html, const Json& lab_info,
                        const Json& body_cfg = Json::object());

    // The view, or null without the web engine.
    QWebEngineView* web = nullptr;
    // The notice shown in place of the view, or null with the web engine.
    QLabel* fallback = nullptr;

signals:
    void updated();

private:
    void _build();

    PreviewRequestFilter* requests_ = nullptr;
};
