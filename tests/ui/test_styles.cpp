/*
 * Builds the application's style sheet for the light and dark themes and checks it as text, as
 * pixels of grabbed widgets, and as behaviour when it is applied or reapplied. A slot ending in
 * _data fills a table, and the slot of the same name without the ending runs once per row. The
 * slots share process-wide state: the current theme, the sheet on qApp and what the styling code
 * remembers of its last apply, so their order matters. Choosing a theme restyles nothing by itself
 * here, so a test that needs the application's sheet in that theme calls apply_global_styles()
 * after set_theme().
 */
#include "ui/icon_combo_box.h"
#include "ui/icon_loader.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyleOption>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <stdexcept>

// Stands in for the application controller that start-up ties to the restyling.
class FakeController : public QObject {
    Q_OBJECT
public:
    // Counts the slot's calls, so a test can tell one reload from none or from a repeated one.
    int reloads = 0;
    // Copied inside the slot, because reading qApp afterwards could not show whether the sheet was
    // already in place when the signal arrived.
    QString sheet_seen_at_reload;
public slots:
    void soft_reload_main_window()
    {
        ++reloads;
        sheet_seen_at_reload = qApp->styleSheet();
    }
};

namespace {

// The body of the first rule whose selector line is exactly `selector`.
QString rule_body(const QString& sheet, const QString& selector)
{
    // The brace and line break are part of the search, so "QLineEdit" does not match the rule
    // "QLineEdit, QTextEdit {".
    const QString head = selector + QStringLiteral(" {\n");
    // The leading line break ties the match to the start of a line, so a longer selector that
    // merely ends the same way is passed over. A rule on the very first line has no break before
    // it, hence the separate test for position 0.
    int at = sheet.startsWith(head) ? 0 : sheet.indexOf(QStringLiteral("\n") + head);
    // The marker holds no property, so the caller's check fails and prints which selector was
    // missing.
    if (at < 0) return QStringLiteral("<no rule %1>").arg(selector);
    // indexOf() found the line break, one character before the selector. With the break at 40 and
    // a head of 12 characters, the rule starts at 41 and its body at 53.
    if (at > 0) ++at;
    const int start = at + int(head.size());
    return sheet.mid(start, sheet.indexOf(QStringLiteral("}\n"), start) - start);
}

// Returns the selector lines in sheet order, with duplicates kept, so positions in the list can be
// compared as positions in the cascade.
QStringList selectors(const QString& sheet)
{
    QStringList found;
    // MultilineOption lets ^ and $ match at line breaks, so a line is listed when it ends in " {".
    // A rule written on a single line would not be listed.
    static const QRegularExpression head(QStringLiteral("^(.+) \\{$"), QRegularExpression::MultilineOption);
    for (auto it = head.globalMatch(sheet); it.hasNext();) found << it.next().captured(1);
    return found;
}

QColor pixel(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Adds up the channel differences, from 0 for equal colours to 765 for black against white; alpha
// is left out. #151B2B against #D4A017 gives 191 + 133 + 20 = 344.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Antialiased icon strokes reach their colour only at their centre.
bool nearer_to_first(const QColor& seen, const QColor& first, const QColor& second)
{
    return distance(seen, first) < distance(seen, second);
}

}  // namespace

class StylesTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each test function and each data row, so a test starts from light
    // whatever the last one left. It does not touch the sheet on qApp.
    void init() { ThemeManager::set_theme(QStringLiteral("light")); }

    // Must run first: nothing has been applied yet in this process.
    void reapply_before_any_apply_does_nothing()
    {
        FakeController controller;
        // The connection ends with the controller, which lives on this function's stack, so later
        // tests start without this listener.
        connect(style_signal(), &StyleSignal::styles_reapplied, &controller, &FakeController::soft_reload_main_window);
        reapply_global_styles();
        // init() has already chosen a theme, so the empty sheet also shows that choosing one
        // applies nothing.
        QCOMPARE(qApp->styleSheet(), QString());
        QCOMPARE(controller.reloads, 0);
    }

