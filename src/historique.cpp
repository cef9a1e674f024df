// A field's edits as the smallest change of its text, and the bounded history that joins,
// undoes and redoes them.

#include "historique.h"

#include "caracteres.h"

Modification difference(QStringView avant, QStringView apres, qsizetype fin_dans_apres)
{
    const qsizetype plus_court = std::min(avant.size(), apres.size());
    qsizetype debut = 0; // units shared at the start
    while (debut < plus_court && avant[debut] == apres[debut])
        ++debut;
    qsizetype fin_possible = 0; // units shared at the end, the start left aside
    while (fin_possible < plus_court &&
           avant[avant.size() - 1 - fin_possible] == apres[apres.size() - 1 - fin_possible])
        ++fin_possible;
    // Where the two overlap, the edit may stand anywhere along their overlap.
    const qsizetype partages = std::min(debut + fin_possible, plus_court);
    if (fin_dans_apres >= 0)
        debut =
            std::clamp(fin_dans_apres - (apres.size() - partages), partages - fin_possible, debut);
    qsizetype fin = partages - debut;
    // A pair cut at either boundary goes whole into the edit.
    if (coupe_une_paire(avant, debut) || coupe_une_paire(apres, debut))
        --debut;
    if (coupe_une_paire(avant, avant.size() - fin) || coupe_une_paire(apres, apres.size() - fin))
        --fin;
    return {debut, avant.sliced(debut, avant.size() - fin - debut).toString(),
            apres.sliced(debut, apres.size() - fin - debut).toString()};
}

std::optional<Modification> selection_remplacee(QStringView avant, QStringView apres,
                                                Curseur curseur)
{
    const qsizetype debut = curseur.debut(), apres_la_selection = avant.size() - curseur.fin();
    if (!curseur.selection() || curseur.fin() > avant.size() ||
        debut + apres_la_selection > apres.size() || avant.first(debut) != apres.first(debut) ||
        avant.last(apres_la_selection) != apres.last(apres_la_selection))
        return std::nullopt;
    return Modification{debut, avant.sliced(debut, curseur.fin() - debut).toString(),
                        apres.sliced(debut, apres.size() - apres_la_selection - debut).toString()};
}

QString appliquer(QString texte, const Modification &modification)
{
    return texte.replace(modification.position, modification.retire.size(), modification.insere);
}

QString defaire(QString texte, const Modification &modification)
{
    return texte.replace(modification.position, modification.insere.size(), modification.retire);
}

// A selection removed or replaced, or a range that an input method replaces; otherwise text
// written at the cursor, or removed before it (Backspace) or after it (Delete).
Historique::Geste Historique::premier_geste(const Pas &pas)
{
    const Modification &m = pas.modification;
    if (pas.isole)
        return Geste::aucun;
    if (pas.avant.selection() || (!m.retire.isEmpty() && !m.insere.isEmpty()) || m.vide())
        return Geste::selection;
    if (!m.insere.isEmpty())
        return Geste::ecriture;
    return pas.avant.position == m.position ? Geste::suppression : Geste::retour_arriere;
}

Historique::Geste Historique::dernier_geste(const Pas &pas)
{
    if (pas.isole)
        return Geste::aucun;
    return pas.modification.insere.isEmpty() ? premier_geste(pas) : Geste::ecriture;
}

bool Historique::prolonge_le_dernier(const Pas &pas) const
{
    if (separe_ || prochain_ == 0 || pas_[prochain_ - 1].apres != pas.avant)
        return false; // nothing done, or the cursor moved in between
    const Geste geste = premier_geste(pas);
    return geste != Geste::selection && geste != Geste::aucun &&
           (dernier_ == geste || dernier_ == Geste::selection);
}

namespace {

// Makes `a` the one edit that `a`, then `b` made on `texte`, make together: from the first place
// either changed to the last, what was there before `a` gave way to what `b` left.
void joindre(Modification &a, const Modification &b, QStringView texte)
{
    const qsizetype fin_a = a.position + a.insere.size(), fin_b = b.position + b.retire.size();
    if (b.retire.isEmpty() && b.position == fin_a) { // typing on, at once
        a.insere += b.insere;
        return;
    }
    const qsizetype debut = std::min(a.position, b.position), fin = std::max(fin_a, fin_b);
    const QStringView entre = texte.sliced(debut, fin - debut); // as `a` left it
    // That span with [jusque, depuis) replaced by `milieu`.
    const auto remplacer = [entre, debut](qsizetype jusque, const QString &milieu,
                                          qsizetype depuis) {
        QString resultat = entre.first(jusque - debut).toString();
        resultat += milieu;
        resultat += entre.sliced(depuis - debut);
        return resultat;
    };
    a = {debut, remplacer(a.position, a.retire, fin_a), remplacer(b.position, b.insere, fin_b)};
}

} // namespace

void Historique::enregistrer(const Pas &pas, QStringView texte)
{
    if (pas.modification.vide() && !pas.avant.selection())
        return; // nothing changed, nothing was selected
    const bool prolonge = prolonge_le_dernier(pas);
    while (pas_.size() > prochain_) { // what was undone can no longer be redone
        caracteres_ -= pas_.back().modification.taille();
        pas_.pop_back();
    }
    const qsizetype taille_jointe = prolonge ? pas_.back().modification.taille() : 0;
    if (prolonge) {
        Pas &dernier = pas_.back();
        joindre(dernier.modification, pas.modification, texte);
        dernier.apres = pas.apres;
        caracteres_ += dernier.modification.taille() - taille_jointe;
    } else {
        const Geste premier = premier_geste(pas);
        pas_.push_back(pas);
        pas_.back().separe = separe_ || premier == Geste::selection || premier == Geste::aucun;
        caracteres_ += pas.modification.taille();
        prochain_ = pas_.size();
    }
    dernier_ = pas_.back().fin = dernier_geste(pas);
    separe_ = false;
    while (pas_.size() > 1 && (pas_.size() > pas_maximum || caracteres_ > caracteres_maximum)) {
        caracteres_ -= pas_.front().modification.taille();
        pas_.pop_front();
        --prochain_;
    }
}

const Historique::Pas *Historique::annuler()
{
    if (!peut_annuler())
        return nullptr;
    const Pas *annule = &pas_[--prochain_];
    // As in Qt's line edit, what is typed next may join the step before, where nothing but its
    // kind set the step undone apart from it.
    dernier_ = prochain_ > 0 ? pas_[prochain_ - 1].fin : Geste::aucun;
    separe_ = separe_ || annule->separe;
    return annule;
}

const Historique::Pas *Historique::retablir()
{
    if (!peut_retablir())
        return nullptr;
    separe_ = true;
    return &pas_[prochain_++];
}

void Historique::vider()
{
    pas_.clear();
    prochain_ = 0;
    caracteres_ = 0;
    dernier_ = Geste::aucun;
    separe_ = true;
}
