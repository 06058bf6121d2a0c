#include "unwired/pages/page_design/body_styling/live_preview.h"

#include "unwired/render/html_preview/preview_page.h"
#include "unwired/render/html_preview/preview_requests.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#if CORVUN_HAS_WEBENGINE
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

// Refuses every request of the shown page but its own and the pictures it names.
class PreviewRequestFilter : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        const auto type = info.resourceType();
        info.block(!allowed.allows(info.requestUrl(), type == QWebEngineUrlRequestInfo::ResourceTypeMainFrame,
                                   type == QWebEngineUrlRequestInfo::ResourceTypeImage));
    }

    PreviewRequests allowed;
};

const bool LivePreview::HAS_WEBENGINE = true;
#else
const bool LivePreview::HAS_WEBENGINE = false;
#endif

LivePreview::LivePreview(QWidget* parent) : QWidget(parent) { _build(); }

void LivePreview::_build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(QStringLiteral("👁 Live Preview (A4 Format)"));
    group->setObjectName(QStringLiteral("LivePreviewBox"));
    auto* inner = new QVBoxLayout(group);
    layout->addWidget(group);
#if CORVUN_HAS_WEBENGINE
    web = new QWebEngineView;
    web->setMinimumHeight(600);
    web->setMaximumHeight(900);
    inner->addWidget(web);
    // Off the record, so nothing of the mock-up is kept on disk. Made after the view, so that the
    // page using it is gone before it is.
    auto* profile = new QWebEngineProfile(this);
    requests_ = new PreviewRequestFilter(profile);
    profile->setUrlRequestInterceptor(requests_);
    auto* page = new QWebEnginePage(profile, web);
    page->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
    page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    page->settings()->setAttribute(QWebEngineSettings::AutoLoadIconsForPage, false);
    web->setPage(page);
#else
    fallback = new QLabel(QStringLiteral("Please install Qt WebEngine for live preview"));
    fallback->setAlignment(Qt::AlignCenter);
    fallback->setMinimumHeight(300);
    fallback->setObjectName(QStringLiteral("LivePreviewNotice"));
    inner->addWidget(fallback);
#endif
}

#if CORVUN_HAS_WEBENGINE
void LivePreview::update_preview(const QString& header_html, const QString& footer_html, const Json& lab_info,
                                 const Json& body_cfg)
{
    const QString page = LivePreviewPage::_build_page(header_html, footer_html, lab_info, body_cfg);
    requests_->allowed = PreviewRequests::of_page(page);
    // The engine shows files only to a page of a file origin; the filter keeps that to the
    // pictures the page names.
    web->setHtml(page, QUrl(QStringLiteral("file:///")));
    emit updated();
}
#else
void LivePreview::update_preview(const QString&, const QString&, const Json&, const Json&) { emit updated(); }
#endif
