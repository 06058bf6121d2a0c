#pragma once

#include "app/main_window.h"
#include "app/page_table.h"
#include "auth/auth_manager.h"
#include "support/loopback_probe_targets.h"
#include "support/recording_services.h"

#include <QSize>
#include <QtTest>

// The real main window of the user signed in to `auth`, over recording services and offline
// probes, shown at `screen` size. Header-only: the tests that use it link the pages layer.
struct DeskWindow {
    DeskWindow(AuthManager& auth, QSize screen) : window(auth, default_page_table(), hub, refused_probe_targets())
    {
        window.resize(screen);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) QTest::qFail("window not shown", __FILE__, __LINE__);
    }

    // Switches the window to page `id`; the page as a `Page`, or null.
    template <typename Page>
    Page* switch_to(const QString& id)
    {
        window.switch_page(id);
        return dynamic_cast<Page*>(window.pages.value(id));
    }

    RecordingServices services;
    ServiceHub hub = services.hub();
    MainWindow window;
};
