/*
 * Checks the two palettes, switching between them, and the choice of theme at program start. The
 * in-process tests switch through ThemeManager and look at the shared object current_theme, which
 * init() puts back to light. Start-up loading happens once per process, so those tests write a
 * database and run this same executable again with a mode argument. main() then acts as the child:
 * it loads the theme, prints its name and exits, and the parent compares that output.
 */
#include "data/connection.h"
#include "data/local_db.h"
#include "support/temp_app_data.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <cstdio>

namespace {

// Child-process modes: the saved theme is loaded once per process, so each case runs in a fresh
// one and prints the resulting theme name.
constexpr const char* kLoadOnce = "--load-saved-theme";
constexpr const char* kLoadTwice = "--load-saved-theme-twice";

// What the child finds at start: no database file, a database without app_settings, the table
// without a theme_mode row, a stored value, or a database created through LocalDatabase.
enum class SavedTheme { NoFile, NoTable, NoRow, Value, ProgramDatabase };

void make_database(const QString& path, SavedTheme saved, const QString& value)
{
    // Returns before mkpath, because the NoFile case later checks that not even the folder exists.
    if (saved == SavedTheme::NoFile) return;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (saved == SavedTheme::ProgramDatabase) {
        // The file as the program itself leaves it: full schema, WAL journal.
        LocalDatabase program(path);
        // OR REPLACE makes the write work whether or not the schema already brought a theme_mode
        // row; a plain INSERT would fail on a duplicate key.
        program.get_connection().execute(
            QStringLiteral("INSERT OR REPLACE INTO app_settings (key, value) VALUES ('theme_mode', ?)"), {value});
        program.get_connection().commit();
        // Leaving the block destroys `program`, so this process no longer holds the object when
        // the child starts.
        return;
    }
    auto db = Db::open(path);
    if (saved == SavedTheme::NoTable) {
        db->execute(QStringLiteral("CREATE TABLE other (x TEXT)"));
    } else {
        db->execute(QStringLiteral("CREATE TABLE app_settings (key TEXT PRIMARY KEY, value TEXT)"));
        // A decoy: the value is 'dark' but under another key. A loader that ignored the key would
        // report dark in the "no row" case, where light is expected.
        db->execute(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('language', 'dark')"));
        if (saved == SavedTheme::Value) {
            db->execute(QStringLiteral("INSERT INTO app_settings (key, value) VALUES ('theme_mode', ?)"), {value});
        }
    }
    db->commit();
}

// Runs this executable in a child mode and returns the theme name it prints. QProcess passes on
// the environment of this process, so the child sees the same APPDATA.
QString run_child(const char* mode)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode)});
    // Also false when the child cannot be started. The returned text equals no theme name, so the
    // caller's comparison fails instead of passing by accident.
    if (!child.waitForFinished(30000)) return QStringLiteral("<no answer>");
    return QString::fromUtf8(child.readAllStandardOutput()).trimmed();
}

}  // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and each data row, so no case depends on the theme left by
    // the one before.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    // Qt Test runs the slots in the order they are declared, so this one has to stay ahead of
    // every_switch_emits_once(), which creates the demand for the signal object.
    void set_theme_before_the_signal_exists_still_switches()
    {
        // Runs before any test asks for the signal object.
        ThemeManager::set_theme(QStringLiteral("dark"));
        QCOMPARE(current_theme.name, QStringLiteral("dark"));
    }

    void palettes_hold_their_values_data()
    {
        QTest::addColumn<QString>("light");
        QTest::addColumn<QString>("dark");
        QTest::addColumn<QString>("light_value");
        QTest::addColumn<QString>("dark_value");
        // The field name doubles as the row tag, so a failure names the wrong palette entry.
        auto row = [](const char* field, const QString& l, const QString& d, const char* lv, const char* dv) {
            QTest::newRow(field) << l << d << QString::fromLatin1(lv) << QString::fromLatin1(dv);
        };
        const Theme& L = LIGHT_THEME;
        const Theme& D = DARK_THEME;
        row("name", L.name, D.name, "light", "dark");
        row("bg_surface", L.bg_surface, D.bg_surface, "#FFFFFF", "#151B2B");
        row("bg_sidebar", L.bg_sidebar, D.bg_sidebar, "#FFFFFF", "#0A0D14");
        row("secondary", L.secondary, D.secondary, "#2563EB", "#20C997");
        row("accent_2", L.accent_2, D.accent_2, "#DBEAFE", "#064E3B");
        row("accent_3", L.accent_3, D.accent_3, "#E0E7FF", "#064E3B");
        row("ribbon_tab_hover", L.ribbon_tab_hover, D.ribbon_tab_hover, "#EAF2FF", "rgba(59, 130, 246, 0.12)");
        row("ribbon_group_label", L.ribbon_group_label, D.ribbon_group_label, "#6B7C93", "#64748B");
        row("bg_hover", L.bg_hover, D.bg_hover, "#EAF4FF", "rgba(59, 130, 246, 0.08)");
        row("bg_zebra", L.bg_zebra, D.bg_zebra, "#F8F9FA", "#0E131F");
        row("text_muted", L.text_muted, D.text_muted, "#6C757D", "#64748B");
        row("badge_info_fg", L.badge_info_fg, D.badge_info_fg, "#0369A1", "#38BDF8");
        row("table_header_bg", L.table_header_bg, D.table_header_bg, "#F8F9FA", "#111827");
        row("table_header_text", L.table_header_text, D.table_header_text, "#495057", "#94A3B8");
        row("hover_light_blue", L.hover_light_blue, D.hover_light_blue, "#EAF4FF", "rgba(59, 130, 246, 0.10)");
        row("link_text", L.link_text, D.link_text, "#0B5ED7", "#60A5FA");
        row("input_focus_glow", L.input_focus_glow, D.input_focus_glow, "rgba(11,94,215,0.15)",
            "rgba(59,130,246,0.25)");
        row("input_border", L.input_border, D.input_border, "#D0D7E5", "#1E293B");
        row("input_focus_border", L.input_focus_border, D.input_focus_border, "#0B5ED7", "#3B82F6");
    }

    void palettes_hold_their_values()
    {
        QFETCH(QString, light);
        QFETCH(QString, dark);
        QFETCH(QString, light_value);
        QFETCH(QString, dark_value);
        QCOMPARE(light, light_value);
        QCOMPARE(dark, dark_value);
    }

    void palettes_share_their_metrics()
    {
        for (const Theme* theme : {&LIGHT_THEME, &DARK_THEME}) {
            QCOMPARE(theme->spacing_md, 16);
            QCOMPARE(theme->spacing_sidebar_gap, 0);
            QCOMPARE(theme->font_size_caption, 11);
            QCOMPARE(theme->card_shadow_offset, 2);
            QCOMPARE(theme->content_max_width, 1400);
        }
    }

    // Only the exact lower-case "dark" selects the dark palette; other case, an empty name or a
    // typing error ends in light.
    void set_theme_copies_the_chosen_palette_into_the_live_object_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark") << QStringLiteral("dark") << true;
        QTest::newRow("light") << QStringLiteral("light") << false;
        QTest::newRow("DARK") << QStringLiteral("DARK") << false;
        QTest::newRow("Dark") << QStringLiteral("Dark") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("misspelt") << QStringLiteral("drak") << false;
    }

    void set_theme_copies_the_chosen_palette_into_the_live_object()
    {
        QFETCH(QString, asked);
        QFETCH(bool, dark);
        // Starting from dark makes each light expectation need a real change: for "drak" the
        // object must go from dark to light, not just stay as init() left it.
        ThemeManager::set_theme(QStringLiteral("dark"));
        Theme& held_before = ThemeManager::current();
        ThemeManager::set_theme(asked);
        const Theme& expected = dark ? DARK_THEME : LIGHT_THEME;
        // The reference was taken before the switch. It must still be the live object and show the
        // new values, so code that keeps a Theme& needs no new lookup after a switch.
        QVERIFY(&held_before == &current_theme);
        QVERIFY(&ThemeManager::current() == &current_theme);
        QVERIFY(held_before == expected);
        QVERIFY(&ThemeManager::get_theme(asked) == &expected);
        QCOMPARE(current_theme.spacing_md, 16);
        // The palettes themselves are never touched by a switch.
        QCOMPARE(LIGHT_THEME.name, QStringLiteral("light"));
        QCOMPARE(DARK_THEME.bg_surface, QStringLiteral("#151B2B"));
    }

    // Emission does not depend on a change: asking for dark twice gives two signals, so the count
    // is 2 and the handler sees "dark" both times.
    void every_switch_emits_once()
    {
        ThemeSignal* signal = ThemeManager::signal();
        QVERIFY(signal == ThemeManager::signal());
        QSignalSpy spy(signal, &ThemeSignal::theme_changed);
        QStringList seen;
        connect(signal, &ThemeSignal::theme_changed, this, [&] { seen << current_theme.name; });
        ThemeManager::set_theme(QStringLiteral("dark"));
        ThemeManager::set_theme(QStringLiteral("dark"));
        QCOMPARE(spy.count(), 2);
        // The handler runs synchronously and already sees the new values.
        QCOMPARE(seen, (QStringList{QStringLiteral("dark"), QStringLiteral("dark")}));
        // The receiver `this` outlives this function, while the lambda holds a reference to the
        // local `seen`. Left connected, the set_theme() in the next init() would write to a
        // destroyed list.
        disconnect(signal, nullptr, this, nullptr);
    }

    void saved_theme_mode_decides_the_start_theme_data()
    {
        QTest::addColumn<int>("saved");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("dark") << int(SavedTheme::Value) << QStringLiteral("dark") << QStringLiteral("dark");
        QTest::newRow("light") << int(SavedTheme::Value) << QStringLiteral("light") << QStringLiteral("light");
        QTest::newRow("Dark") << int(SavedTheme::Value) << QStringLiteral("Dark") << QStringLiteral("light");
        // The stored value is compared without trimming, so "dark " with its blank counts as
        // unknown and gives light.
        QTest::newRow("dark with blank") << int(SavedTheme::Value) << QStringLiteral("dark ")
                                         << QStringLiteral("light");
        QTest::newRow("program database, dark")
            << int(SavedTheme::ProgramDatabase) << QStringLiteral("dark") << QStringLiteral("dark");
        QTest::newRow("no row") << int(SavedTheme::NoRow) << QString() << QStringLiteral("light");
        QTest::newRow("no table") << int(SavedTheme::NoTable) << QString() << QStringLiteral("light");
        QTest::newRow("no file") << int(SavedTheme::NoFile) << QString() << QStringLiteral("light");
    }

    void saved_theme_mode_decides_the_start_theme()
    {
        QFETCH(int, saved);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // Has to exist before the database is made and stay alive until the last check, since its
        // path is used throughout.
        TempAppData data;
        make_database(data.db_path(), SavedTheme(saved), value);
        QCOMPARE(run_child(kLoadOnce), expected);
        // Loading must not create the database: the file exists afterwards exactly when
        // make_database() wrote one.
        QCOMPARE(QFileInfo::exists(data.db_path()), saved != int(SavedTheme::NoFile));
        // Says something only for NoFile, where the containing folder must be missing too; for the
        // other cases the second half is already true.
        QVERIFY(!QFileInfo::exists(QFileInfo(data.db_path()).absolutePath()) || saved != int(SavedTheme::NoFile));
    }

    // The folder starts without a database, the child writes one with dark between its two loads,
    // and the answer must still be light.
    void a_failed_load_is_never_repeated()
    {
        TempAppData data;
        QCOMPARE(run_child(kLoadTwice), QStringLiteral("light"));
    }
};

int main(int argc, char** argv)
{
    // Handled before QApplication and the test object are created, so the child does only the
    // load. Any other arguments fall through to qExec(), which keeps the usual Qt Test options
    // working.
    if (argc == 2 && (qstrcmp(argv[1], kLoadOnce) == 0 || qstrcmp(argv[1], kLoadTwice) == 0)) {
        _ensure_theme_loaded();
        if (qstrcmp(argv[1], kLoadTwice) == 0) {
            // The first call found no file; a dark setting that appears later is not read.
            make_database(QString::fromUtf8(qgetenv("APPDATA")) + QStringLiteral("/CorvunV2/CorvunV2.db"),
                          SavedTheme::Value, QStringLiteral("dark"));
            _ensure_theme_loaded();
        }
        // Standard output is the whole answer to run_child(), which trims the newline; further
        // output here would break the comparison.
        std::printf("%s\n", qPrintable(current_theme.name));
        return 0;
    }
    QApplication app(argc, argv);
    ThemeTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_theme.moc"
