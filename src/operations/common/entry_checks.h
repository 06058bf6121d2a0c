#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// A message for the person at the desk, or nothing when the value passes.
using ValidationMessage = std::optional<QString>;

// The rules a form and its service both hold an entry to, so that no caller stores what the
// form refuses and the refusal reads the same from either.

// Missing: nothing, false, an empty or blank text. The number 0 is a real value.
ValidationMessage required_failure(const QVariant& value, const QString& field_name);
// Blank values pass; the others must look like name@domain.tld.
ValidationMessage email_failure(const QString& value);
// Blank values pass; the digits of the whole text are counted, bounds inclusive.
ValidationMessage phone_failure(const QString& value, int min_digits = 7, int max_digits = 15);
// phone_failure, except that the number the record holds (`stored`) passes, so a number an older
// version stored goes back through an edit of another field.
ValidationMessage changed_phone_failure(const QString& value, const std::optional<QString>& stored);
// email_failure, except that the address the record holds (`stored`) passes, as above.
ValidationMessage changed_email_failure(const QString& value, const std::optional<QString>& stored);
// "<field> cannot be negative." below 0.
ValidationMessage negative_failure(double value, const QString& field_name);
// A percentage outside 0 to 100, bounds inclusive.
ValidationMessage percentage_failure(double value, const QString& field_name);
// Inclusive bounds.
ValidationMessage age_range_failure(qlonglong age, int min_age = 0, int max_age = 150);
// A date as the records store it: a calendar day written yyyy-MM-dd, alone or followed by a time
// of day (" 14:30", "T14:30:00.5", with a zone or none). A blank text is refused as "<label> is
// required."; any other text, a real day in another shape or one no calendar has, as "<label>
// <text> is not a day of the calendar.".
ValidationMessage stored_day_failure(const QString& date, const QString& label);
// An amount of money above zero and no more than the largest the records keep; NaN is refused.
ValidationMessage positive_amount_failure(double amount);
// The first message of the list (an empty message counts), or nothing.
ValidationMessage first_of(const QList<ValidationMessage>& messages);
// Throws the message as a DataError, when there is one.
void refuse_on(const ValidationMessage& message);
