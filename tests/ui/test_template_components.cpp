/*
 * Builds template cards, the page header and the back button, then compares what they show and
 * call with fixed expectations. Records go through card_for into a card whose callbacks write to a
 * shared Calls log, so a click can be read back as one "what:id" entry. Other checks read child
 * buttons and labels, or single pixels of a grabbed picture. init() sets the light theme before
 * each test and data row, while the last test switches themes and saves pictures instead of
 * comparing.
 */
#include "ui/styles.h"
#include "ui/template_components/template_buttons.h"
#include "ui/template_components/template_page_header.h"
#include "ui/theme.h"
#include "ui/widgets/color_tint.h"
#include "unwired/ui/template_components/template_card.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace template_components;

namespace {

// The lambdas made by record() hold a pointer to this object, so it has to stay in place and
// outlive the card that calls them. The tests declare it before the card, so it is destroyed after
// it.
struct Calls {
    QStringList log;
    TemplateAction record(const QString& what)
    {
        return [this, what](qint64 id) { log.append(what + QLatin1Char(':') + QString::number(id)); };
    }
};

// The card of a template read from its stored row.
std::unique_ptr<TemplateCard> card_for(const Record& tmpl, Calls& calls)
{
    // The callbacks go in as preview, edit, delete, default, while the card shows Set Default
    // first. They share one type, so two swapped here would still compile and show up as wrong
    // entries in the log.
    return std::make_unique<TemplateCard>(template_design_from_record(tmpl), calls.record("preview"),
                                          calls.record("edit"), calls.record("delete"), calls.record("default"));
}

// The tests lean on the order found here: Set Default, when there is one, comes first and the
// trash button last. On a card that is not the default, index 1 is therefore the eye button.
QList<QPushButton*> action_buttons(TemplateCard& card) { return card.findChildren<QPushButton*>(); }

QLabel* preview_of(TemplateCard& card)
{
    // The preview is recognised by its height of 72, actual or minimum. Another label of that
    // height found before it would be picked instead, and null comes back when none fits.
    for (QLabel* label : card.findChildren<QLabel*>()) {
        if (label->height() == 72 || label->minimumHeight() == 72) return label;
    }
    return nullptr;
}

QString write_picture(const QTemporaryDir& dir, const QString& name, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

}  // namespace

class TemplateComponentsTest : public QObject {
    Q_OBJECT

private slots:
    // The cards' frames come from the application sheet.
    void init()
    {
        // The sheet is built from current_theme, so the theme has to be chosen first. Running
        // before each row also undoes the theme left by a test that switched it.
        ThemeManager::set_theme(QStringLiteral("light"));
        qApp->setStyleSheet(build_global_style_sheet(current_theme));
    }

    void default_and_other_cards_differ_data()
    {
        QTest::addColumn<QVariant>("is_default");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("badge");
        QTest::newRow("default") << QVariant(1) << QStringList{"Eye template", "Edit template", "Trash template"}
                                 << true;
        QTest::newRow("other") << QVariant(0)
                               << QStringList{"Set Default", "Eye template", "Edit template", "Trash template"}
                               << false;
        // An invalid QVariant stands for a record without the key; such a template must be treated
        // like one whose flag is 0.
        QTest::newRow("flag missing") << QVariant()
                                      << QStringList{"Set Default", "Eye template", "Edit template", "Trash template"}
                                      << false;
    }

    void default_and_other_cards_differ()
    {
        QFETCH(QVariant, is_default);
        QFETCH(QStringList, buttons);
        QFETCH(bool, badge);
        Calls calls;
        Record tmpl{{"id", 7}, {"name", "Standard A4"}};
        if (is_default.isValid()) tmpl.insert(QStringLiteral("is_default"), is_default);
        auto card = card_for(tmpl, calls);
        QCOMPARE(card->size(), QSize(280, 210));
        QStringList shown;
        for (QPushButton* button : action_buttons(*card))
            shown.append(button->text().isEmpty() ? button->toolTip() : button->text());
        QCOMPARE(shown, buttons);
        bool has_badge = false;
        for (QLabel* label : card->findChildren<QLabel*>()) has_badge |= label->text() == QLatin1String("Default");
        QCOMPARE(has_badge, badge);
        const QString border = badge ? current_theme.primary : current_theme.border;
        // Hover rules in a style sheet follow WA_UnderMouse, so setting it by hand keeps the real
        // pointer out of the result. The sampled point (1, 105) lies on the left border halfway
        // down the 210 px card, clear of the corners. A default card has the primary colour in
        // both states.
        card->setAttribute(Qt::WA_UnderMouse, false);
        const QPoint edge(1, card->height() / 2);
        QCOMPARE(card->grab().toImage().pixelColor(edge), QColor(border));
        card->setAttribute(Qt::WA_UnderMouse, true);
        QCOMPARE(card->grab().toImage().pixelColor(edge), QColor(current_theme.primary));
    }

    void each_button_calls_its_callback_with_the_id_once()
    {
        Calls calls;
        auto card = card_for({{"id", 42}, {"name", "Invoice"}}, calls);
        card->show();
        for (QPushButton* button : action_buttons(*card)) QTest::mouseClick(button, Qt::LeftButton);
        // A click on the card's body must add nothing: the log still holds just the four button
        // entries.
        QTest::mouseClick(card.get(), Qt::LeftButton, {}, QPoint(140, 60));
        QCOMPARE(calls.log, (QStringList{"default:42", "preview:42", "edit:42", "delete:42"}));
    }

