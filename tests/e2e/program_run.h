#pragma once

#include "app/app_controller.h"
#include "app/application.h"
#include "app/login/auth_input.h"
#include "app/login/loading_button.h"
#include "app/login/login_window.h"
#include "app/login/registration_window.h"
#include "app/main_window.h"
#include "app/page_table.h"
#include "auth/auth_manager.h"
#include "data/connection.h"
#include "sidebar/sidebar.h"
#include "sidebar/sidebar_button.h"
#include "support/loopback_probe_targets.h"
#include "support/modal_answer.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/custom_title_bar/custom_title_bar.h"
#include "ui/ribbon/ribbon_toolbar.h"
#include "ui/widgets/list_table.h"
#include "ui/widgets/list_table_model.h"
#include "ui/widgets/row_actions.h"
#include "ui/widgets/row_actions_delegate.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QThreadPool>
#include <QtTest>

#include <functional>
#include <memory>

// The program as a person runs it, start after start, on one data folder that outlives every
// run: its own start-up, sign-in and main window, closed through the title bar. Header-only: the
// end-to-end tests link the page layer.
class ProgramRun {
public:
    static constexpr int kStartTimeoutMs = 30000;

    ProgramRun(int& argc, char** argv) : argc_(argc), argv_(argv) {}

    AppController& controller() { return *corvun->controller; }
    MainWindow* window() { return corvun && corvun->controller ? controller().main_window.get() : nullptr; }

    // The program's own start-up, as its entry point runs it, with `pages`; the network probes
    // stay on this machine.
    void start(PageTable pages = default_page_table())
    {
        corvun = create_app(argc_, argv_, refused_probe_targets(), std::move(pages));
        QTRY_VERIFY_WITH_TIMEOUT(corvun->controller, kStartTimeoutMs);
    }

    // The title bar's close button, then the end of the run; `after_windows` runs once the windows
    // are gone, before the application ends.
    void close(const std::function<void()>& after_windows = {})
    {
        MainWindow* shown = window();
        QVERIFY(shown);
        QTest::mouseClick(shown->title_bar->btn_close, Qt::LeftButton);
        // The window goes once the on-close work of the background services has ended.
        QTRY_VERIFY(!shown->isVisible());
        // The windows go first, so no timer of theirs starts another list load; the loads still
        // running finish and the objects they hand back for deletion are deleted before the
        // application ends (once its loop is gone they would stay).
        corvun->controller.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (after_windows) after_windows();
        corvun.reset();
    }

    // The sign-in window once start-up has shown it; null when it did not come.
    LoginWindow* await_login_window()
    {
        if (!QTest::qWaitFor([this] { return controller().login_window != nullptr; }, kStartTimeoutMs)) return nullptr;
        LoginWindow* login = controller().login_window;
        return QTest::qWaitForWindowExposed(login) ? login : nullptr;
    }

    // The main window once it is up on Home; null when it did not come.
    MainWindow* await_main_window()
    {
        if (!QTest::qWaitFor([this] { return controller().main_window != nullptr; }, kStartTimeoutMs)) return nullptr;
        MainWindow* shown = window();
        if (!QTest::qWaitForWindowExposed(shown) || shown->windowTitle() != QLatin1String("Home - Corvun"))
            return nullptr;
        return shown;
    }

    // What the first start's registration showed, up to the main window it led to.
    struct Registration {
        std::shared_ptr<ShownBox> created = std::make_shared<ShownBox>();
        std::shared_ptr<QString> reset_key_title = std::make_shared<QString>();
        MainWindow* window = nullptr;
    };

    // Fills the registration window of a first start, runs `before_create` on it, creates the
    // super administrator (the reset key skipped) and waits for the main window.
    Registration register_super_admin(const QString& name, const QString& username, const QString& password,
                                      const std::function<void(RegistrationWindow*)>& before_create = {})
    {
        Registration done;
        if (!QTest::qWaitFor([this] { return controller().registration_window != nullptr; }, kStartTimeoutMs))
            return done;
        RegistrationWindow* registration = controller().registration_window;
        if (!QTest::qWaitForWindowExposed(registration)) return done;
        QTest::keyClicks(registration->fullname_input->input_field, name);
        QTest::keyClicks(registration->username_input->input_field, username);
        QTest::keyClicks(registration->password_input->input_field, password);
        QTest::keyClicks(registration->confirm_input->input_field, password);
        if (before_create) before_create(registration);
        answer_next_modal([created = done.created, reset_key = done.reset_key_title](QDialog* box) {
            *created = read_box(box);
            answer_next_modal([reset_key](QDialog* prompt) {
                *reset_key = prompt->windowTitle();
                click_button(prompt, QStringLiteral("Skip"));
            });
            click_button(box, QStringLiteral("OK"));
        });
        QTest::mouseClick(registration->create_btn, Qt::LeftButton);
        done.window = await_main_window();
        return done;
    }

