#include "template_library_desk.h"
#include "ui/theme.h"

#include <QStackedWidget>
#include <QtTest>

namespace {

// Presses `action` on the card of a template another connection deleted after the grid was
// drawn; the page says `message`, writes and toasts nothing, and draws the grid without it.
template <class Library>
void press_on_a_card_whose_template_went(const QString& action, const QString& message)
{
    TemplateLibraryDesk<Library> desk;
    desk.add(QStringLiteral("Kept"), true);
    const qint64 gone = desk.add(QStringLiteral("Gone"));
    typename Library::Page& page = desk.open();
    const auto other = desk.db.other_connection();
    other->execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QString::fromLatin1(Library::table)), {gone});
    other->commit();

    std::shared_ptr<ShownBox> shown;
    if (action == QLatin1String("Delete")) {
        const AnsweredPair boxes = answer_yes_then_ok();
        desk.press(desk.card_named(QStringLiteral("Gone")), action);
        QCOMPARE(boxes.question->message, QStringLiteral("Delete template 'Gone'?\nThis cannot be undone."));
        shown = *boxes.then;
    } else {
        shown = answer_box();
        desk.press(desk.card_named(QStringLiteral("Gone")), action);
    }
    QVERIFY(shown);
    QCOMPARE(shown->message, message);
    QCOMPARE(shown->kind, QStringLiteral("error"));
    QVERIFY(toast_messages().isEmpty());
    QCOMPARE(page._stack->currentIndex(), 0);
    QCOMPARE(desk.card_names(), QStringList{QStringLiteral("Kept")});
    QCOMPARE(desk.stored_rows().size(), 1);
    QVERIFY(desk.stored_rows().first().value(QStringLiteral("is_default")).toBool());
}

}  // namespace

class TemplateLibraryPageTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        ThemeManager::set_theme(QStringLiteral("light"));
        clear_toasts();
    }

    void an_action_on_a_card_whose_template_went_data()
    {
        QTest::addColumn<bool>("invoice");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        for (const bool invoice : {false, true}) {
            const char* kind = invoice ? "invoice" : "report";
            QTest::addRow("%s edit", kind)
                << invoice << "Edit" << (invoice ? "Template not found." : "Template not found in database.");
            QTest::addRow("%s set default", kind) << invoice << "Set Default"
                                                  << "Template not found.";
            QTest::addRow("%s delete", kind) << invoice << "Delete"
                                             << "Template not found.";
        }
    }

    void an_action_on_a_card_whose_template_went()
    {
        QFETCH(bool, invoice);
        QFETCH(QString, action);
        QFETCH(QString, message);
        if (invoice)
            press_on_a_card_whose_template_went<InvoiceLibrary>(action, message);
        else
            press_on_a_card_whose_template_went<ReportLibrary>(action, message);
    }
};

QTEST_MAIN(TemplateLibraryPageTest)
#include "test_template_library_page.moc"
