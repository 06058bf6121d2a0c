#include "pages/forms/quick_add_dialogs.h"

#include "data/repositories/pathologists.h"
#include "ui/widgets/inputs.h"

QuickAddPathologistDialog::QuickAddPathologistDialog(Db& db_conn, QWidget* parent)
    : QuickAddDialog(db_conn, QStringLiteral("pathologists"), QStringLiteral("Add Pathologist"), parent, 500, 360),
      name_input(new ModernInput(QStringLiteral("Pathologist Name *"))),
      education_input(new ModernInput(QStringLiteral("e.g. MBBS, MD (Pathology)"))),
      designation_input(new ModernInput(QStringLiteral("e.g. Consultant Pathologist")))
{
    add_field(QStringLiteral("Name *"), name_input);
    add_field(QStringLiteral("Education"), education_input);
    add_field(QStringLiteral("Designation"), designation_input);
    finish({name_input, education_input, designation_input});
}

ValidationMessage QuickAddPathologistDialog::check_required() const
{
    return required(name_input, QStringLiteral("Name is required"));
}

qint64 QuickAddPathologistDialog::write_record()
{
    return create_pathologist(db_conn, {{QStringLiteral("name"), trimmed_text(name_input)},
                                        {QStringLiteral("education"), trimmed_text(education_input)},
                                        {QStringLiteral("designation"), trimmed_text(designation_input)},
                                        {QStringLiteral("is_default"), false}});
}
