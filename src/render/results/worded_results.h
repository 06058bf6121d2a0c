#pragma once

#include <QString>

#include <optional>

// Results read by their words.

// A result that starts with a normal phrase ("No growth", "Nil", "Negative", "Not detected") and
// names a finding after it: an organism isolated, a count, a grade, "positive", "present", a
// new subject "seen", anything after "but" ("No growth; Klebsiella isolated", "Nil, but 2+
// later"). A qualifier ("after 48 hours of incubation"), a detection limit ("(< 20 IU/mL)") or a
// further negation ("Nil; no pus cells seen") names none.
bool finding_after_normal(const QString& result);

// A result that speaks of the sample or of the work rather than of the patient: a report still
// to come ("Pending", "Awaiting report from outside lab", "Final report after 6 weeks"), a test
// repeated, sent away, in progress or not done ("To be repeated", "Will be reported separately",
// "Under incubation", "Cancelled", "N/A", "See comment"), a sample unfit to test ("Haemolysed",
// "Lipaemic sample", "Insufficient quantity of sample", "QNS"). It is known by such words, in any
// order and with any time unit, where every other word is one such texts are made of; a finding
// beside them ("Growth of E. coli; sensitivity to follow") or a bare time ("12 min") leaves it a
// result. No finding, whatever the reference.
bool result_not_given(const QString& result);

// "negative", "positive" or the empty text from the words of a result alone, clause by clause of
// what it states now: in each, negative words and negated findings ("not present", "nil", "no
// growth") first, then positive words, whole words only; one positive clause ("HIV-1 reactive,
// HIV-2 non-reactive") or a normal verdict denied ("No longer negative") is enough. A word naming
// a finding's kind ("Gram-negative", "coagulase-positive") is no verdict.
QString qualitative_status(const QString& result);

// A result against a reference that names the normal finding in words ("Nil", "Negative",
// "No growth", "Sterile", "Clear, Colourless", "Normal flora", or the first choice of "Normal -
// Normal, Leucopenia") or lists normal alternatives ("Nil or occasional", "Absent/Rare"): the
// empty text for that word or any alternative (a qualifier after it allowed, "No growth after
// 48 hours of incubation"), another normal word ("Commensals", "Within normal limits", "WNL",
// "NAD", "Unremarkable"), a negation ("No abnormality detected") or a zero count;
// "positive" for the negation of a normal word ("Not clear") and for a text that states a finding
// (what_result_states: "Trace", "++", "Growth of E. coli", "Turbid"); the empty text for a text
// that states none ("Sample spilt in transit"). The reference may name the normal's looks beside
// it ("Pale yellow, clear"). Nothing when the reference names no normal finding.
std::optional<QString> worded_normal_status(const QString& result, const QString& reference);

// An equivocal finding ("Equivocal", "Borderline", "Weakly positive") that the reference names
// beside its normal finding ("Negative/Equivocal", "Negative or Borderline"): normal for it.
bool equivocal_named_normal(const QString& result, const QString& reference);

// A blood group or Rh type ("O Positive", "AB Rh Negative", "Rh (D) Positive", "B +ve"): an
// identity of the patient, never a finding, whatever its words.
bool is_blood_group(const QString& result);

// A row that holds a blood group or Rh type by its name ("Blood Group", "ABO & Rh", "Rh (D)
// Type"), whatever its value says: "Positive" there is the patient's type, not a finding.
bool names_blood_group(const QString& row_name);

// A result against a reference that names its normal finding in one positive word or phrase
// ("Compatible", "Reactive", "Present", "Motile", or the first choice of "Compatible -
// Compatible, Incompatible"): the empty text for that word itself (a qualifier after it
// allowed, the name of what it speaks of before it: "Fructose: present"), "positive" for its
// negation ("Incompatible", "Non-reactive", "Absent", "Non-motile", "Not present", "Fructose
// not detected") and for a text that states another finding ("Sparse" or "Moderate" against
// "Adequate"); nothing otherwise.
std::optional<QString> named_normal_status(const QString& result, const QString& reference);

// A microscopy finding against a normal of "-" or no reference at all: "Seen", "Detected",
// a grade 1+ to 4+ ("AFB Seen (2+)", "++"), "Scanty", "Trace", or an equivocal finding
// ("Weakly positive", "Borderline", "Inconclusive", "Doubtful", "Grey zone") is "positive";
// nothing otherwise.
std::optional<QString> microscopy_status(const QString& result, const QString& reference);

// A count too large to count ("Plenty", "Numerous", "Many", "Innumerable", "Countless", "Heavy",
// "Packed", "Sheets of pus cells", "Full field", "TNTC", "Too numerous to count"), behind the
// name of what it counts too ("Pus cells: plenty"), which lies above any finite range.
bool is_uncountable(const QString& result);

// A count of nothing ("Nil", "None", "Absent", "No sperms seen", "Pus cells: nil"), which is a
// count of zero against a range of counts.
bool is_count_of_nothing(const QString& result);

// A result that is another choice of the pick list its reference writes out ("Macrocytic"
// against "Normocytic Normochromic - Normocytic Normochromic, Macrocytic"): "positive", whatever
// words the choice uses ("Not normal"). Nothing for the normal choice and for any other text.
std::optional<QString> pick_list_status(const QString& result, const QString& reference);

// A result that names another red cell form or another colour than the normal its reference
// names in such words: "Microcytic Hypochromic" or "Dimorphic picture" against "Normocytic
// Normochromic", "Red" or "Dark brown" against "Pale Yellow" or "Straw", "Black" against
// "Brown": "positive". A colour is read by its hue ("Straw" and "Amber" are yellows, "Yellowish
// brown" is a brown), a form by its kind ("Normochromia" is "Normochromic"). Nothing for the
// normal's own forms and hues, for a result naming none, and where the reference names others.
std::optional<QString> another_look_status(const QString& result, const QString& reference);

// The short forms of the normal words ("NEG", "Neg", "NR", "N.R.") spelt out ("Negative", "Non
// Reactive") against a reference of "Negative", "Nil", "Non Reactive" or "Not detected"; the
// result as it stands otherwise.
QString with_short_normal_words_spelt_out(const QString& result, const QString& reference);
