#include "historique.h"

#include "caracteres.h"

Modification difference(QStringView avant, QStringView apres)
{
    const qsizetype plus_court = std::min(avant.size(), apres.size());
    qsizetype debut = 0;
    while (debut < plus_court && avant[debut] == apres[debut])
        ++debut;
    qsizetype fin = 0; // characters shared at the end, after the shared start
    while (fin < plus_court - debut &&
           avant[avant.size() - 1 - fin] == apres[apres.size() - 1 - fin])
        ++fin;
    // A pair cut at either boundary goes whole into the edit.
    if (coupe_une_paire(avant, debut) || coupe_une_paire(apres, debut))
        --debut;
    if (coupe_une_paire(avant, avant.size() - fin) || coupe_une_paire(apres, apres.size() - fin))
        --fin;
    return {debut, avant.sliced(debut, avant.size() - fin - debut).toString(),
            apres.sliced(debut, apres.size() - fin - debut).toString()};
}

QString appliquer(QString texte, const Modification &modification)
{
    return texte.replace(modification.position, modification.retire.size(), modification.insere);
}

QString defaire(QString texte, const Modification &modification)
{
    return texte.replace(modification.position, modification.insere.size(), modification.retire);
}

bool Historique::prolonge_le_dernier(const Pas &pas) const
{
    if (!dernier_prolongeable_ || prochain_ != pas_.size() || pas_.empty())
        return false;
    const Pas &dernier = pas_.back();
    const Modification &a = dernier.modification, &b = pas.modification;
    if (dernier.apres != pas.avant)
        return false; // the cursor moved in between
    if (a.retire.isEmpty() && b.retire.isEmpty() && un_seul_caractere(b.insere))
        return b.position == a.position + a.insere.size(); // typing on
    if (a.insere.isEmpty() && b.insere.isEmpty() && un_seul_caractere(b.retire))
        return b.position + b.retire.size() == a.position // Backspace on
               || b.position == a.position;               // Delete on
    return false;
}

void Historique::enregistrer(const Pas &pas)
{
    if (pas.modification.vide())
        return;
    if (prolonge_le_dernier(pas)) {
        Pas &dernier = pas_.back();
        Modification &a = dernier.modification;
        const Modification &b = pas.modification;
        if (!b.insere.isEmpty()) {
            a.insere += b.insere;
        } else if (b.position < a.position) {
            a.retire.prepend(b.retire);
            a.position = b.position;
        } else {
            a.retire += b.retire;
        }
        dernier.apres = pas.apres;
        caracteres_ += b.taille();
    } else {
        while (pas_.size() > prochain_) { // what was undone can no longer be redone
            caracteres_ -= pas_.back().modification.taille();
            pas_.pop_back();
        }
        pas_.push_back(pas);
        caracteres_ += pas.modification.taille();
        prochain_ = pas_.size();
        const Modification &m = pas.modification;
        dernier_prolongeable_ = (m.retire.isEmpty() && un_seul_caractere(m.insere)) ||
                                (m.insere.isEmpty() && un_seul_caractere(m.retire));
    }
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
    dernier_prolongeable_ = false;
    return &pas_[--prochain_];
}

const Historique::Pas *Historique::retablir()
{
    if (!peut_retablir())
        return nullptr;
    dernier_prolongeable_ = false;
    return &pas_[prochain_++];
}

void Historique::vider()
{
    pas_.clear();
    prochain_ = 0;
    caracteres_ = 0;
    dernier_prolongeable_ = false;
}
