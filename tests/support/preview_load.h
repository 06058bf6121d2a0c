#pragma once

#include "unwired/pages/page_design/body_styling/live_preview.h"

#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#if CORVUN_HAS_WEBENGINE
#include <QWebEngineView>
#endif

// Runs `update`, which hands `preview` a page, and waits until its web view has loaded that page
// and shows it: the view's loadFinished, then a picture that is not one colour. Without a web
// view there is nothing to wait for. False when the page did not load in time.
inline bool load_preview_page(LivePreview& preview, const std::function<void()>& update, int timeout_ms = 30000)
{
#if CORVUN_HAS_WEBENGINE
    QSignalSpy loaded(preview.web, &QWebEngineView::loadFinished);
    update();
    if (!loaded.wait(timeout_ms) || !loaded.last().first().toBool()) return false;
    const auto drawn = [&preview] {
        const QImage shot = preview.web->grab().toImage();
        for (int y = 0; y < shot.height(); y += 4) {
            for (int x = 0; x < shot.width(); x += 4) {
                if (shot.pixel(x, y) != shot.pixel(0, 0)) return true;
            }
        }
        return false;
    };
    return QTest::qWaitFor(drawn, timeout_ms);
#else
    update();
    Q_UNUSED(preview);
    Q_UNUSED(timeout_ms);
    return true;
#endif
}
