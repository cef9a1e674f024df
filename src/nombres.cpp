// Reading a field's text as the nearest double and writing a result with two decimals,
// exactly, whatever the locale.

#include "nombres.h"

#include <QChar>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace {

// Walks a UTF-16 text by code points. A lone surrogate comes out as itself: its category is not
// one that the grammar accepts, so it makes the text invalid.
class Lecteur {
public:
    Lecteur(QStringView texte, qsizetype debut, qsizetype fin) : texte(texte), i(debut), fin(fin) {}

    bool fini() const { return i >= fin; }

    char32_t courant() const
    {
        const QChar c = texte[i];
        if (c.isHighSurrogate() && i + 1 < fin && texte[i + 1].isLowSurrogate())
            return QChar::surrogateToUcs4(c, texte[i + 1]);
        return c.unicode();
    }

    void avancer() { i += QChar::requiresSurrogates(courant()) ? 2 : 1; }

    QStringView reste() const { return texte.sliced(i, fin - i); }

private:
    QStringView texte;
    qsizetype i;
    qsizetype fin;
};

// The value 0 to 9 of a decimal digit of any script, or -1.
int valeur_chiffre(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c < 128 || QChar::category(c) != QChar::Number_DecimalDigit)
        return -1;
    return QChar::digitValue(c);
}

// Appends a run of digits to `ascii` as ASCII digits, dropping single underscores that stand
// between two digits. Returns the number of digits, or -1 when an underscore stands anywhere else.
qsizetype lire_chiffres(Lecteur &lecteur, std::string &ascii)
{
    qsizetype chiffres = 0;
    while (!lecteur.fini()) {
        const char32_t c = lecteur.courant();
        if (const int valeur = valeur_chiffre(c); valeur >= 0) {
            ascii += char('0' + valeur);
            ++chiffres;
            lecteur.avancer();
        } else if (c == '_') {
            lecteur.avancer();
            if (chiffres == 0 || lecteur.fini() || valeur_chiffre(lecteur.courant()) < 0)
                return -1;
        } else {
            break;
        }
    }
    return chiffres;
}

// Whether the ASCII text equals `mot` (in lower case), ignoring ASCII case only.
bool egal_sans_casse(QStringView texte, std::string_view mot)
{
    if (texte.size() != qsizetype(mot.size()))
        return false;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const char16_t c = texte[i].unicode();
        const char16_t minuscule = c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
        if (minuscule != char16_t(mot[std::size_t(i)]))
            return false;
    }
    return true;
}

// For a well-formed ASCII number that std::from_chars found out of range: whether it is too
// large (and so infinite) rather than too small (and so zero). That is whether its leading
// non-zero digit stands at a power of ten of zero or more.
bool trop_grand(std::string_view ascii)
{
    const std::size_t e = ascii.find('e');
    const std::string_view mantisse = ascii.substr(0, e);
    long long exposant = 0;
    if (e != std::string_view::npos) {
        std::string_view texte_exposant = ascii.substr(e + 1);
        const bool negatif = texte_exposant.front() == '-';
        if (negatif || texte_exposant.front() == '+')
            texte_exposant.remove_prefix(1);
        for (const char c : texte_exposant) // saturates far beyond any double's range
            exposant = std::min(exposant * 10 + (c - '0'), 1'000'000'000'000LL);
        if (negatif)
            exposant = -exposant;
    }
    const std::size_t point = std::min(mantisse.find('.'), mantisse.size());
    const std::size_t premier = mantisse.find_first_of("123456789");
    const long long puissance =
        premier < point ? (long long)(point - premier - 1) : -(long long)(premier - point);
    return puissance + exposant >= 0;
}

// The range of `texte` left once the white space at either end is trimmed. White space is all in
// the Basic Multilingual Plane, so trimming can go by UTF-16 unit.
std::pair<qsizetype, qsizetype> sans_espaces_autour(QStringView texte)
{
    qsizetype debut = 0, fin = texte.size();
    while (debut < fin && QChar::isSpace(char32_t(texte[debut].unicode())))
        ++debut;
    while (fin > debut && QChar::isSpace(char32_t(texte[fin - 1].unicode())))
        --fin;
    return {debut, fin};
}

