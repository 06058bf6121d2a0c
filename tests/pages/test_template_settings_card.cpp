#include "core/config.h"
#include "support/shot_window.h"
#include "support/temp_app_data.h"
#include "ui/styles.h"
#include "ui/theme.h"
#include "unwired/pages/template_settings_base/template_card.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using template_settings::TemplateCard;

namespace {

struct Presses {
    QStringList log;
    template_settings::TemplateCallback record(const QString& what)
    {
        return [this, what](qint64 id) { log << QStringLiteral("%1:%2").arg(what).arg(id); };
    }
};

// The card of a stored row, as the page lists it.
std::unique_ptr<TemplateCard> card_for(const Record& tmpl, Presses& presses)
{
    return std::make_unique<TemplateCard>(template_design_from_record(tmpl), presses.record("edit"),
                                          presses.record("delete"), presses.record("default"));
}

QPushButton* button_named(TemplateCard& card, const QString& text_or_tip)
{
    for (QPushButton* button : card.findChildren<QPushButton*>()) {
        if (button->text() == text_or_tip || button->toolTip() == text_or_tip) return button;
    }
    return nullptr;
}

QLabel* label_with(TemplateCard& card, const QString& text)
{
    for (QLabel* label : card.findChildren<QLabel*>()) {
        if (label->text() == text) return label;
    }
    return nullptr;
}

// The picture area: the card's only label 74 px high.
QLabel* picture_of(TemplateCard& card)
{
    for (QLabel* label : card.findChildren<QLabel*>()) {
        if (label->minimumHeight() == 74 && label->maximumHeight() == 74) return label;
    }
    return nullptr;
}

QString write_picture(const QString& path, QSize size, Qt::GlobalColor colour = Qt::darkCyan)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

}  // namespace

