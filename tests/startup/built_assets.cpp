// Linked into every test program: a program started by hand, outside ctest, finds the icons and
// pictures of the build it belongs to. ctest names the same folder; a test that points the
// variable elsewhere still does so in its own main().
#include <QByteArray>
#include <QtGlobal>

namespace {

struct BuiltAssets {
    BuiltAssets()
    {
        if (qEnvironmentVariableIsEmpty("CORVUN_ASSETS_DIR"))
            qputenv("CORVUN_ASSETS_DIR", QByteArray(CORVUN_BUILT_ASSETS_DIR));
    }
} const built_assets;

}  // namespace