// Appends the number the reader stands on to `ascii`, its digits in ASCII: digits with an
// optional fraction, at least one digit in all, then an optional exponent. False where the text
// strays from that.
bool lire_en_ascii(Lecteur &lecteur, std::string &ascii)
{
    qsizetype chiffres = lire_chiffres(lecteur, ascii);
    if (chiffres < 0)
        return false;
    if (!lecteur.fini() && lecteur.courant() == '.') {
        ascii += '.';
        lecteur.avancer();
        const qsizetype decimales = lire_chiffres(lecteur, ascii);
        if (decimales < 0)
            return false;
        chiffres += decimales;
    }
    if (chiffres == 0)
        return false;
    if (!lecteur.fini() && (lecteur.courant() == 'e' || lecteur.courant() == 'E')) {
        ascii += 'e';
        lecteur.avancer();
        if (!lecteur.fini() && (lecteur.courant() == '+' || lecteur.courant() == '-')) {
            ascii += char(lecteur.courant());
            lecteur.avancer();
        }
        if (lire_chiffres(lecteur, ascii) <= 0)
            return false;
    }
    return lecteur.fini();
}

// The double nearest a well-formed ASCII number: from_chars rounds correctly; out of range, it
// leaves the value alone and says so.
std::optional<double> convertir(const std::string &ascii)
{
    double valeur = 0;
    const auto [fin_lue, erreur] = std::from_chars(ascii.data(), ascii.data() + ascii.size(),
                                                   valeur, std::chars_format::general);
    if (erreur == std::errc::result_out_of_range)
        return trop_grand(ascii) ? std::numeric_limits<double>::infinity() : 0.0;
    if (erreur != std::errc() || fin_lue != ascii.data() + ascii.size())
        return std::nullopt;
    return valeur;
}

} // namespace

std::optional<double> lire_nombre(QStringView texte)
{
    const auto [debut, fin] = sans_espaces_autour(texte);
    Lecteur lecteur(texte, debut, fin);

    bool negatif = false;
    if (!lecteur.fini() && (lecteur.courant() == '+' || lecteur.courant() == '-')) {
        negatif = lecteur.courant() == '-';
        lecteur.avancer();
    }
    const double signe = negatif ? -1.0 : 1.0;
    const QStringView mot = lecteur.reste();
    if (egal_sans_casse(mot, "inf") || egal_sans_casse(mot, "infinity"))
        return std::copysign(std::numeric_limits<double>::infinity(), signe);
    if (egal_sans_casse(mot, "nan"))
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), signe);

    std::string ascii;
    ascii.reserve(std::size_t(fin - debut) + 1);
    if (negatif)
        ascii += '-';
    if (!lire_en_ascii(lecteur, ascii))
        return std::nullopt;
    const std::optional<double> valeur = convertir(ascii);
    if (!valeur)
        return std::nullopt;
    return std::copysign(*valeur, signe);
}

QString ecrire_nombre(double valeur)
{
    if (std::isnan(valeur))
        return QStringLiteral("nan");
    if (std::isinf(valeur))
        return valeur < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    // The largest double has 309 digits before the point; a sign and the point come with them.
    constexpr int chiffres_entiers = std::numeric_limits<double>::max_exponent10 + 1;
    char tampon[1 + chiffres_entiers + 1 + decimales_du_resultat];
    const auto [fin, erreur] = std::to_chars(std::begin(tampon), std::end(tampon), valeur,
                                             std::chars_format::fixed, decimales_du_resultat);
    Q_ASSERT(erreur == std::errc());
    return QString::fromLatin1(tampon, fin - tampon);
}

QString ecrire_nombre_court(double valeur)
{
    if (std::isnan(valeur))
        return QStringLiteral("nan");
    char tampon[32]; // the longest shortest form, such as -2.2250738585072014e-308, is 24
    const auto [fin, erreur] = std::to_chars(std::begin(tampon), std::end(tampon), valeur);
    Q_ASSERT(erreur == std::errc());
    return QString::fromLatin1(tampon, fin - tampon);
}