class TemplateSettingsCardTest : public QObject {
    Q_OBJECT

private slots:
    // The cards' frames come from the application sheet.
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        qApp->setStyleSheet(build_global_style_sheet(current_theme));
    }

    void the_default_card_and_a_plain_one_data()
    {
        QTest::addColumn<QVariant>("is_default");
        QTest::addColumn<bool>("is_the_default");
        QTest::newRow("default 1") << QVariant(1) << true;
        QTest::newRow("default true") << QVariant(true) << true;
        QTest::newRow("plain 0") << QVariant(0) << false;
        QTest::newRow("flag missing") << QVariant() << false;
    }
    void the_default_card_and_a_plain_one()
    {
        QFETCH(QVariant, is_default);
        QFETCH(bool, is_the_default);
        Presses presses;
        Record tmpl{{"id", 3}, {"name", "Clinic Header Blue"}};
        if (is_default.isValid()) tmpl.insert(QStringLiteral("is_default"), is_default);
        QWidget host;
        host.resize(400, 300);
        auto card = card_for(tmpl, presses);
        card->setParent(&host);
        card->move(20, 20);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));

        QCOMPARE(card->size(), QSize(280, 210));
        QCOMPARE(label_with(*card, QStringLiteral("★ Default")) != nullptr, is_the_default);
        QPushButton* set_default = button_named(*card, QStringLiteral("Set Default"));
        QCOMPARE(set_default != nullptr, !is_the_default);
        QPushButton* edit = button_named(*card, QStringLiteral("Edit"));
        QPushButton* remove = button_named(*card, QStringLiteral("Delete"));
        QVERIFY(edit && remove);
        QCOMPARE(edit->size(), QSize(28, 28));
        QVERIFY(!edit->icon().isNull() && !remove->icon().isNull());
        // The icon buttons sit at the right edge, "Set Default" at the left one.
        const QRect inside = card->contentsRect().marginsRemoved(QMargins(14, 12, 14, 12));
        QCOMPARE(remove->geometry().right(), inside.right());
        QCOMPARE(edit->geometry().right() + 6 + 1, remove->geometry().left());
        if (set_default) {
            QCOMPARE(set_default->geometry().left(), inside.left());
            QCOMPARE(set_default->height(), 28);
        }
        if (QLabel* badge = label_with(*card, QStringLiteral("★ Default"))) {
            QLabel* name = label_with(*card, QStringLiteral("Clinic Header Blue"));
            QVERIFY(badge->geometry().left() > name->geometry().left());
            QCOMPARE(badge->geometry().right(), inside.right());
            QCOMPARE(badge->height(), 22);
        }

        // The 2 px border, read off a card drawn away from the mouse, halfway down its left edge.
        const QColor border(is_the_default ? current_theme.primary : current_theme.border);
        const QImage drawn = card_for(tmpl, presses)->grab().toImage();
        QCOMPARE(drawn.pixelColor(1, 105), border);
        QCOMPARE(drawn.pixelColor(2, 105), QColor(current_theme.bg_surface));
        // Under the mouse every card is framed in the accent.
        QTest::mouseMove(&host, QPoint(160, 120));
        QTRY_COMPARE(card->grab().toImage().pixelColor(0, 105), QColor(current_theme.primary));
    }

    void the_picture_falls_back_from_thumbnail_to_header_data()
    {
        QTest::addColumn<QString>("thumbnail");
        QTest::addColumn<QString>("header");
        // An empty size is the text "No preview image".
        QTest::addColumn<QSize>("shown");
        QTest::newRow("thumbnail over header") << "wide2.png"
                                               << "wide4.png" << QSize(140, 70);
        QTest::newRow("missing thumbnail, header") << "missing.png"
                                                   << "wide4.png" << QSize(244, 61);
        QTest::newRow("no thumbnail, header") << ""
                                              << "wide4.png" << QSize(244, 61);
        QTest::newRow("a folder is no thumbnail") << "folder"
                                                  << "wide4.png" << QSize(244, 61);
        QTest::newRow("thumbnail alone") << "wide2.png"
                                         << "" << QSize(140, 70);
        QTest::newRow("both missing") << "missing.png"
                                      << "gone.png" << QSize();
        QTest::newRow("neither set") << ""
                                     << "" << QSize();
    }
    void the_picture_falls_back_from_thumbnail_to_header()
    {
        QFETCH(QString, thumbnail);
        QFETCH(QString, header);
        QFETCH(QSize, shown);
        QTemporaryDir dir;
        write_picture(dir.filePath(QStringLiteral("wide2.png")), QSize(400, 200));
        write_picture(dir.filePath(QStringLiteral("wide4.png")), QSize(800, 200));
        QDir(dir.path()).mkdir(QStringLiteral("folder"));
        Record tmpl{{"id", 1}, {"name", "T"}};
        if (!thumbnail.isEmpty()) tmpl.insert(QStringLiteral("feature_img_path"), dir.filePath(thumbnail));
        if (!header.isEmpty()) tmpl.insert(QStringLiteral("header_img_path"), dir.filePath(header));
        Presses presses;
        auto card = card_for(tmpl, presses);
        QLabel* picture = picture_of(*card);
        QVERIFY(picture);
        QCOMPARE(picture->alignment(), Qt::AlignCenter);
        if (shown.isEmpty()) {
            QVERIFY(picture->pixmap().isNull());
            QCOMPARE(picture->text(), QStringLiteral("No preview image"));
        } else {
            QCOMPARE(picture->pixmap().size(), shown);
            QVERIFY(picture->text().isEmpty());
        }
    }

    void a_stored_relative_path_is_found_in_the_data_folder()
    {
        TempAppData data;
        write_picture(QDir(data_dir()).filePath(QStringLiteral("uploads/templates/thumb.png")), QSize(300, 150));
        Presses presses;
        auto card = card_for({{"id", 1}, {"name", "T"}, {"feature_img_path", "uploads/templates/thumb.png"}}, presses);
        QCOMPARE(picture_of(*card)->pixmap().size(), QSize(140, 70));
    }

    void a_file_that_is_no_image_leaves_the_picture_empty()
    {
        QTemporaryDir dir;
        write_file(dir.filePath(QStringLiteral("notes.png")), QByteArrayLiteral("not a picture"));
        Presses presses;
        auto card = card_for({{"id", 1}, {"name", "T"}, {"feature_img_path", dir.filePath("notes.png")}}, presses);
        QVERIFY(picture_of(*card)->pixmap().isNull());
        QVERIFY(picture_of(*card)->text().isEmpty());
    }

    void each_button_passes_the_cards_id()
    {
        Presses presses;
        auto card = card_for({{"id", 7}, {"name", "Seven"}}, presses);
        card->show();
        QTest::mouseClick(button_named(*card, QStringLiteral("Edit")), Qt::LeftButton);
        QTest::mouseClick(button_named(*card, QStringLiteral("Delete")), Qt::LeftButton);
        QTest::mouseClick(button_named(*card, QStringLiteral("Set Default")), Qt::LeftButton);
        // The card itself has no action.
        QTest::mouseClick(card.get(), Qt::LeftButton, {}, QPoint(140, 60));
        QTest::mouseDClick(card.get(), Qt::LeftButton, {}, QPoint(140, 60));
        QCOMPARE(presses.log, (QStringList{"edit:7", "delete:7", "default:7"}));
    }

    void a_name_is_shown_as_plain_text_and_wraps()
    {
        Presses presses;
        const QString name = QStringLiteral("<b>Blue</b> & a very long template name that has to wrap — ünïcode");
        auto card = card_for({{"id", 1}, {"name", name}}, presses);
        card->show();
        QLabel* label = label_with(*card, name);
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->height() > label->fontMetrics().height() * 3 / 2);
        QCOMPARE(card->size(), QSize(280, 210));
    }

    void screenshots_data() { add_theme_rows(); }
    void screenshots()
    {
        QFETCH(QString, theme);
        use_theme(theme);
        QTemporaryDir dir;
        const QString header = write_picture(dir.filePath(QStringLiteral("header.png")), QSize(800, 200), Qt::darkBlue);
        Presses presses;
        ShotWindow window;
        auto* row = new QWidget;
        auto* cards = new QHBoxLayout(row);
        cards->addWidget(card_for({{"id", 1}, {"name", "Standard A4"}, {"is_default", 1}}, presses).release());
        cards->addWidget(
            card_for({{"id", 2}, {"name", "Clinic header with a long name that wraps"}, {"header_img_path", header}},
                     presses)
                .release());
        cards->addStretch();
        window.stack(row);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.save(QStringLiteral("template_settings_cards_") + theme));
    }
};

QTEST_MAIN(TemplateSettingsCardTest)
#include "test_template_settings_card.moc"
