#pragma once

#include <QString>
#include <QStringList>

// What a result written in words states about the patient now.

enum class Stated { Finding, Normal, Nothing };

// The lower-case text with the stain or test that names an organism's kind ("Gram-negative
// bacilli", "coagulase-positive staphylococci") left as that name: it tells the kind, not the
// verdict.
QString without_stain_verdicts(const QString& lowered);

// The clauses of a lower-case text, apart at ";", ",", a full stop, a line break, "but",
// "however" or "except", or in an aside about another time ("Now reactive (earlier
// non-reactive)"), that speak of now: a clause about earlier ("Earlier non-reactive, now
// reactive", "Reactive before") is left out where another is not, and so is one in the past
// tense or dated ("Was reactive", "Reactive on 12/01") where another speaks of now.
QStringList current_clauses(const QString& lowered);

// The clauses of a text that speak of now, in lower case, where it also speaks of earlier
// ("Negative now (earlier positive)" is "negative now", "Earlier 180, now 95" is "now 95"); the
// text itself otherwise.
QString text_of_now(const QString& text);

// A clause that denies a normal verdict ("Not negative", "No longer non-reactive", "Not normal").
bool denies_normal_verdict(const QString& lowered_clause);

// What `result` states against the normal finding its reference names (`normal`: "Nil",
// "Negative", "Clear", "Pale yellow", "Formed", "Adequate", "Few", "Malarial parasite not seen";
// empty for none). Each clause that speaks of now is read, and one finding is enough:
// - a finding: a presence word ("seen", "isolated", "reactive"), a grade or amount ("Trace",
//   "2+", "Mild", "Many" against "Few", "180 mg/dL", "8-10 /hpf"), an undecided reading
//   ("Equivocal", "Grey zone"), an organism, parasite, crystal, cast or cell named by its name or
//   shape ("Schizonts of P. vivax", "Shigella sonnei", "Budding yeast", "Hyaline casts", "Helmet
//   cells"), a state ("Reduced", "Deficient", "Leucopenia"), the normal denied ("Not negative",
//   "Incompatible", "Immotile") or another colour, clarity, consistency, plenty or cell form than
//   the normal's ("Turbid" against "Clear", "Watery" against "Formed", "Sparse" against
//   "Adequate", "Microcytic" against "Normocytic");
// - the normal: a negation, bound to what it denies wherever it stands ("Microfilariae not seen",
//   "Neither cysts nor ova seen", "Cysts and ova: absent"), or the normal in any words or order
//   ("Water clear", "Firm, well formed", "Normochromic, normocytic", "NAD");
// - nothing: words of the sample, the work, a plan or a treatment, times, dates and durations,
//   numbers that name kinds ("HIV 1 & 2") and the dilution a verdict was read at ("Non reactive
//   in neat and 1:8 dilution").
Stated what_result_states(const QString& result, const QString& normal);

// A text that names a finding only to deny it ("Malarial parasite not seen", "No AFB seen").
bool denies_every_finding(const QString& text);
