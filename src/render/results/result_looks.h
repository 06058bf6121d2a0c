#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// How a result describes what a sample looks like: its colour, its red cell forms, its clarity,
// its consistency and how plentiful its cells are. Texts are lower case.

// The colour a text names, by its hue: the last colour word decides ("Yellowish brown" is
// brown, "Dark yellow" and "Straw" are yellow); nothing when it names none.
std::optional<QString> hue_of(const QString& text);

// The red cell forms a text names ("Normocytic Normochromic", "Microcytosis", "Dimorphic"), each
// as its kind of form ("normo-cyt", "hypo-chrom"), so that "Normochromia" is "Normochromic".
QStringList cell_forms_of(const QString& text);

// A text that names nothing but colours or cell forms and how they look: "Pale Yellow", "Straw
// coloured", "Normocytic Normochromic", "Predominantly normocytic normochromic picture".
bool names_only_looks(const QString& text);

// A look besides colour and cell form.
enum class Look { Clarity, Consistency, Plenty };

// What a text says of a look: that it is the usual one ("Clear", "Water clear", "Firm, well
// formed", "Adequate") or another ("Turbid", "Hazy", "Semi-formed", "Watery", "Sparse",
// "Reduced"). Another wins where a text names both words ("Semi-formed" holds "formed").
struct LookWords {
    bool usual = false;
    bool other = false;
};
LookWords look_words(Look look, const QString& text);
