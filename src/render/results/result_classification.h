#pragma once

#include "render/results/range_patient.h"

#include <QString>
#include <QVariant>
#include <Qt>

namespace PageRenderer {

// Classifies a result against its reference text for a patient: "high", "low", "positive",
// "negative" or the empty text (normal, or nothing to say).
// - The short forms "NEG" and "NR" ("Neg", "N.R.") against "Negative", "Nil", "Non Reactive" or
//   "Not detected" read as the words they shorten.
// - A result not given ("Pending", "Report to follow", "Under incubation", "Not done", "Sample
//   rejected", "N/A") is never flagged.
// - A blood group or Rh type ("O Positive", or any value of a row named "Rh (D) Type" or
//   "Blood Group", "Rhesus") is an identity and never flagged.
// - Against a pick list written out ("Normal - Normal, Leucocytosis, Leucopenia") every choice
//   but the normal one is positive, whatever its words ("Not normal").
// - A finding written after a leading normal word ("No growth; Klebsiella isolated") is
//   positive; an equivocal finding the reference names as normal ("Equivocal" against
//   "Negative/Equivocal") is not flagged.
// - Against a reference naming its normal finding in a positive word ("Compatible", "Present"),
//   that word is normal and its negation ("Incompatible", "Absent") positive.
// - Qualitative words are read next, whole words only, negated findings ("not present", "nil",
//   "no growth") as negative.
// - Against "-" or no reference, a microscopy finding ("Seen", "2+", "Scanty") or an equivocal
//   one ("Trace", "Borderline") is positive.
// - Against a reference that names the normal finding in words ("Nil", "Sterile") a text that
//   states a finding is positive; the normal words with a qualifier after them ("No growth after
//   48 hours") and a text that states no finding ("Sample spilt in transit") are not.
// - A count too large to count ("Plenty", "Many", "Countless", "Heavy", "TNTC") lies above any
//   finite range.
// - Numbers may be signed, keep their digit groups ("4,500", "2,50,000", "4 500"; but "1,015"
//   against "1.005 - 1.030" has a decimal comma), have a decimal comma ("4,2"), an exponent
//   ("2.5E3"; one past any double lies above every finite range) or a power of ten ("1 x 10^5",
//   "10⁵", read in the range's power: "3.2 x10^5/µL" against "150 - 410 x10^3/µL" is 320); times,
//   dates and durations in a text ("Collected at 07:45") are never its result; "10 to 20" or "-5 to -1" is a range, titres may be written "1:320", "1/320" or "1 in
//   320", and labelled ranges ("Men: 13-17, Women: 12-15", "Male 0.7-1.3 / Female 0.6-1.1")
//   are read zone by zone, the patient's own zone first (see numeric_status).
// - A range printed in two units ("2.15-2.55 mmol/L (8.6-10.2 mg/dL)") is read in the unit the
//   result is written in ("9.0 mg/dL"), else in the row's unit (`row_unit`, "mg/dL" for "9.0");
//   a result in neither of its units is read against the first.
QString _check_abnormal(const QVariant& result_value, const QVariant& reference_range, const RangePatient& patient = {},
                        const QString& row_name = {}, const QString& row_unit = {});

// Border style name -> pen style; every name but the five known ones draws a solid line.
Qt::PenStyle _pen_style(const QVariant& style);

}  // namespace PageRenderer
