// The fields' shared rules: their limit, their own bounded undo history, the notice of each edit
// that screen readers get, and the focus ring.

#include "champ.h"

#include "anneau.h"
#include "limite_du_texte.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <utility>

namespace {

// WORKAROUND(Qt 6.4, the line edit's context menu actions have no object names):
// Whether `action`, of QLineEdit's standard context menu, is the one Qt names `nom`. Qt 6.8 names
// the menu's actions after their icons ("edit-undo", "edit-redo"); Qt 6.4 names none of them, so
// there it is told by the text Qt gives it, `texte` followed by its shortcut.
bool est_l_action(const QAction *action, const char *nom, const QString &texte)
{
    if (!action->objectName().isEmpty())
        return action->objectName() == QLatin1String(nom);
    return action->text().section('\t', 0, 0) == texte;
}

} // namespace

Champ::Champ(const QString &texte, QWidget *parent)
    : QLineEdit(texte, parent), dernier_texte_(texte)
{
    limiter_le_texte(this);
    connect(this, &QLineEdit::cursorPositionChanged, this, &Champ::noter_curseur);
    connect(this, &QLineEdit::selectionChanged, this, &Champ::noter_curseur);
    connect(this, &QLineEdit::textEdited, this, [this] { edition_ = true; });
    connect(this, &QLineEdit::textChanged, this, &Champ::noter_changement);
    dernier_curseur_ = curseur_actuel();
    // The cursor's rectangle is read anew after a move or an edit.
    connect(this, &QLineEdit::cursorPositionChanged, this,
            [this] { rectangle_du_curseur_.reset(); });
    connect(this, &QLineEdit::textChanged, this, [this] { rectangle_du_curseur_.reset(); });
}

