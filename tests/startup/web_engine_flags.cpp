// Linked into every test program that makes a web view; runs before main(), so before the
// application object exists and the engine reads its flags.
#include <QByteArray>
#include <QCoreApplication>

#include <unistd.h>

namespace {

struct EngineFlags {
    EngineFlags()
    {
        // The headless platform has no GPU; the engine's own traffic (updates of its components,
        // pings, reporting) has no place on a closed network.
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        flags +=
            " --disable-gpu --disable-background-networking --disable-component-update"
            " --disable-domain-reliability --no-pings --disable-breakpad";
        // Chromium refuses to start as root inside its sandbox.
        if (geteuid() == 0) flags += " --no-sandbox";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    }
} const engine_flags;

}  // namespace
