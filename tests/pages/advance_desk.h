#pragma once

#include "data/connection.h"
#include "pages/advance_payments/advance_payment_dialog.h"
#include "pages/advance_payments/advance_payment_form_widget.h"
#include "pages/advance_payments/advance_payments_page.h"
#include "support/page_desk.h"
#include "ui/icon_combo_box.h"
#include "ui/widgets/buttons.h"
#include "ui/widgets/icon_date_edit.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// The day every advance screen of these tests takes as today.
inline const QDate ADVANCE_TODAY(2025, 2, 3);

// The advance payments page on a real database, its clock at ADVANCE_TODAY.
struct AdvanceDesk : PageDesk<AdvancePaymentsPage> {
    using PageDesk::PageDesk;

    // The page goes before the service it holds.
    ~AdvanceDesk() { page.reset(); }

    AdvancePaymentsPage& open_page()
    {
        return show_opened(new AdvancePaymentsPage(advances, nullptr, [] { return ADVANCE_TODAY; }));
    }

    AdvancesService advances{conn()};

    // A patient with a title and a phone; the phone may be null.
    qint64 add_patient(const QString& first, const QString& last, const QVariant& phone, const QString& title = {})
    {
        const qint64 id = db.add_patient(first, last);
        conn().execute(QStringLiteral("UPDATE patients SET title = ?, phone = ? WHERE id = ?"), {title, phone, id});
        conn().commit();
        return id;
    }

    void add_advance(qint64 id, qint64 patient, const QVariant& report, double amount, const QString& mode,
                     const QString& payment_date = QStringLiteral("2025-01-31 10:30:00"))
    {
        conn().execute(QStringLiteral("INSERT INTO advance_payments (id, patient_id, report_id, amount, payment_mode, "
                                      "payment_date, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {id, patient, report, amount, mode, payment_date, payment_date});
        conn().commit();
    }
};

// An entry's text as read, without the direction isolates around its fields.
inline QString entry_text(const QComboBox* chooser, int index)
{
    return chooser->itemText(index).remove(QChar(0x2068)).remove(QChar(0x2069));
}

// Makes current the first entry of `chooser` whose text starts with `start`.
inline void choose(QComboBox* chooser, const QString& start)
{
    for (int index = 0; index < chooser->count(); ++index) {
        if (entry_text(chooser, index).startsWith(start)) {
            chooser->setCurrentIndex(index);
            return;
        }
    }
    QTest::qFail(qPrintable(QStringLiteral("no entry %1").arg(start)), __FILE__, __LINE__);
}

inline QStringList entries(const QComboBox* chooser)
{
    QStringList texts;
    for (int index = 0; index < chooser->count(); ++index) texts << entry_text(chooser, index);
    return texts;
}