    // The file dialog's folder and type combos take the form combos' outline, amber in no theme.
    void file_dialog_combos_are_outlined_as_form_combos_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << QStringLiteral("light");
        QTest::newRow("dark") << QStringLiteral("dark");
    }
    void file_dialog_combos_are_outlined_as_form_combos()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        QFileDialog dialog(nullptr, QStringLiteral("Select Logo Image"), QString(), QStringLiteral("Images (*.png)"));
        // Qt's own dialog is needed, since a native one offers no QComboBox children to look at.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // Set on the dialog and not on qApp, so the application's sheet stays as the previous test
        // left it.
        dialog.setStyleSheet(build_global_style_sheet(current_theme));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        int shown = 0;
        for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
            if (!combo->isVisible()) continue;
            ++shown;
            // Row 0 at half the width lies on the top border, away from the corners and the arrow.
            const QColor top = combo->grab().toImage().pixelColor(combo->width() / 2, 0);
            QVERIFY2(top == QColor(current_theme.border), qPrintable(combo->objectName() + ": " + top.name()));
        }
        // Without the count, the loop would also pass when it found no visible combo at all.
        QCOMPARE(shown, 2);
    }

    void sheet_values_follow_the_theme_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("property");
        auto row = [](const char* tag, const char* theme, const char* selector, const QString& property) {
            QTest::newRow(tag) << QString::fromLatin1(theme) << QString::fromLatin1(selector) << property;
        };
        row("dark line edit border", "dark", "QLineEdit, QTextEdit", QStringLiteral("border: 1px solid #D4A017;"));
        row("dark line edit hover", "dark", "QLineEdit:hover, QTextEdit:hover",
            QStringLiteral("border: 1px solid #E8B82A;"));
        row("dark line edit focus", "dark", "QLineEdit:focus, QTextEdit:focus",
            QStringLiteral("border: 2px solid #3B82F6;"));
        // The border is 2px on focus against 1px at rest. In the box model that pushes the content
        // in by a pixel on each side unless the padding shrinks as much, so the focus padding is
        // pinned here and for the combo below.
        row("dark focus padding", "dark", "QLineEdit:focus, QTextEdit:focus", QStringLiteral("padding: 7px 11px;"));
        row("light line edit border", "light", "QLineEdit, QTextEdit", QStringLiteral("border: 1px solid #E3EAF5;"));
        row("light line edit hover", "light", "QLineEdit:hover, QTextEdit:hover",
            QStringLiteral("border: 1px solid #D0D7E5;"));
        row("light line edit focus", "light", "QLineEdit:focus, QTextEdit:focus",
            QStringLiteral("border: 2px solid #0B5ED7;"));
        row("dark combo resting", "dark", "QComboBox", QStringLiteral("border: 1px solid #D4A017;"));
        row("dark spin box resting", "dark", "QSpinBox, QDoubleSpinBox", QStringLiteral("border: 1px solid #D4A017;"));
        row("combo focus padding", "light", "QComboBox:focus", QStringLiteral("padding-right: 27px;"));
        // The quotes belong to the selector as it stands in the sheet, because rule_body()
        // compares text and knows no CSS.
        row("error line edit", "dark", "QLineEdit[error=\"true\"]", QStringLiteral("border: 2px solid #F87171;"));
        row("dark base surface", "dark", "QWidget", QStringLiteral("background-color: #151B2B;"));
        row("push button radius", "light", "QPushButton", QStringLiteral("border-radius: 8px;"));
        row("push button hover", "dark", "QPushButton:hover", QStringLiteral("background-color: #2563EB;"));
        row("light pressed", "light", "QPushButton:pressed", QStringLiteral("background-color: #07408F;"));
        row("disabled text", "dark", "QPushButton:disabled", QStringLiteral("color: #64748B;"));
        row("text button hover", "dark", "QPushButton[class=\"text-button\"]:hover",
            QStringLiteral("background-color: rgba(59, 130, 246, 0.12);"));
        row("header line", "light", "QHeaderView::section", QStringLiteral("border-bottom: 3px solid #0B5ED7;"));
        row("dark check box indicator", "dark", "QCheckBox::indicator", QStringLiteral("border: 2px solid #94A3B8;"));
        row("dark scroll handle", "dark", "QScrollBar::handle:vertical", QStringLiteral("background: #475569;"));
        row("date edit drop-down", "light", "QDateEdit::drop-down", QStringLiteral("width: 32px;"));
        row("combo drop-down", "light", "QComboBox::drop-down", QStringLiteral("width: 28px;"));
        row("dark menu selection", "dark", "QMenu::item:selected",
            QStringLiteral("background-color: rgba(59, 130, 246, 0.18);"));
    }

    void sheet_values_follow_the_theme()
    {
        QFETCH(QString, theme);
        QFETCH(QString, selector);
        QFETCH(QString, property);
        // The sheet is built straight from the named theme, so neither the current theme nor qApp
        // plays a part.
        const QString body = rule_body(build_global_style_sheet(ThemeManager::get_theme(theme)), selector);
        // The indent and the line break make this a match of a whole line. Without them "color:
        // #64748B;" would also be found inside "background-color: #64748B;".
        QVERIFY2(body.contains(QStringLiteral("    ") + property + QStringLiteral("\n")), qPrintable(body));
    }

    void arrow_images_are_files_of_the_recoloured_icons_data()
    {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("colour");
        QTest::newRow("combo chevron") << "QComboBox::down-arrow"
                                       << "chevron-down"
                                       << "#6B7C93";
        QTest::newRow("date calendar") << "QDateEdit::down-arrow"
                                       << "calendar"
                                       << "#6B7C93";
        // Same icon as the row before but in another colour, so the two rules have to point to
        // files with different contents.
        QTest::newRow("date calendar under the mouse") << "QDateEdit::down-arrow:hover"
                                                       << "calendar"
                                                       << "#0B5ED7";
        QTest::newRow("spin box up") << "QSpinBox::up-arrow, QDoubleSpinBox::up-arrow"
                                     << "caret-up"
                                     << "#6B7C93";
        QTest::newRow("spin box down") << "QSpinBox::down-arrow, QDoubleSpinBox::down-arrow"
                                       << "caret-down"
                                       << "#6B7C93";
        QTest::newRow("tick") << "QCheckBox::indicator:checked"
                              << "check"
                              << "#FFFFFF";
    }

    void arrow_images_are_files_of_the_recoloured_icons()
    {
        QFETCH(QString, selector);
        QFETCH(QString, icon);
        QFETCH(QString, colour);
        const QString body = rule_body(build_global_style_sheet(LIGHT_THEME), selector);
        // Captures what stands between the quotes of the url, which the test then opens as a file
        // path.
        static const QRegularExpression url(QStringLiteral("image: url\\(\"([^\"]+)\"\\);"));
        const QRegularExpressionMatch match = url.match(body);
        QVERIFY2(match.hasMatch(), qPrintable(body));
        QFile file(match.captured(1));
        // A url that names no readable file, such as a data: one, fails here and prints what it
        // was.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(match.captured(1)));
        // Comparing with a fresh recolouring checks the icon and its colour together.
        QCOMPARE(QString::fromUtf8(file.readAll()), recolor_svg(get_raw_svg(icon), colour));
    }

    // Qt's style sheets load no data: URLs, so these would be drawn without their arrows.
    void plain_combo_and_date_edits_draw_their_arrows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("theme");
        QTest::newRow("light combo chevron") << "combo"
                                             << "light";
        QTest::newRow("dark combo chevron") << "combo"
                                            << "dark";
        QTest::newRow("light date calendar") << "date"
                                             << "light";
        QTest::newRow("dark date calendar") << "date"
                                            << "dark";
    }

    void plain_combo_and_date_edits_draw_their_arrows()
    {
        QFETCH(QString, kind);
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        std::unique_ptr<QWidget> widget;
        if (kind == QLatin1String("combo")) {
            auto* combo = new QComboBox;
            combo->addItem(QStringLiteral("x"));
            widget.reset(combo);
        } else {
            auto* edit = new QDateEdit(QDate(2026, 12, 21));
            edit->setCalendarPopup(true);
            widget.reset(edit);
        }
        // The fixed size makes the coordinates below valid: the scan covers x 110 to 155 and y 6
        // to 33 of a 160 by 40 widget, which is its right end, where the arrow sits.
        widget->resize(160, 40);
        const QImage image = widget->grab().toImage();
        const QColor arrow = QColor::fromString(ThemeManager::current().text_secondary);
        // This corner of the scanned area has to be plain background, as it is the colour the
        // arrow is told apart from.
        const QColor field = image.pixelColor(110, 6);
        int arrow_pixels = 0;
        for (int y = 6; y < 34; ++y) {
            for (int x = 110; x < 156; ++x) {
                if (nearer_to_first(image.pixelColor(x, y), arrow, field)) ++arrow_pixels;
            }
        }
        // The limit is low because a thin antialiased outline leaves few pixels closer to the
        // arrow's colour than to the field's. An even background without an arrow counts 0.
        QVERIFY2(arrow_pixels >= 6, qPrintable(QStringLiteral("%1 arrow pixels").arg(arrow_pixels)));
        // Takes the sheet back to light as well; init() would reset the theme alone.
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }

    // Without an image a ticked box was a filled square, and a disabled ticked one looked unticked.
    void a_ticked_box_shows_its_tick_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("in_table");
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%s", theme) << QString::fromLatin1(theme) << true << false;
            QTest::addRow("%s disabled", theme) << QString::fromLatin1(theme) << false << false;
            QTest::addRow("%s select-all of a list", theme) << QString::fromLatin1(theme) << true << true;
        }
    }

    void a_ticked_box_shows_its_tick()
    {
        QFETCH(QString, theme);
        QFETCH(bool, enabled);
        QFETCH(bool, in_table);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        // The inside of the indicator, clear of its border and rounded corners.
        const auto indicator = [enabled, in_table](bool ticked) {
            // Both widgets are made anew on each call, so the ticked and unticked pictures share
            // no state.
            ListTable table(
                new RowListModel<QString>({{ColumnDef(QStringLiteral("ID"))}, {ColumnDef(QStringLiteral("Name"))}}));
            // Has to come before the lookup below: findChild() returns null when there is no check
            // box, and its result is dereferenced at once.
            table.enable_multi_select();
            QCheckBox plain(QStringLiteral("Fasting"));
            QCheckBox& box = in_table ? *table.findChild<QCheckBox*>() : plain;
            box.setChecked(ticked);
            box.setEnabled(enabled);
            // A widget that was neither shown nor laid out still has a default size, so it gets
            // the one its content asks for before the indicator is located.
            box.resize(box.sizeHint());
            QStyleOptionButton option;
            option.initFrom(&box);
            // The style in use, sheet included, says where the indicator lies, so no offset is
            // assumed that a change of the sheet would upset.
            const QRect rect = box.style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, &box);
            // Cuts 4 pixels from each side; a 20-pixel indicator would leave a 12-pixel square.
            return box.grab().toImage().copy(rect.adjusted(4, 4, -4, -4));
        };
        const QImage ticked = indicator(true);
        const QImage unticked = indicator(false);
        // A tick is drawn in a colour of its own over the box's fill.
        const QColor fill = ticked.pixelColor(0, 0);
        // The top left pixel serves as the fill because a tick leaves that corner free. A distance
        // above 120, on a scale up to 765, leaves out the faint blends at the stroke's edge.
        int tick_pixels = 0;
        for (int y = 0; y < ticked.height(); ++y)
            for (int x = 0; x < ticked.width(); ++x)
                if (distance(ticked.pixelColor(x, y), fill) > 120) ++tick_pixels;
        QVERIFY2(tick_pixels >= 8, qPrintable(QStringLiteral("%1 tick pixels").arg(tick_pixels)));
        QVERIFY(ticked != unticked);
        // An unticked box has to be one flat colour, so each pixel is compared with the first and
        // a stray mark fails the test.
        const QColor empty = unticked.pixelColor(0, 0);
        for (int y = 0; y < unticked.height(); ++y)
            for (int x = 0; x < unticked.width(); ++x) QCOMPARE(unticked.pixelColor(x, y), empty);
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }

    // Borders shaped into a triangle came out of the style sheet as flat dashes.
    void spin_box_arrows_point_up_and_down_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<bool>("enabled");
        for (const char* theme : {"light", "dark"}) {
            QTest::addRow("%s", theme) << QString::fromLatin1(theme) << true;
            QTest::addRow("%s disabled", theme) << QString::fromLatin1(theme) << false;
        }
    }

    void spin_box_arrows_point_up_and_down()
    {
        QFETCH(QString, theme);
        QFETCH(bool, enabled);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        QSpinBox spin;
        spin.setValue(5);
        spin.setEnabled(enabled);
        spin.resize(120, 38);
        const QImage image = spin.grab().toImage();
        // QSpinBox keeps initStyleOption() protected, so the option is filled by hand to describe
        // a framed box with its buttons.
        QStyleOptionSpinBox option;
        option.initFrom(&spin);
        option.subControls = QStyle::SC_All;
        option.frame = true;
        // For a box of 120 by 38 this is the pixel (109, 19), in the button column at half height,
        // between the two arrows. Its colour is what ink is measured against.
        const QColor field = image.pixelColor(spin.width() - 11, spin.height() / 2);
        // The widths of the arrow's ink, row by row from the top of its button.
        const auto ink_rows = [&](QStyle::SubControl button) {
            // Clear of the button's border and the box's rounded corner.
            const QRect rect =
                spin.style()->subControlRect(QStyle::CC_SpinBox, &option, button, &spin).adjusted(3, 3, -3, -3);
            // Rows without ink are dropped, so first() and last() are the arrow's own top and
            // bottom rows and not the empty space around it.
            QList<int> widths;
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                int ink = 0;
                for (int x = rect.left(); x <= rect.right(); ++x)
                    if (distance(image.pixelColor(x, y), field) > 60) ++ink;
                if (ink > 0) widths << ink;
            }
            return widths;
        };
        const QList<int> up = ink_rows(QStyle::SC_SpinBoxUp);
        const QList<int> down = ink_rows(QStyle::SC_SpinBoxDown);
        // An up arrow widens from row to row, as in {1, 3, 5}, and a down arrow narrows. A flat
        // dash such as {7, 7} has too few rows and no change of width. The size is tested first
        // because first() and last() need a list that is not empty.
        QVERIFY2(up.size() >= 3 && up.first() < up.last(), qPrintable(QDebug::toString(up)));
        QVERIFY2(down.size() >= 3 && down.first() > down.last(), qPrintable(QDebug::toString(down)));
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }

    void a_combo_box_that_paints_its_chevron_gets_no_second_one_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::newRow("light") << "light";
        QTest::newRow("dark") << "dark";
    }

    void a_combo_box_that_paints_its_chevron_gets_no_second_one()
    {
        QFETCH(QString, theme);
        ThemeManager::set_theme(theme);
        apply_global_styles(qApp);
        IconComboBox combo;
        combo.addItem(QStringLiteral("Specific Date"));
        combo.resize(180, 38);
        const QImage with_sheet = combo.grab().toImage();
        // The combo's own sheet overrides the application's and takes away the arrow image. If the
        // picture stays the same, that image was not being drawn next to the chevron the combo
        // paints.
        combo.setStyleSheet(QStringLiteral("QComboBox::down-arrow { image: none; }"));
        QCOMPARE(combo.grab().toImage(), with_sheet);
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
    }

    void labels_take_their_own_font_before_the_usual_one_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("in_dialog");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("weight");
        // An empty "how" stands for a label with nothing of its own, which takes 14 pixels and
        // Medium from the application's sheet. The rows with a font or a sheet expect the label's
        // own values to win.
        QTest::newRow("a plain label") << "" << false << 14 << int(QFont::Medium);
        QTest::newRow("a plain label in a dialog") << "" << true << 14 << int(QFont::Medium);
        QTest::newRow("a page title's own font") << "font" << false << 24 << int(QFont::Bold);
        QTest::newRow("a dialog heading's own font") << "font" << true << 24 << int(QFont::Bold);
        QTest::newRow("a label's own style sheet") << "sheet" << false << 22 << int(QFont::Bold);
    }

    void labels_take_their_own_font_before_the_usual_one()
    {
        QFETCH(QString, how);
        QFETCH(bool, in_dialog);
        QFETCH(int, pixels);
        QFETCH(int, weight);
        apply_global_styles(qApp);
        // The label becomes a child of this window, so the unique_ptr frees both.
        std::unique_ptr<QWidget> window(in_dialog ? new QDialog : new QWidget);
        auto* label = new QLabel(QStringLiteral("Report Templates"), window.get());
        if (how == QLatin1String("font")) {
            QFont title_font(QStringLiteral("Segoe UI"));
            // A size in pixels, unlike one in points, does not depend on the screen's resolution.
            title_font.setPixelSize(24);
            title_font.setWeight(QFont::Bold);
            label->setFont(title_font);
        }
        if (how == QLatin1String("sheet")) label->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
        // Showing the window polishes the label, and that is when fonts from style sheets reach
        // it.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // fontInfo() describes the font really in use, whereas font() describes the one asked for.
        QCOMPARE(label->fontInfo().pixelSize(), pixels);
        QCOMPARE(int(label->fontInfo().weight()), weight);
        // The family is read from font(), since fontInfo() would name a substitute where Segoe UI
        // is not installed. value(0) gives an empty string for an empty list, so a missing family
        // fails the comparison instead of reading out of range.
        if (how.isEmpty()) QCOMPARE(label->font().families().value(0), QStringLiteral("Segoe UI"));
    }

    // Order is part of the sheet's meaning: among matching rules of equal specificity, Qt lets the
    // later one win.
    void rules_keep_their_order()
    {
        // The indexOf() calls below compare whole entries, so "QLineEdit" is not found in
        // "QLineEdit, QTextEdit". Where 1 is added, the second rule has to follow the first
        // directly.
        const QStringList found = selectors(build_widget_kinds_sheet(LIGHT_THEME));
        QCOMPARE(found.first(), QStringLiteral("QWidget"));
        QCOMPARE(found.last(), QStringLiteral("QTreeView::item:selected"));
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
        // One more than on older Qt versions, because the placeholder rule is present from 6.5 on.
        QCOMPARE(found.size(), 106);
        // The placeholder rule follows the error rule; both select plain line edits.
        QCOMPARE(found.indexOf(QStringLiteral("QLineEdit")),
                 found.indexOf(QStringLiteral("QLineEdit[error=\"true\"]")) + 1);
#else
        QCOMPARE(found.size(), 105);
#endif
        // A drop-down's own selection colours follow its list's.
        QCOMPARE(found.indexOf(QStringLiteral("QComboBox:!editable")),
                 found.indexOf(QStringLiteral("QComboBox QAbstractItemView")) + 1);
        // Each has a single pseudo-state and so the same specificity; coming later, the disabled
        // look wins on a button that matches both.
        QVERIFY(found.indexOf(QStringLiteral("QPushButton:focus"))
                < found.indexOf(QStringLiteral("QPushButton:disabled")));
    }

    void styling_a_line_edit_raises_no_warning()
    {
        // Has to be set before the styling, as it acts on messages logged after this call.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unknown property")));
        apply_global_styles(qApp);
        QLineEdit field;
        field.setPlaceholderText(QStringLiteral("Search"));
        field.show();
        QVERIFY(QTest::qWaitForWindowExposed(&field));
    }

    void apply_sets_the_sheet_once_per_theme_name()
    {
        apply_global_styles(qApp);
        QCOMPARE(qApp->styleSheet(), build_global_style_sheet(LIGHT_THEME));
        // A foreign sheet serves as a marker: if the next apply did its work again, the marker
        // would be gone.
        qApp->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
        apply_global_styles(qApp);
        QCOMPARE(qApp->styleSheet(), QStringLiteral("QLabel { color: red; }"));
        // A new name gets past the check that stopped the second apply. The test ends with dark on
        // qApp, and the next apply under light replaces it because the name differs again.
        ThemeManager::set_theme(QStringLiteral("dark"));
        apply_global_styles(qApp);
        QCOMPARE(qApp->styleSheet(), build_global_style_sheet(DARK_THEME));
    }

    void reapply_rebuilds_and_soft_reloads_data()
    {
        QTest::addColumn<bool>("with_controller");
        QTest::newRow("controller attached") << true;
        // The sheet has to be rebuilt here too, while the reload count stays 0.
        QTest::newRow("no controller") << false;
    }

    void reapply_rebuilds_and_soft_reloads()
    {
        QFETCH(bool, with_controller);
        FakeController controller;
        if (with_controller) {
            connect(style_signal(), &StyleSignal::styles_reapplied, &controller,
                    &FakeController::soft_reload_main_window);
        }
        // A precondition, since reapplying does nothing until styles have been applied once.
        apply_global_styles(qApp);
        // Empties the sheet behind the styling code's back. A plain apply would skip the unchanged
        // theme name, so finding the full sheet afterwards shows that reapplying does not take
        // that shortcut.
        qApp->setStyleSheet(QString());
        reapply_global_styles();
        QCOMPARE(qApp->styleSheet(), build_global_style_sheet(LIGHT_THEME));
        QCOMPARE(controller.reloads, with_controller ? 1 : 0);
        // The two are equal when the sheet was set before the signal went out, which is the order
        // a reload depends on.
        if (with_controller) QCOMPARE(controller.sheet_seen_at_reload, qApp->styleSheet());
    }

    void a_theme_switch_restyles_before_set_theme_returns()
    {
        FakeController controller;
        connect(style_signal(), &StyleSignal::styles_reapplied, &controller, &FakeController::soft_reload_main_window);
        apply_global_styles(qApp);
        // A connection to a free function has no receiver whose end would cut it. Left in place,
        // it would restyle the application on theme changes in later tests.
        const auto connection =
            QObject::connect(ThemeManager::signal(), &ThemeSignal::theme_changed, &reapply_global_styles);
        // Within one thread the slots are called directly, so the whole chain runs inside this
        // call: theme_changed, reapply_global_styles(), styles_reapplied and the controller's
        // slot. No event loop is needed before the checks.
        ThemeManager::set_theme(QStringLiteral("dark"));
        // Done before the comparisons, because a failing QCOMPARE returns from the function at
        // once.
        QObject::disconnect(connection);
        QCOMPARE(qApp->styleSheet(), build_global_style_sheet(DARK_THEME));
        QCOMPARE(controller.sheet_seen_at_reload, build_global_style_sheet(DARK_THEME));
    }

    void a_line_edit_shows_the_amber_border_in_the_dark_theme()
    {
        ThemeManager::set_theme(QStringLiteral("dark"));
        apply_global_styles(qApp);
        QLineEdit edit;
        edit.resize(200, 40);
        const QImage image = edit.grab().toImage();
        // The point (100, 0) is on the top border, halfway along the 200 pixels; (100, 20) is the
        // middle of the empty field.
        QCOMPARE(pixel(image, 100, 0), QColor(QStringLiteral("#D4A017")));
        QCOMPARE(pixel(image, 100, 20), QColor(QStringLiteral("#151B2B")));
        ThemeManager::set_theme(QStringLiteral("light"));
        apply_global_styles(qApp);
        edit.setStyleSheet(QString());
        // The same widget is grabbed again, so this also shows that an existing line edit follows
        // a change of the application's sheet.
        QCOMPARE(pixel(edit.grab().toImage(), 100, 0), QColor(QStringLiteral("#E3EAF5")));
    }

    void darken_color_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<int>("percent");
        QTest::addColumn<QString>("expected");
        // 255 less 10 per cent is 229.5, cut to 229, which is e5. The result is in lower case even
        // when the input is not.
        QTest::newRow("white by default") << QStringLiteral("#FFFFFF") << 10 << QStringLiteral("#e5e5e5");
        QTest::newRow("no hash, 0 per cent") << QStringLiteral("0B5ED7") << 0 << QStringLiteral("#0b5ed7");
        QTest::newRow("100 per cent") << QStringLiteral("#0B5ED7") << 100 << QStringLiteral("#000000");
        // Leading hashes are dropped and each channel is halved and cut to a whole number: 0b is
        // 11 and gives 5, 5e is 94 and gives 47 (2f), d7 is 215 and gives 107 (6b).
        QTest::newRow("several hashes") << QStringLiteral("##0b5ed7") << 50 << QStringLiteral("#052f6b");
        // Five digits split into FF, FF and a lone F. That F counts as 15, and 13.5 is cut to 13,
        // written 0d.
        QTest::newRow("short last pair") << QStringLiteral("#FFFFF") << 10 << QStringLiteral("#e5e50d");
        QTest::newRow("extra digits ignored") << QStringLiteral("#FFFFFF80") << 10 << QStringLiteral("#e5e5e5");
    }

    void darken_color()
    {
        QFETCH(QString, colour);
        QFETCH(int, percent);
        QFETCH(QString, expected);
        QCOMPARE(_darken_color(colour, percent), expected);
    }

    void darken_color_refuses_what_is_not_a_hex_colour_data()
    {
        QTest::addColumn<QString>("colour");
        // Splits into FF and F with nothing left for the third channel, unlike the five-digit
        // colour above, which is accepted.
        QTest::newRow("three digits") << QStringLiteral("#FFF");
        QTest::newRow("colour name") << QStringLiteral("red");
        QTest::newRow("empty") << QString();
        // Six characters long, but its first pair, "0x", is not a hex number.
        QTest::newRow("hex prefix") << QStringLiteral("0x1234");
    }

    void darken_color_refuses_what_is_not_a_hex_colour()
    {
        QFETCH(QString, colour);
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, _darken_color(colour));
    }
};

// Creates the QApplication that qApp refers to and runs the slots in the order of their
// declaration, which the first test relies on. The moc file is included after it because the
// Q_OBJECT classes are defined in this source file.
QTEST_MAIN(StylesTest)
#include "test_styles.moc"
