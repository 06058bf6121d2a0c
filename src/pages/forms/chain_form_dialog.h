#pragma once

#include "ui/message_box.h"
#include "ui/permission_guards.h"
#include "ui/save_error_text.h"
#include "ui/widgets/modern_dialog.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include <exception>
#include <functional>
#include <optional>

// What a chain dialog is: its title and width, the module whose create right a save needs, and
// the name of its form for the message when the form cannot be built ("the doctor form").
struct ChainDialog {
    QString title;
    int width;
    QString module;
    QString form_name;
};

template <class Draft>
struct ChainAdded {
    qint64 id;
    // What the form handed over.
    Draft data;
};

// Adds a missing record from inside another form: the record's own form (`Form`, built as
// Form(source, on_save, on_cancel) on what it reads its pick lists from, and loaded empty) in a
// modal dialog over `host`, its heading and the dialog's footer hidden, since the form's Close
// and Save serve. Save asks for the module's create right again and hands the form's data to
// `store`, which stores the record in one write and returns its id; then the dialog closes. A
// refused write shows its error and keeps the dialog open with the input, nothing stored. Close,
// the header's close button and Escape store nothing. A form that cannot be built (it reads the
// database) is reported.
template <typename Form, typename Source>
std::optional<ChainAdded<typename Form::DraftType>> add_in_chain_dialog(
    Source& source, QWidget* host, const ChainDialog& chain,
    const std::function<qint64(const typename Form::DraftType&)>& store)
{
    using Draft = typename Form::DraftType;
    ModernDialog dialog(chain.title, host, chain.width);
    std::optional<ChainAdded<Draft>> added;
    const auto on_save = [&](const Draft& data, std::optional<qint64>) {
        // The "+" followed the right when it was drawn; the save asks again, and a record once
        // stored is not stored a second time.
        if (added || !enforce_permission(host, chain.module, QStringLiteral("create"))) return;
        try {
            added = ChainAdded<Draft>{store(data), data};
        } catch (const std::exception& error) {
            show_error(&dialog, QStringLiteral("Error"), error_text(error));
            return;
        }
        dialog.accept();
    };
    Form* form = nullptr;
    try {
        form = new Form(source, on_save, [&dialog] { dialog.reject(); });
        form->load_data();
    } catch (const std::exception& error) {
        delete form;
        show_error(host, QStringLiteral("Error"),
                   QStringLiteral("Failed to open %1:\n").arg(chain.form_name) + error_text(error));
        return std::nullopt;
    }
    form->header_label->hide();
    if (dialog.footer) dialog.footer->hide();
    dialog.body_layout->addWidget(form);
    dialog.exec();
    return added;
}
