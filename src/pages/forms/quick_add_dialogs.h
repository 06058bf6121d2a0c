#pragma once

#include "pages/forms/quick_add_dialog.h"

class IconComboBox;
class ModernInput;
class ClinicsService;
class CollectionCentersService;
struct Services;

// A collection centre: name and address.
class QuickAddCenterDialog : public QuickAddDialog {
    Q_OBJECT

public:
    explicit QuickAddCenterDialog(CollectionCentersService& centers, QWidget* parent = nullptr);

    ModernInput* name_input;
    ModernInput* address_input;

protected:
    ValidationMessage check_required() const override;
    qint64 write_record() override;

private:
    CollectionCentersService& _centers;
};

// A hospital (a row of clinics): its name.
class QuickAddClinicDialog : public QuickAddDialog {
    Q_OBJECT

public:
    explicit QuickAddClinicDialog(ClinicsService& clinics, QWidget* parent = nullptr);

    ModernInput* name_input;

protected:
    ValidationMessage check_required() const override;
    qint64 write_record() override;

private:
    ClinicsService& _clinics;
};

// A referring doctor with an optional hospital, which can itself be added from here, so a doctor
// of a new hospital is entered in one pass.
class QuickAddDoctorDialog : public QuickAddDialog {
    Q_OBJECT

public:
    explicit QuickAddDoctorDialog(Services& services, QWidget* parent = nullptr);

    void _populate_clinics();
    void on_quick_add_clinic();

    ModernInput* name_input;
    ModernInput* contact_input;
    IconComboBox* clinic_combo;

protected:
    ValidationMessage check_required() const override;
    qint64 write_record() override;

private:
    Services& _services;
};

// A sample collector of a centre, which can itself be added from here. The gender is not asked:
// the collector is stored as the full form starts, male.
class QuickAddCollectorDialog : public QuickAddDialog {
    Q_OBJECT

public:
    explicit QuickAddCollectorDialog(Services& services, QWidget* parent = nullptr);

    void _populate_centers();
    void on_quick_add_center();

    ModernInput* fname_input;
    ModernInput* lname_input;
    IconComboBox* center_combo;

protected:
    ValidationMessage check_required() const override;
    qint64 write_record() override;

private:
    Services& _services;
};
