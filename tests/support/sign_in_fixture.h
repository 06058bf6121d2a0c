#pragma once

#include "auth/auth_manager.h"
#include "core/installation_identity.h"
#include "data/local_db.h"
#include "support/modal_answer.h"
#include "support/scripted_seams.h"
#include "support/shown_box.h"
#include "support/temp_app_data.h"
#include "ui/file_chooser.h"

#include <QList>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

// The identity the sign-in windows are given in tests, and the reset key it yields under the
// shipped reset salt.
inline const InstallationIdentity kTestIdentity{QStringLiteral("DEV-1234"), QStringLiteral("INST-5678")};
inline const QString kTestResetKey = QStringLiteral("0DFA7F88DAF7AB0A");

// A fresh database file with the AuthManager the windows take; its throttles run on a clock the
// test moves (now_ms), and the file chooser answers with the paths queued in file_answers (an
// empty queue or an empty path is a cancelled dialog) and notes what it was asked.
class SignInFixture : public ScriptedFiles {
public:
    SignInFixture() : database(app_data.root() + QStringLiteral("/lab.db")), auth(database)
    {
        auth.login_throttle = AttemptThrottle([this] { return now_ms; });
        auth.reset_throttle = AttemptThrottle([this] { return now_ms; });
    }

    Db& conn() { return database.get_connection(); }
    int count(const QString& table) { return conn().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
    static IdentitySource identity()
    {
        return [] { return kTestIdentity; };
    }

    TempAppData app_data;
    LocalDatabase database;
    AuthManager auth;
    qint64 now_ms = 0;
};

// Runs `action` and answers every message box it opens with "OK", in order, until `action` has
// returned and no box came up for 0.6 s (the sign-in window opens its box 150 ms after a click).
// Returns what each box showed.
inline QList<ShownBox> boxes_shown_by(const std::function<void()>& action)
{
    auto shown = std::make_shared<QList<ShownBox>>();
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [shown] {
        auto* box = qobject_cast<StyledMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || box->property("answered").toBool()) return;
        box->setProperty("answered", true);
        shown->append(read_box(box));
        click_button(box, QStringLiteral("OK"));
    });
    poll->start(5);
    action();
    qsizetype seen = -1;
    while (seen != shown->size()) {
        seen = shown->size();
        QTest::qWait(600);
    }
    delete poll;
    return *shown;
}

// "kind | title | message" of each box (the title is its first label with text), for comparing a
// whole sequence at once.
inline QStringList box_texts(const QList<ShownBox>& boxes)
{
    QStringList texts;
    for (const ShownBox& box : boxes) {
        QString title;
        for (const QString& label : box.labels) {
            if (!label.isEmpty()) {
                title = label;
                break;
            }
        }
        texts << box.kind + QStringLiteral(" | ") + title + QStringLiteral(" | ") + box.message;
    }
    return texts;
}
