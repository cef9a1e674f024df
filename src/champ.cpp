#include "champ.h"

#include "accessibilite.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QValidator>
#include <cstdlib>
#include <utility>

namespace {

// Qt keeps one history entry of 16 bytes for every character inserted or removed, and frees none
// of them; setting the text anew is its only way to drop them. The field does so once this many
// may have gathered, as its own history keeps the user's edits.
constexpr qsizetype entrees_qt_maximum = 10'000;

qsizetype nombre_de_caracteres(QStringView texte)
{
    qsizetype nombre = texte.size();
    for (qsizetype i = 1; i < texte.size(); ++i)
        if (texte[i].isLowSurrogate() && texte[i - 1].isHighSurrogate())
            --nombre;
    return nombre;
}

// Accepts texts of up to longueur_maximale_champ characters. The field takes up to twice as many
// UTF-16 units, and one more: Qt cuts what is inserted at the field's maximum length, and a text
// of that many units has more characters than the limit whatever its script, so that an edit
// which would pass the limit always arrives here too long, is refused, and is undone whole.
class ValidateurLongueur : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString &texte, int &) const override
    {
        return nombre_de_caracteres(texte) <= longueur_maximale_champ ? Acceptable : Invalid;
    }
};

} // namespace

Champ::Champ(const QString &texte, QWidget *parent) : QLineEdit(texte, parent), texte_(texte)
{
    installer_accessibilite();
    setMaxLength(2 * longueur_maximale_champ + 1);
    setValidator(new ValidateurLongueur(this));
    // Where the cursor and the selection stood before an edit: these signals come after the
    // edit's textEdited and textChanged.
    connect(this, &QLineEdit::cursorPositionChanged, this, [this] { curseur_ = curseur_actuel(); });
    connect(this, &QLineEdit::selectionChanged, this, [this] { curseur_ = curseur_actuel(); });
    connect(this, &QLineEdit::textEdited, this, [this] { edition_ = true; });
    connect(this, &QLineEdit::textChanged, this, &Champ::noter_changement);
    curseur_ = curseur_actuel();
}

Curseur Champ::curseur_actuel() const
{
    const qsizetype position = cursorPosition();
    if (!hasSelectedText())
        return {position, position};
    const qsizetype debut = selectionStart(), fin = debut + selectionLength();
    return {position, position == debut ? fin : debut};
}

void Champ::placer(Curseur curseur)
{
    if (curseur.ancre == curseur.position)
        setCursorPosition(int(curseur.position));
    else
        setSelection(int(curseur.ancre), int(curseur.position - curseur.ancre));
}

void Champ::noter_changement(const QString &texte)
{
    const Modification modification = difference(texte_, texte);
    texte_ = texte;
    const Curseur avant = std::exchange(curseur_, curseur_actuel());
    const bool edition = std::exchange(edition_, false);
    signaler_modification(this, modification, int(curseur_.position));
    if (remplacement_)
        return;
    if (!edition) { // set from outside, as the result is: a new start, as Qt has it
        historique_.vider();
        return;
    }
    historique_.enregistrer({modification, avant, curseur_});

    // What Qt recorded of this edit: the selection it replaced, the text removed and inserted.
    entrees_qt_ += std::abs(avant.position - avant.ancre) + modification.retire.size() +
                   modification.insere.size() + 2;
    if (entrees_qt_ >= entrees_qt_maximum)
        remplacer(texte, curseur_);
}

// Puts `texte` in the field with the cursor at `curseur`, through setText, which empties Qt's own
// history too. The notice to assistive technologies says only what changed.
void Champ::remplacer(const QString &texte, Curseur curseur)
{
    remplacement_ = true;
    setText(texte);
    placer(curseur);
    remplacement_ = false;
    curseur_ = curseur;
    entrees_qt_ = 0;
}

void Champ::annuler()
{
    if (const Historique::Pas *pas = historique_.annuler())
        remplacer(defaire(text(), pas->modification), pas->avant);
}

void Champ::retablir()
{
    if (const Historique::Pas *pas = historique_.retablir())
        remplacer(appliquer(text(), pas->modification), pas->apres);
}

void Champ::keyPressEvent(QKeyEvent *evenement)
{
    if (evenement->matches(QKeySequence::Undo)) {
        annuler();
        evenement->accept();
    } else if (evenement->matches(QKeySequence::Redo)) {
        retablir();
        evenement->accept();
    } else {
        QLineEdit::keyPressEvent(evenement);
    }
}

// Qt's menu for the field, its "Annuler" and "Rétablir" turned to the field's own history.
void Champ::contextMenuEvent(QContextMenuEvent *evenement)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const QString texte = action->text().section('\t', 0, 0);
        const bool annulation = texte == QLineEdit::tr("&Undo");
        if (!annulation && texte != QLineEdit::tr("&Redo"))
            continue;
        QObject::disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this, annulation ? &Champ::annuler : &Champ::retablir);
        action->setEnabled(annulation ? peut_annuler() : peut_retablir());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evenement->globalPos());
}
