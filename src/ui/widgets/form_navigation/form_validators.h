#pragma once

#include "operations/common/entry_checks.h"

#include <QList>
#include <QString>
#include <QVariant>

// The checks every data-entry form runs on saving, so the same wrong input gets the same
// message everywhere, and the same as the services give (see entry_checks.h). They keep no state, raise nothing and show nothing; the form shows the
// first message of its list in a "Validation Error" warning box.
class FormValidators {
public:
    // Missing: nothing, false, an empty or blank text. The number 0 is a real value.
    static ValidationMessage validate_required(const QVariant& value, const QString& field_name);
    // Blank values pass; the others must look like name@domain.tld.
    static ValidationMessage validate_email(const QString& value);
    // Blank values pass; the digits of the whole text are counted, bounds inclusive.
    static ValidationMessage validate_phone(const QString& value, int min_digits = 7, int max_digits = 15);
    // Blank values pass; a whole number within the inclusive bounds.
    static ValidationMessage validate_age(const QString& value, int min_age = 0, int max_age = 150);
    // Blank values pass; a finite number ("nan" and "inf" are refused) no larger than the largest
    // amount a record holds, on either side, and not below zero unless `allow_negative`.
    static ValidationMessage validate_numeric(const QString& value, const QString& field_name,
                                              bool allow_negative = false);
    // The first message of the list (an empty message counts), or nothing.
    static ValidationMessage run_validations(const QList<ValidationMessage>& validations);
};
