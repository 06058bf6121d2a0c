#pragma once

#include <QString>

#include <optional>

// Results read by their words.

// "negative", "positive" or the empty text from the words of a result alone: negative words and
// negated findings ("not present", "nil", "no growth") first, then positive words, whole words
// only. A word naming a finding's kind ("Gram-negative", "coagulase-positive") is no verdict.
QString qualitative_status(const QString& result);

// A result against a reference that names the normal finding in words ("Nil", "Negative",
// "No growth", "Sterile", "Clear, Colourless", or the first choice of "Normal - Normal,
// Leucopenia"): the empty text for that word, another normal word, a negation or a zero count;
// "positive" for any finding besides ("Trace", "++", "Growth of E. coli", "Turbid"). Nothing
// when the reference names no normal finding.
std::optional<QString> worded_normal_status(const QString& result, const QString& reference);
