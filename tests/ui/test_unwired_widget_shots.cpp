// Pictures of the small unwired widgets in both themes, for review: written into the build
// folder's screenshots/, never compared.
#include "support/shot_window.h"
#include "ui/widgets/badges.h"
#include "unwired/ui/header/header_bar.h"
#include "unwired/ui/widgets/color_picker/color_picker.h"
#include "unwired/ui/widgets/list_view_item.h"
#include "unwired/ui/widgets/metric_card.h"
#include "unwired/ui/widgets/page_header.h"
#include "unwired/ui/widgets/rich_text_editor/rich_text_editor_dialog.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QtTest>

class UnwiredWidgetShotsTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before widgets and runs that slot once per row; the rows must carry a
    // QString column named theme, which QFETCH reads there.
    void widgets_data() { add_theme_rows(); }

    void widgets()
    {
        QFETCH(QString, theme);
        // The theme is set before any widget is built, so the constructors already run under it.
        use_theme(theme);
        ShotWindow shot;
        shot.stack(new HeaderBar);
        auto* header = new PageHeader(QStringLiteral("Patients"), QStringLiteral("Home / Patients"),
                                      QStringLiteral("Everyone registered"));
        header->add_action(new QPushButton(QStringLiteral("New")));
        shot.stack(header);
        auto* cards = new QHBoxLayout;
        cards->addWidget(new MetricCard(QStringLiteral("Reports"), 12, QStringLiteral("+3 today"),
                                        QStringLiteral("success"), QStringLiteral("R")));
        cards->addWidget(new MetricCard(QStringLiteral("Revenue"), 5, QStringLiteral("low"), QStringLiteral("warning"),
                                        {}, QStringLiteral("#123456")));
        cards->addWidget(new ColorPicker(QStringLiteral("#0D9488"), QStringLiteral("Accent")));
        cards->addStretch();
        // QLayout has no addLayout, hence the unchecked cast: the window's layout has to be a
        // QVBoxLayout.
        static_cast<QVBoxLayout*>(shot.layout())->addLayout(cards);
        shot.stack(new ListViewItem(QStringLiteral("Dr. Khan"), QStringLiteral("Cardiology"), QStringLiteral("AK"),
                                    new StatusBadge(QStringLiteral("Default"), QStringLiteral("success"))));
        // The same row with an empty second text and no initials or badge, to picture its shortest
        // form.
        shot.stack(new ListViewItem(QStringLiteral("Dr. Rao"), {}));
        // The expanding spacer takes the spare height of the 560-pixel window, so the widgets
        // above it are not stretched apart.
        shot.layout()->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
        shot.resize(1000, 560);
        shot.show();
        // The picture is taken only once the window is on screen, after layout and sizes have
        // settled.
        QVERIFY(QTest::qWaitForWindowExposed(&shot));
        QVERIFY(shot.save(QStringLiteral("unwired_widgets_") + theme));

        RichTextEditorDialog dialog(QStringLiteral("<p>Fasting sample</p>"));
        dialog.resize(640, 420);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The theme ends the file name, so one theme's picture does not overwrite the other's.
        QVERIFY(dialog.grab().save(shot_path(QStringLiteral("unwired_rich_text_dialog_") + theme)));
    }
};

QTEST_MAIN(UnwiredWidgetShotsTest)
#include "test_unwired_widget_shots.moc"
