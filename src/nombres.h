#pragma once

// The calculator's number rules: reading a field's text as a double and writing a result, exact
// and independent of the locale. Depends on Qt Core only.

#include <QString>
#include <QStringView>
#include <optional>

// The double that `texte` denotes, or nothing when it is not a number.
//
// Accepted: white space around (any Unicode white space); an optional + or -; then digits with an
// optional decimal point (5, 5., .5, 2.75), optionally an exponent (e or E, optional sign,
// digits); or instead the words inf, infinity or nan in any case. A single underscore may stand
// between two digits and is ignored. Any Unicode decimal digit counts for its value. The value is
// the nearest double, ties to even; beyond the range of doubles it is infinity, below it zero,
// with the text's sign. Anything else is not a number. Linear in the length of the text.
std::optional<double> lire_nombre(QStringView texte);

// How many decimals a result shows.
inline constexpr int decimales_du_resultat = 2;

// `valeur` in fixed-point notation with exactly decimales_du_resultat decimals, rounded from its
// exact binary value with ties to even; negatives, -0 included, carry a minus sign; "inf", "-inf"
// and "nan".
QString ecrire_nombre(double valeur);

// The shortest text that reads back to the same double ("5", "0.1", "1e+300", "inf", "nan").
QString ecrire_nombre_court(double valeur);
