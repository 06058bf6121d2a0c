#include "pages/doctors/new_doctor_dialog.h"

#include "data/repositories/doctors.h"
#include "data/transaction.h"
#include "pages/doctors/doctor_form_widget.h"
#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/widgets/modern_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kDialogWidth = 850;

}  // namespace

std::optional<AddedDoctor> add_doctor_in_dialog(Db& conn, QWidget* host)
{
    ModernDialog dialog(QStringLiteral("New Doctor"), host, kDialogWidth);
    std::optional<AddedDoctor> added;
    const DoctorSaveCallback store = [&](const QVariantMap& values, const QVariant&) {
        // The "+" followed the right when it was drawn; the save asks again, and a doctor once
        // stored is not stored a second time.
        if (added || !enforce_permission(host, QStringLiteral("doctors"), QStringLiteral("create"))) return;
        try {
            Transaction save(conn);
            const qint64 id = create_doctor(conn, values);
            save.complete();
            added = AddedDoctor{id, values.value(QStringLiteral("name")).toString()};
        } catch (const std::exception& error) {
            show_error(&dialog, QStringLiteral("Error"), QString::fromUtf8(error.what()));
            return;
        }
        dialog.accept();
    };
    DoctorFormWidget* form = nullptr;
    try {
        // The form lists the hospitals as it is built and loaded.
        form = new DoctorFormWidget(conn, store, [&dialog] { dialog.reject(); });
        form->load_data();
    } catch (const std::exception& error) {
        delete form;
        show_error(host, QStringLiteral("Error"),
                   QStringLiteral("Failed to open the doctor form:\n") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    form->header_label->hide();
    if (dialog.footer) dialog.footer->hide();
    dialog.body_layout->addWidget(form);
    dialog.exec();
    return added;
}