    void the_trash_button_is_drawn_as_a_danger()
    {
        Calls calls;
        auto card = card_for({{"id", 1}, {"name", "T"}}, calls);
        const QList<QPushButton*> buttons = action_buttons(*card);
        QVERIFY(
            buttons.last()->styleSheet().contains(QStringLiteral("border: 1px solid %1;").arg(current_theme.error)));
        QVERIFY(buttons.last()->styleSheet().contains(current_theme.badge_error_bg));
        QVERIFY(buttons.at(1)->styleSheet().contains(color_tint(current_theme.primary, 0x22)));
        QVERIFY(!buttons.at(1)->icon().isNull());
    }

    void the_preview_picture_is_chosen_data()
    {
        QTest::addColumn<QString>("feature");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("picture");
        // The choice goes by the path and not by whether the file exists: a feature path that
        // leads nowhere gives the placeholder even though header.png is there.
        QTest::newRow("missing feature file is not replaced by the header") << "missing.png"
                                                                            << "header.png" << false;
        QTest::newRow("empty feature path takes the header") << ""
                                                             << "header.png" << true;
        QTest::newRow("feature picture") << "wide.png"
                                         << "" << true;
        QTest::newRow("no paths") << ""
                                  << "" << false;
    }

    void the_preview_picture_is_chosen()
    {
        QFETCH(QString, feature);
        QFETCH(QString, header);
        QFETCH(bool, picture);
        QTemporaryDir dir;
        write_picture(dir, QStringLiteral("header.png"), QSize(100, 400));
        write_picture(dir, QStringLiteral("wide.png"), QSize(1000, 100));
        Calls calls;
        Record tmpl{{"id", 1}, {"name", "T"}};
        // Empty cells leave the key out of the record. Joined to the directory, an empty name
        // would give the directory's own path instead of no path.
        if (!feature.isEmpty()) tmpl.insert(QStringLiteral("feature_img_path"), dir.filePath(feature));
        if (!header.isEmpty()) tmpl.insert(QStringLiteral("header_img_path"), dir.filePath(header));
        auto card = card_for(tmpl, calls);
        QLabel* preview = preview_of(*card);
        QVERIFY(preview);
        QCOMPARE(!preview->pixmap().isNull(), picture);
        if (!picture) {
            QCOMPARE(preview->text(), QStringLiteral("No feature image"));
            return;
        }
        const QSize size = preview->pixmap().size();
        // Pictures are fitted into 234 x 68 with their proportions kept. The 100 x 400 header
        // shrinks by 68/400 to 17 x 68; the 1000 x 100 feature shrinks by 234/1000 to 234 x 23.4,
        // which gives 23.
        QVERIFY(size.width() <= 234 && size.height() <= 68);
        QVERIFY(size.width() == 234 || size.height() == 68);
        QCOMPARE(size, feature.isEmpty() ? QSize(17, 68) : QSize(234, 23));
    }

    void a_template_without_id_or_name_makes_no_card()
    {
        Calls calls;
        // An id and a name are both required; with either absent, building the card throws and no
        // card comes back.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, card_for({{"name", "No id"}}, calls));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, card_for({{"id", 3}}, calls));
    }

    void the_header_and_the_back_button_call_their_owners()
    {
        int new_clicks = 0;
        int back_clicks = 0;
        TemplatePageHeader header(QStringLiteral("Report Templates"), QStringLiteral("Layouts"), [&] { ++new_clicks; });
        auto* new_button = header.findChild<TemplatePrimaryButton*>();
        QVERIFY(new_button);
        QCOMPARE(new_button->text(), QStringLiteral("＋  New Template"));
        QCOMPARE(new_button->size(), QSize(160, 40));
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(new_button->graphicsEffect());
        QVERIFY(shadow);
        // The comparison covers the alpha value of 40 as well as the three colours.
        QCOMPARE(shadow->color(), QColor(11, 94, 215, 40));
        QTest::mouseClick(new_button, Qt::LeftButton);
        TemplateBackButton back([&] { ++back_clicks; });
        QCOMPARE(back.text(), QStringLiteral("  Back"));
        QVERIFY(!back.icon().isNull());
        QTest::mouseClick(&back, Qt::LeftButton);
        QCOMPARE(new_clicks, 1);
        QCOMPARE(back_clicks, 1);
    }

    void screenshots_in_both_themes()
    {
        for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
            ThemeManager::set_theme(theme);
            Calls calls;
            QWidget page;
            page.setStyleSheet(QStringLiteral("background: %1;").arg(current_theme.bg_main));
            auto* row = new QHBoxLayout(&page);
            // release() hands the card to the page: the layout makes it a child, and the page
            // deletes it at the end of the pass. Calls is declared earlier and so outlives both.
            row->addWidget(
                card_for({{"id", 1}, {"name", "Standard report layout"}, {"is_default", 1}}, calls).release());
            row->addWidget(
                card_for({{"id", 2}, {"name", "A very long template name that has to wrap inside the card"}}, calls)
                    .release());
            page.grab().save(QStringLiteral("template_cards_%1.png").arg(theme));
        }
    }
};

QTEST_MAIN(TemplateComponentsTest)
#include "test_template_components.moc"