    // Types the name and password into the sign-in window, the role button pressed first; the
    // main window when the account is signed in and the sign-in window gone, else null.
    MainWindow* sign_in(const QString& username, const QString& password, const QString& role)
    {
        LoginWindow* login = await_login_window();
        if (!login) return nullptr;
        QTest::mouseClick(role == QLatin1String("staff") ? login->btn_staff : login->btn_admin, Qt::LeftButton);
        QTest::keyClicks(login->username_input->input_field, username);
        QTest::keyClicks(login->password_input->input_field, password);
        QTest::mouseClick(login->login_btn, Qt::LeftButton);
        MainWindow* shown = await_main_window();
        if (!shown || !QTest::qWaitFor([this] { return controller().login_window == nullptr; })) return nullptr;
        const std::optional<Record>& user = controller().auth_manager->get_current_user();
        return user && user->value(QStringLiteral("username")).toString() == username ? shown : nullptr;
    }

    // The sidebar's Logout entry: the user is signed out and the main window closes.
    void sign_out()
    {
        MainWindow* shown = window();
        QVERIFY(shown);
        QTest::mouseClick(shown->sidebar->logout_btn, Qt::LeftButton);
        QTRY_VERIFY(!shown->isVisible());
        QVERIFY(!controller().auth_manager->get_current_user());
    }

    std::unique_ptr<CorvunApp> corvun;

private:
    int& argc_;
    char** argv_;
};

// The database file of `data` as another program reads it: each row its values joined by "|".
inline QStringList stored_rows(const TempAppData& data, const QString& sql, const QVariantList& params = {})
{
    QStringList lines;
    for (const Row& row : Db::open(data.db_path())->rows(sql, params)) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i) values << row.value(i).toString();
        lines << values.join(QLatin1Char('|'));
    }
    return lines;
}

inline qint64 stored_count(const TempAppData& data, const QString& sql, const QVariantList& params = {})
{
    return Db::open(data.db_path())->scalar(sql, params).toLongLong();
}

// Saves a grab of `widget` as screenshots/<name>.png, for a person to look at.
inline void save_screenshot(QWidget* widget, const QString& name)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    QVERIFY(widget->grab().save(QStringLiteral("screenshots/") + name + QStringLiteral(".png")));
}

// The ids of `entries` (id, widget) whose widget is not hidden, in their order.
template <typename Entries>
QStringList shown_ids(const Entries& entries)
{
    QStringList ids;
    for (const auto& [id, widget] : entries) {
        if (!widget->isHidden()) ids << id;
    }
    return ids;
}

// The button of the page's action area in the ribbon that shows `text`, once the page has put it
// there; null when none comes.
inline QPushButton* ribbon_action(MainWindow& window, const QString& text)
{
    QPushButton* found = nullptr;
    const bool came = QTest::qWaitFor([&] {
        for (QPushButton* button : window.ribbon->_action_container->findChildren<QPushButton*>()) {
            if (button->text() == text) found = button;
        }
        return found != nullptr;
    });
    return came ? found : nullptr;
}

// Runs the row button of `table` (its last column) that shows `tooltip`.
inline void press_row_button(ListTable& table, int row, const QString& tooltip)
{
    ListTableModel* rows = table.rows();
    QVERIFY(row >= 0 && row < rows->rowCount());
    const RowActions buttons =
        rows->index(row, rows->columnCount() - 1).data(RowActionsDelegate::ACTIONS_ROLE).value<RowActions>();
    for (const TableAction& action : buttons.actions()) {
        if (action.tooltip == tooltip) return action.callback();
    }
    QFAIL(qPrintable(QStringLiteral("no %1 button on row %2").arg(tooltip).arg(row)));
}

// The rows the table's filter lets show.
inline int shown_rows(const ListTable& table)
{
    int shown = 0;
    for (int row = 0; row < table.row_count(); ++row) shown += table.is_row_shown(row) ? 1 : 0;
    return shown;
}
