// libFuzzer target for the number rules. The first byte chooses how the rest is read: odd as
// UTF-8, even as raw UTF-16 (lone surrogates included). Every accepted text must keep its value
// when surrounded by white space, its value must read back from its shortest text, and every
// value must be written in one of the output rule's four forms.

#include "nombres.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

void exiger(bool condition)
{
    if (!condition)
        std::abort();
}

bool memes_bits(double a, double b)
{
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// -?[0-9]+\.[0-9]{2}, inf, -inf or nan.
bool forme_valide(const QString &texte)
{
    if (texte == u"inf" || texte == u"-inf" || texte == u"nan")
        return true;
    qsizetype i = texte.startsWith(u'-') ? 1 : 0;
    const qsizetype point = texte.indexOf(u'.');
    if (point <= i || point != texte.size() - 3)
        return false;
    for (; i < texte.size(); ++i)
        if (i != point && (texte[i] < u'0' || texte[i] > u'9'))
            return false;
    return true;
}

void verifier_valeur(double valeur)
{
    exiger(forme_valide(ecrire_nombre(valeur)));
    if (!std::isfinite(valeur))
        return;
    const std::optional<double> relu = lire_nombre(ecrire_nombre_court(valeur));
    exiger(relu && memes_bits(*relu, valeur));
}

void verifier_texte(const QString &texte)
{
    const std::optional<double> lu = lire_nombre(texte);
    static const QString blancs[] = {" ", "\t\n", QString(QChar(0xa0)),
                                     QString(QChar(0x3000)) + QChar(0x2028)};
    for (const QString &blanc : blancs) {
        const std::optional<double> entoure = lire_nombre(blanc + texte + blanc);
        exiger(lu.has_value() == entoure.has_value());
        exiger(!lu || memes_bits(*lu, *entoure));
    }
    if (lu)
        verifier_valeur(*lu);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    if (taille == 0)
        return 0;
    const auto *reste = reinterpret_cast<const char *>(donnees + 1);
    const qsizetype longueur = qsizetype(taille - 1);
    if (donnees[0] & 1) {
        verifier_texte(QString::fromUtf8(reste, longueur));
    } else {
        QString texte(longueur / 2, Qt::Uninitialized);
        std::memcpy(texte.data(), reste, size_t(longueur / 2) * 2);
        verifier_texte(texte);
    }
    if (longueur >= 8) { // the same bytes as a double, whatever they hold
        double valeur;
        std::memcpy(&valeur, reste, sizeof valeur);
        verifier_valeur(valeur);
    }
    return 0;
}
