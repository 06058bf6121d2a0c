/*
 * Builds the form for the laboratory's details and converts it to and from a JSON map. The
 * constructor runs _build_ui once, which creates the five editors and wires their text signals to
 * info_changed. get_data and set_data then read and fill those same editors, which are the only
 * place the values are held here. The map's keys are not the field names: `contact`, for one,
 * travels under "phone".
 */
#include "unwired/pages/page_design/header_footer/lab_info_section.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

QString text_of(const Json& data, const char* key)
{
    if (!data.is_object()) return {};
    const auto found = data.find(key);
    // The type test must come before get, which throws on a value that is no string. {"phone": 98}
    // therefore gives an empty text, not "98".
    return found != data.end() && found->is_string() ? QString::fromStdString(found->get<std::string>()) : QString();
}

}  // namespace

LabInfoSection::LabInfoSection(QWidget* parent) : QWidget(parent) { _build_ui(); }

QLabel* LabInfoSection::_label(const QString& text)
{
    // Created without a parent: addRow hands it to the group box that owns the form.
    auto* label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Segoe UI"), 11, QFont::DemiBold));
    // The application sheet sets every label's font, so this one's rule there sets its own too.
    label->setObjectName(QStringLiteral("LabInfoCaption"));
    return label;
}

void LabInfoSection::_build_ui()
{
    auto* box = new QGroupBox(QStringLiteral("🏥 Lab Information"));
    box->setObjectName(QStringLiteral("LabInfoGroup"));
    auto* form = new QFormLayout(box);
    form->setVerticalSpacing(14);
    form->setHorizontalSpacing(20);

    // Shared by the four one-line fields. The address is a QTextEdit, so it repeats the object
    // name and the connection by hand below.
    const auto line = [&](const QString& placeholder) {
        auto* edit = new QLineEdit;
        edit->setPlaceholderText(placeholder);
        edit->setFixedHeight(38);
        edit->setObjectName(QStringLiteral("LabInfoField"));
        connect(edit, &QLineEdit::textChanged, this, &LabInfoSection::info_changed);
        return edit;
    };
    lab_name = line(QStringLiteral("Enter lab name"));
    lab_address = new QTextEdit;
    lab_address->setPlaceholderText(QStringLiteral("Enter full address"));
    lab_address->setFixedHeight(70);
    lab_address->setObjectName(QStringLiteral("LabInfoField"));
    connect(lab_address, &QTextEdit::textChanged, this, &LabInfoSection::info_changed);
    contact = line(QStringLiteral("+91-XXXXXXXXXX"));
    email = line(QStringLiteral("lab@example.com"));
    website = line(QStringLiteral("www.example.com (optional)"));

    form->addRow(_label(QStringLiteral("Lab Name *")), lab_name);
    form->addRow(_label(QStringLiteral("Address *")), lab_address);
    form->addRow(_label(QStringLiteral("Contact *")), contact);
    form->addRow(_label(QStringLiteral("Email *")), email);
    form->addRow(_label(QStringLiteral("Website")), website);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

Json LabInfoSection::get_data() const
{
    // Trimming happens only on the way out: after set_data with " Lab A " the field still shows
    // the spaces, while this returns "Lab A".
    return {
        {"name", lab_name->text().trimmed().toStdString()},
        {"address", lab_address->toPlainText().trimmed().toStdString()},
        {"phone", contact->text().trimmed().toStdString()},
        {"email", email->text().trimmed().toStdString()},
        {"website", website->text().trimmed().toStdString()},
    };
}

void LabInfoSection::set_data(const Json& info)
{
    // These setters fire info_changed as they go, so a listener that calls get_data during the
    // load sees new values in the fields already set and old ones in the rest.
    lab_name->setText(text_of(info, "name"));
    lab_address->setPlainText(text_of(info, "address"));
    contact->setText(text_of(info, "phone"));
    email->setText(text_of(info, "email"));
    website->setText(text_of(info, "website"));
}