QRect Champ::rectangle_du_curseur() const
{
    if (!rectangle_du_curseur_)
        rectangle_du_curseur_ = inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return *rectangle_du_curseur_;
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

// Where the cursor and the selection stand between edits; a move sets the next edit apart.
// Within an edit Qt may move the cursor before it says the text changed (an input method's commit
// does): such a move is the edit's, not where it started.
void Champ::noter_curseur()
{
    if (remplacement_ || methode_en_cours_ || text() != dernier_texte_)
        return;
    if (const Curseur curseur = curseur_actuel(); curseur != dernier_curseur_) {
        dernier_curseur_ = curseur;
        historique_.separer();
    }
}

void Champ::noter_changement(const QString &texte)
{
    ++changements_;
    const QString texte_avant = std::exchange(dernier_texte_, texte);
    const Curseur avant = dernier_curseur_;
    const bool par_l_utilisateur = std::exchange(edition_, false);
    if (remplacement_) // an undo or a redo, which says itself what changed
        return;
    if (!par_l_utilisateur) { // set from outside, as the result is: a new start, as Qt has it
        recommencer();
    } else {
        texte_change(false);
    }
    dernier_curseur_ = curseur_actuel();
    // Screen readers are told the smallest change; the history keeps a selection replaced whole.
    const Modification plus_petite = difference(texte_avant, texte, dernier_curseur_.position);
    signaler(plus_petite);
    if (!par_l_utilisateur)
        return;
    const Modification modification =
        selection_remplacee(texte_avant, texte, avant).value_or(plus_petite);
    historique_.enregistrer({modification, avant, dernier_curseur_, collage_.has_value()},
                            texte_avant);

    // Qt's history is not dropped while an input method composes: that would end the composition.
    commandes_qt_.noter(modification);
    if (commandes_qt_.trop_nombreuses() && !compose_)
        remplacer(texte, dernier_curseur_);
}

// A text set from outside: the field's history starts anew, as Qt's does.
void Champ::recommencer()
{
    historique_.vider();
    commandes_qt_.oublier();
    texte_change(true);
    dernier_curseur_ = curseur_actuel();
}

void Champ::afficher(const QString &texte)
{
    const bool meme_texte = texte == text();
    setText(texte); // the cursor at the end, and Qt's history dropped, even for the same text
    if (meme_texte)
        recommencer();
}

// Puts `texte` in the field with the cursor at `curseur`, through setText, which empties Qt's own
// history too. The notice to assistive technologies says only what changed.
void Champ::remplacer(const QString &texte, Curseur curseur)
{
    const QString texte_avant = text();
    remplacement_ = true;
    setText(texte);
    placer(curseur);
    remplacement_ = false;
    dernier_curseur_ = curseur;
    commandes_qt_.oublier();
    texte_change(false);
    signaler(difference(texte_avant, texte, curseur.position));
}

void Champ::modifier(int debut, int fin, const QString &texte)
{
    const QString avant = text();
    const Curseur curseur = curseur_actuel();
    setSelection(debut, fin - debut);
    insert(texte);
    if (text() == avant)
        placer(curseur);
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

bool Champ::event(QEvent *evenement)
{
    switch (evenement->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        terminer_la_composition();
        break;
    default:
        break;
    }
    const bool selection = hasSelectedText();
    const quint64 changements = changements_;
    ++evenements_en_cours_;
    const bool traite = QLineEdit::event(evenement);
    --evenements_en_cours_;
    // An event that comes while another is handled (the input method's queries Qt sends while it
    // pastes, or what a wait for another program's selection brings) is part of that one.
    if (evenements_en_cours_ == 0)
        separer_si_refuse(changements, selection);
    return traite;
}

// An edit refused over a selection, or a paste of some text refused, still sets what comes next
// apart, as Qt's line edit has begun a step of its own for it.
void Champ::separer_si_refuse(quint64 changements_avant, bool selection)
{
    const std::optional<QClipboard::Mode> collage = std::exchange(collage_, std::nullopt);
    if (changements_ != changements_avant)
        return;
    if (selection || (collage && !QGuiApplication::clipboard()->text(*collage).isEmpty()))
        historique_.separer();
}

// WORKAROUND(Qt 6.4, a line edit's cursor moved past its text while composing):
// A key, a click or a drag that reaches the field while an input method composes ends the
// composition, its text dropped, before it acts. Qt's line edit would move its cursor through the
// text being composed, past the end of its own text, where a paste pads the text with spaces.
void Champ::terminer_la_composition()
{
    if (!std::exchange(compose_, false))
        return;
    QInputMethodEvent fin;
    QLineEdit::inputMethodEvent(&fin);
}

void Champ::inputMethodEvent(QInputMethodEvent *evenement)
{
    // A commit that replaces a range around the cursor removes it as a selection, and undoing it
    // selects it again.
    if (evenement->replacementLength() > 0 && !hasSelectedText()) {
        const qsizetype debut = cursorPosition() + evenement->replacementStart();
        dernier_curseur_ = {debut, debut + evenement->replacementLength()};
    }
    methode_en_cours_ = true;
    QLineEdit::inputMethodEvent(evenement);
    methode_en_cours_ = false;
    compose_ = !evenement->preeditString().isEmpty();
    noter_curseur(); // where the event left it, where it changed no text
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
        if (evenement->matches(QKeySequence::Paste))
            collage_ = QClipboard::Clipboard;
        QLineEdit::keyPressEvent(evenement);
    }
}

// The middle button pastes X11's selection.
void Champ::mouseReleaseEvent(QMouseEvent *evenement)
{
    if (evenement->button() == Qt::MiddleButton)
        collage_ = QClipboard::Selection;
    QLineEdit::mouseReleaseEvent(evenement);
}

void Champ::coller()
{
    const bool selection = hasSelectedText();
    const quint64 changements = changements_;
    collage_ = QClipboard::Clipboard;
    paste();
    separer_si_refuse(changements, selection);
}

// Qt's menu for the field, its "Annuler" and "Rétablir" turned to the field's own history, and
// its "Coller" recorded as a paste.
void Champ::contextMenuEvent(QContextMenuEvent *evenement)
{
    QMenu *menu = createStandardContextMenu();
    for (QAction *action : menu->actions()) {
        const bool annulation = est_l_action(action, "edit-undo", QLineEdit::tr("&Undo"));
        const bool retablissement = est_l_action(action, "edit-redo", QLineEdit::tr("&Redo"));
        if (!annulation && !retablissement &&
            !est_l_action(action, "edit-paste", QLineEdit::tr("&Paste")))
            continue;
        QObject::disconnect(action, &QAction::triggered, this, nullptr);
        connect(action, &QAction::triggered, this,
                annulation       ? &Champ::annuler
                : retablissement ? &Champ::retablir
                                 : &Champ::coller);
        if (annulation || retablissement)
            action->setEnabled(annulation ? peut_annuler() : peut_retablir());
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(evenement->globalPos());
}

// Tells assistive technologies what the edit changed, the cursor where it now stands. Qt's own
// notices for the field are held back (see envoie_sa_notice): they go out before an edit is
// checked, and re-send the whole text when it is set.
void Champ::signaler(const Modification &modification)
{
    if (!QAccessible::isActive() || modification.vide())
        return;
    const auto envoyer = [this](QAccessibleTextCursorEvent &&notice) {
        notice.setCursorPosition(int(dernier_curseur_.position));
        notice_en_cours_ = true;
        QAccessible::updateAccessibility(&notice);
        notice_en_cours_ = false;
    };
    const int position = int(modification.position);
    if (modification.retire.isEmpty())
        envoyer(QAccessibleTextInsertEvent(this, position, modification.insere));
    else if (modification.insere.isEmpty())
        envoyer(QAccessibleTextRemoveEvent(this, position, modification.retire));
    else
        envoyer(
            QAccessibleTextUpdateEvent(this, position, modification.retire, modification.insere));
}

// With the keyboard focus, a ring just inside the field's outer edge, whatever the field holds:
// the style's own sign (a tinted border, the cursor) can hardly be told on dark palettes.
void Champ::paintEvent(QPaintEvent *evenement)
{
    QLineEdit::paintEvent(evenement);
    rectangle_du_curseur_.reset(); // the field scrolls its text to the cursor as it paints
    if (hasFocus()) {
        QPainter peintre(this);
        peindre_anneau_de_focus(peintre, rect().adjusted(1, 1, -1, -1),
                                palette().color(QPalette::Base));
    }
}

void Champ::changeEvent(QEvent *evenement)
{
    QLineEdit::changeEvent(evenement); // a font, a style or a direction of its own
    rectangle_du_curseur_.reset();
}

void Champ::resizeEvent(QResizeEvent *evenement)
{
    QLineEdit::resizeEvent(evenement);
    rectangle_du_curseur_.reset();
}

int Champ::largeur_pour_texte(int largeur_du_texte) const
{
    // WORKAROUND(Qt 6.4 to 6.8, QLineEdit's text margin is private):
    // QLineEdit leaves this many pixels on either side of its text, inside its frame; Qt 6.4 to
    // 6.8 keep it private (QLineEditPrivate::horizontalMargin) and public API offers no reading.
    constexpr int marge_texte = 2;
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QSize contenu(largeur_du_texte + 2 * marge_texte, QLineEdit::sizeHint().height());
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contenu, this).width();
}

int Champ::largeur_de_dix_caracteres() const
{
    return largeur_pour_texte(fontMetrics().averageCharWidth() * 10);
}

QSize Champ::sizeHint() const
{
    return {largeur_de_dix_caracteres(), QLineEdit::sizeHint().height()};
}

QSize Champ::minimumSizeHint() const
{
    return {largeur_de_dix_caracteres(), QLineEdit::minimumSizeHint().height()};
}
