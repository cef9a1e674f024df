// The fields' editing and undo against Qt's own line edit: the same user actions sent to a field
// and to a plain QLineEdit that holds the same limit, their text, cursor and selection compared
// after each, undo and redo included. Random sequences from fixed seeds, so that a failure
// replays; by hand, ANNULATION_SEQUENCES=N runs N of each kind instead of the few that CI runs,
// and ANNULATION_GRAINES=K starts from other seeds, K further on.
//
// Where the field does better than the plain line edit on purpose, the line edit is brought to
// the field's behaviour before they are compared (Paire::faire), so that every other difference
// shows; test_champ's ecarts_avec_la_ligne_de_qt asserts the field's side of each, row by row:
// - a key, a click or a drop while an input method composes ends the composition first; the
//   plain line edit moves its cursor through the text being composed, past the end of its own
//   text, and a paste there pads the text with spaces, past the limit;
// - redo puts the cursor where the edit redone left it, and no edit after it joins it; the plain
//   line edit puts it where the user had moved it before the next edit, sometimes past the end or
//   with a selection longer than the text (after a redo into an empty text, both start anew);
// - a move before an edit that is refused still ends the step, as does the move of a refused
//   drop; the plain line edit forgets it;
// - an edit that is refused leaves what was undone to be redone; the plain line edit drops it,
//   and both start anew;
// - an input method replaces a range around the cursor, within the text, or writes at the
//   cursor: other ranges are sent as plain commits;
// - the field keeps its hundred last edits (a million characters); past them, both start anew.

#include "champ.h"
#include "outils.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTest>
#include <QVBoxLayout>
#include <QValidator>

namespace {

// The plain line edit's limit, written here as the user meets it: 20,000 characters of any
// script, no U+0000, no half pair.
class ValidateurOracle : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString &texte, int &) const override
    {
        return texte.contains(QChar(0)) || !texte.isValidUtf16() || texte.toUcs4().size() > 20'000
                   ? Invalid
                   : Acceptable;
    }
};

// One user action, written as text so that a failing sequence can be replayed as a table row:
//   tape:TEXT           types each character          touche:KEYS  a key, as "Ctrl+Shift+Left"
//   colle:TEXT          Ctrl+V of that text           compose:TEXT an input method's preedit
//   valide:TEXT         an input method's commit      remplace:TEXT,DEBUT,LONGUEUR  a commit that
//   clic:X  double:X    a click, a double-click at x      replaces LONGUEUR units from DEBUT,
//   glisse:X1,X2        a drag from x1 to x2              relative to the cursor
//   depose:X,TEXT       text dragged in from elsewhere and dropped at x
//   donne:TEXT          the program sets the text      tout:  the program selects it all
//   donne_long:N, colle_long:N   the same with N digits
struct Action {
    QString genre;
    QString texte;
    int a = 0, b = 0;

    static Action lire(const QString &mot)
    {
        Action action;
        action.genre = mot.section(':', 0, 0);
        QString reste = mot.section(':', 1);
        if (action.genre == "glisse" || action.genre == "depose") {
            action.a = reste.section(',', 0, 0).toInt();
            if (action.genre == "glisse")
                action.b = reste.section(',', 1).toInt();
            else
                action.texte = reste.section(',', 1);
        } else if (action.genre == "remplace") {
            action.texte = reste.section(',', 0, 0);
            action.a = reste.section(',', 1, 1).toInt();
            action.b = reste.section(',', 2, 2).toInt();
        } else if (action.genre == "clic" || action.genre == "double") {
            action.a = reste.toInt();
        } else if (action.genre.endsWith("_long")) {
            action.a = reste.toInt();
        } else {
            action.texte = reste;
        }
        return action;
    }

    QString ecrire() const
    {
        if (genre == "glisse")
            return QString("glisse:%1,%2").arg(a).arg(b);
        if (genre == "depose")
            return QString("depose:%1,%2").arg(a).arg(texte);
        if (genre == "remplace")
            return QString("remplace:%1,%2,%3").arg(texte).arg(a).arg(b);
        if (genre == "clic" || genre == "double" || genre.endsWith("_long"))
            return QString("%1:%2").arg(genre).arg(a);
        return genre + ':' + texte;
    }
};

QString chiffres(int nombre)
{
    QString texte;
    texte.reserve(nombre);
    for (int i = 0; i < nombre; ++i)
        texte += QChar('0' + (i * 7 + 3) % 10);
    return texte;
}

// What a line edit shows of its state, to be compared.
struct Etat {
    QString texte;
    int curseur = 0;
    int debut_selection = -1;
    int longueur_selection = 0;

    static Etat de(const QLineEdit *champ)
    {
        return {champ->text(), champ->cursorPosition(), champ->selectionStart(),
                int(champ->selectedText().size())};
    }
    bool operator==(const Etat &) const = default;
    QString decrire() const
    {
        const QString texte_court =
            texte.size() > 40 ? QString("%1 units, ending %2").arg(texte.size()).arg(texte.right(8))
                              : '"' + texte + '"';
        return QString("%1, cursor %2, selection %3+%4")
            .arg(texte_court)
            .arg(curseur)
            .arg(debut_selection)
            .arg(longueur_selection);
    }
};

// A field and the plain line edit, side by side, the same size and font.
class Paire {
public:
    Paire()
    {
        auto *disposition = new QVBoxLayout(&fenetre_);
        champ_ = new Champ({}, &fenetre_);
        oracle_ = new QLineEdit(&fenetre_);
        oracle_->setMaxLength(40'001);
        oracle_->setValidator(new ValidateurOracle(oracle_));
        // An edit that the line edit takes, even one that leaves its text as it was.
        QObject::connect(oracle_, &QLineEdit::textEdited, [this] { ++editions_de_l_oracle_; });
        for (QLineEdit *ligne : {static_cast<QLineEdit *>(champ_), oracle_}) {
            ligne->setFixedWidth(220);
            disposition->addWidget(ligne);
        }
        fenetre_.show();
        if (!QTest::qWaitForWindowExposed(&fenetre_, attente_maximale_ms))
            qFatal("the window never showed");
    }

    Champ *champ() const { return champ_; }
    QLineEdit *oracle() const { return oracle_; }

    // Starts both anew, with `texte` and empty histories.
    void recommencer(const QString &texte)
    {
        for (QLineEdit *ligne : lignes())
            donner(ligne, texte);
        compose_ = deplace_depuis_l_edition_ = false;
        editions_ = caracteres_ = 0;
    }

    // Does `action` on both; returns what differs afterwards, or an empty string.
    QString faire(Action action)
    {
        const Etat avant = Etat::de(champ_);
        // An input method replaces a range around the cursor, within the text, where nothing is
        // selected, or writes at the cursor. Qt's line edit keeps a selection outside its text
        // after a range that is not within it; and undone, a commit written away from the
        // cursor puts the cursor there, the field's where it was.
        if (action.genre == "remplace" &&
            (avant.longueur_selection > 0 || action.b == 0 || avant.curseur + action.a < 0 ||
             avant.curseur + action.a + action.b > avant.texte.size()))
            action = {"valide", action.texte};
        const bool redo = action.genre == "touche" && est_redo(action.texte);
        const bool undo = action.genre == "touche" && est_undo(action.texte);
        const bool champ_pouvait_annuler = champ_->peut_annuler();
        const bool champ_pouvait_retablir = champ_->peut_retablir();
        const bool redo_fait = redo && champ_->peut_retablir();
        if (undo && !champ_pouvait_annuler && oracle_->isUndoAvailable())
            return fin_de_l_historique();

        // A key, a click or a drag ends a composition in the field: the plain line edit is
        // brought to do the same.
        static const QStringList par_touche_ou_clic{"touche", "tape",   "colle",  "colle_long",
                                                    "clic",   "double", "glisse", "depose"};
        const bool termine = par_touche_ou_clic.contains(action.genre);
        if (termine) {
            if (compose_) {
                QInputMethodEvent fin;
                QApplication::sendEvent(oracle_, &fin);
            }
            compose_ = false;
        }
        const int editions_avant = editions_de_l_oracle_;
        // Each takes the focus for its turn as a popup would take it, which leaves the selection
        // of the other as it is.
        for (QLineEdit *ligne : lignes()) {
            ligne->setFocus(Qt::PopupFocusReason);
            envoyer(ligne, action);
        }
        // What else ends a composition: a commit, a selection of the whole.
        if (action.genre == "compose")
            compose_ = !action.texte.isEmpty();
        else if (action.genre != "donne" && action.genre != "donne_long")
            compose_ = false;

        // Qt's line edit forgets a move made before an edit that it refuses, and joins what is
        // typed next to what came before the move; the field does not. The line edit is moved
        // away and back, as the user did.
        static const QStringList editions{"tape",   "colle",    "colle_long",
                                          "valide", "remplace", "depose"};
        const bool editee = editions_de_l_oracle_ != editions_avant;
        const bool refusee = editions.contains(action.genre) && !editee;
        // A refused drop has still moved the cursor to where it was dropped, which ends the step
        // in the field; the line edit forgets that move with the edit, as any other.
        const bool deplacee_par_le_depot =
            action.genre == "depose" && Etat::de(champ_).curseur != avant.curseur;
        if (refusee && (deplace_depuis_l_edition_ || deplacee_par_le_depot))
            separer_l_oracle();
        // An edit refused drops what the line edit could redo, not what the field can: the field
        // is checked, then both start anew.
        if (refusee && champ_pouvait_retablir && !champ_->peut_retablir())
            return "a refused edit dropped what the field could redo";
        if (refusee && champ_->peut_retablir() && !oracle_->isRedoAvailable())
            repartir_d_ici();
        if (editee)
            deplace_depuis_l_edition_ = false;
        else if (!(Etat::de(champ_) == avant))
            deplace_depuis_l_edition_ = true;
        if (Etat::de(champ_).texte != avant.texte) {
            ++editions_;
            caracteres_ += std::max(avant.texte.size(), Etat::de(champ_).texte.size());
        }
        if (action.genre == "donne" || action.genre == "donne_long")
            editions_ = caracteres_ = 0;

        const Etat a = Etat::de(champ_), b = Etat::de(oracle_);
        QString ecart;
        if (redo_fait) {
            if (a.texte != b.texte)
                ecart = QString("after redo, the field holds %1, the line edit %2")
                            .arg(a.decrire(), b.decrire());
            else if (a.texte.isEmpty()) // no move can set the line edit's next edit apart
                repartir_d_ici();
            else
                aligner_l_oracle();
        } else if (!(a == b)) {
            ecart = QString("the field: %1; the line edit: %2").arg(a.decrire(), b.decrire());
        }
        if (ecart.isEmpty() && champ_->text().toUcs4().size() > 20'000)
            ecart = QString("the field holds %1 characters").arg(champ_->text().toUcs4().size());
        if (ecart.isEmpty() && !redo_fait && champ_->peut_annuler() != oracle_->isUndoAvailable() &&
            !(undo && !champ_pouvait_annuler))
            ecart = QString("the field %1 undo, the line edit %2")
                        .arg(champ_->peut_annuler() ? "can" : "cannot",
                             oracle_->isUndoAvailable() ? "can" : "cannot");
        return ecart;
    }

private:
    QList<QLineEdit *> lignes() const { return {champ_, oracle_}; }

    static bool est_undo(const QString &touches) { return touches == "Ctrl+Z"; }
    static bool est_redo(const QString &touches) { return touches == "Ctrl+Shift+Z"; }

    // The field's history has run out where the line edit's goes on: only once the field has
    // seen more edits, or more characters, than it keeps. Both then start anew from the text.
    QString fin_de_l_historique()
    {
        if (editions_ <= qsizetype(Historique::pas_maximum) &&
            caracteres_ <= Historique::caracteres_maximum)
            return QString("the field cannot undo after %1 edits of %2 characters")
                .arg(editions_)
                .arg(caracteres_);
        repartir_d_ici();
        return {};
    }

    // Both start anew from the field's text, the cursor where it stands.
    void repartir_d_ici()
    {
        const Etat etat = Etat::de(champ_);
        recommencer(etat.texte);
        for (QLineEdit *ligne : lignes())
            ligne->setSelection(etat.debut_selection >= 0 ? etat.debut_selection : etat.curseur, 0);
    }

    // After a redo, the line edit takes the field's cursor and selection, and no edit joins the
    // one redone: moved away and back, it separates them as any move of the cursor does.
    void aligner_l_oracle()
    {
        oracle_->setCursorPosition(champ_->cursorPosition());
        separer_l_oracle();
    }

    // The line edit's cursor moved away and back, and its selection kept: what is typed next
    // starts a step of its own.
    void separer_l_oracle()
    {
        const int curseur = champ_->cursorPosition();
        const int taille = int(oracle_->text().size());
        if (taille > 0) {
            oracle_->setCursorPosition(curseur == 0 ? taille : 0);
            oracle_->setCursorPosition(curseur);
        }
        if (champ_->hasSelectedText()) {
            const int debut = champ_->selectionStart();
            const int fin = debut + int(champ_->selectedText().size());
            oracle_->setSelection(curseur == debut ? fin : debut,
                                  curseur == debut ? debut - fin : fin - debut);
        }
    }

    // A text of the program's, as a result is given.
    static void donner(QLineEdit *ligne, const QString &texte)
    {
        if (auto *champ = qobject_cast<Champ *>(ligne))
            champ->afficher(texte);
        else
            ligne->setText(texte);
    }

    // A key that types `caractere`, of any script, as a keyboard layout sends it.
    static void taper(QLineEdit *ligne, const QString &caractere)
    {
        const int touche = caractere.size() == 1 && caractere[0].isDigit()
                               ? Qt::Key_0 + caractere[0].digitValue()
                               : Qt::Key_unknown;
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent evenement(type, touche, Qt::NoModifier, caractere);
            QApplication::sendEvent(ligne, &evenement);
        }
    }

    static void envoyer(QLineEdit *ligne, const Action &action)
    {
        const auto point = [ligne](int x) { return QPoint(x, ligne->height() / 2); };
        if (action.genre == "tape") {
            for (const uint code : action.texte.toUcs4())
                taper(ligne, QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
        } else if (action.genre == "touche") {
            const QKeyCombination touche = QKeySequence::fromString(action.texte)[0];
            QTest::keyClick(ligne, touche.key(), touche.keyboardModifiers());
        } else if (action.genre == "colle" || action.genre == "colle_long") {
            QApplication::clipboard()->setText(action.genre == "colle" ? action.texte
                                                                       : chiffres(action.a));
            QTest::keyClick(ligne, Qt::Key_V, Qt::ControlModifier);
        } else if (action.genre == "compose") {
            QInputMethodEvent saisie(action.texte, {});
            QApplication::sendEvent(ligne, &saisie);
        } else if (action.genre == "valide" || action.genre == "remplace") {
            QInputMethodEvent saisie;
            saisie.setCommitString(action.texte, action.a, action.b);
            QApplication::sendEvent(ligne, &saisie);
        } else if (action.genre == "clic") {
            QTest::mouseClick(ligne, Qt::LeftButton, {}, point(action.a));
        } else if (action.genre == "double") {
            QTest::mouseDClick(ligne, Qt::LeftButton, {}, point(action.a));
        } else if (action.genre == "glisse") {
            QTest::mousePress(ligne, Qt::LeftButton, {}, point(action.a));
            QTest::mouseMove(ligne, point(action.b));
            QTest::mouseRelease(ligne, Qt::LeftButton, {}, point(action.b));
        } else if (action.genre == "depose") {
            QMimeData donnees;
            donnees.setText(action.texte);
            QDragEnterEvent entree(point(action.a), Qt::CopyAction, &donnees, Qt::LeftButton,
                                   Qt::NoModifier);
            QApplication::sendEvent(ligne, &entree);
            QDropEvent depot(point(action.a), Qt::CopyAction, &donnees, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(ligne, &depot);
        } else if (action.genre == "donne" || action.genre == "donne_long") {
            donner(ligne, action.genre == "donne" ? action.texte : chiffres(action.a));
        } else if (action.genre == "tout") {
            ligne->selectAll();
        }
    }

    QWidget fenetre_;
    Champ *champ_;
    QLineEdit *oracle_;
    bool compose_ = false;
    int editions_de_l_oracle_ = 0;
    bool deplace_depuis_l_edition_ = false; // the cursor or the selection moved since the last edit
    qsizetype editions_ = 0, caracteres_ = 0; // since both started anew
};

// Random actions of every kind, from short texts of digits, signs, letters, a character outside
// the Basic Multilingual Plane and an ideogram.
class Generateur {
public:
    explicit Generateur(quint32 graine) : hasard_(graine) {}

    Action suivante(int longueur_de_depart)
    {
        static const QStringList touches{"Backspace",    "Delete",      "Ctrl+Backspace",
                                         "Ctrl+Delete",  "Left",        "Right",
                                         "Home",         "End",         "Shift+Left",
                                         "Shift+Right",  "Shift+Home",  "Shift+End",
                                         "Ctrl+Left",    "Ctrl+Right",  "Ctrl+Shift+Left",
                                         "Ctrl+A",       "Ctrl+C",      "Ctrl+X",
                                         "Ctrl+Z",       "Ctrl+Z",      "Ctrl+Z",
                                         "Ctrl+Shift+Z", "Ctrl+Shift+Z"};
        const int de = entre(0, 99);
        if (de < 30)
            return {"tape", texte(entre(1, 3))};
        if (de < 62)
            return {"touche", touches[entre(0, int(touches.size()) - 1)]};
        if (de < 68)
            return {"colle", texte(entre(0, 4))};
        if (de < 73)
            return {"compose", texte(entre(0, 2))};
        if (de < 78)
            return {"valide", texte(entre(0, 3))};
        if (de < 80)
            return {"remplace", texte(entre(0, 2)), -entre(0, 2), entre(0, 2)};
        if (de < 85)
            return {"clic", {}, entre(0, 220)};
        if (de < 88)
            return {"double", {}, entre(0, 220)};
        if (de < 91)
            return {"glisse", {}, entre(0, 220), entre(0, 220)};
        if (de < 94)
            return {"depose", texte(entre(1, 3)), entre(0, 220)};
        if (de < 96)
            return {"tout", {}};
        if (de < 98 && longueur_de_depart < 1000)
            return {"donne", texte(entre(0, 6))};
        return {"touche", "End"};
    }

    int entre(int min, int max) { return int(hasard_.bounded(min, max + 1)); }

private:
    QString texte(int longueur)
    {
        static const QStringList caracteres{"0",
                                            "1",
                                            "5",
                                            "5",
                                            "7",
                                            ".",
                                            "-",
                                            "e",
                                            "a",
                                            "_",
                                            QString::fromUtf8("\U0001D7D3"),
                                            QString::fromUtf8("\u4e2d")};
        QString resultat;
        for (int i = 0; i < longueur; ++i)
            resultat += caracteres[entre(0, int(caracteres.size()) - 1)];
        return resultat;
    }

    QRandomGenerator hasard_;
};

quint32 decalage_des_graines()
{
    return quint32(qEnvironmentVariableIntValue("ANNULATION_GRAINES"));
}

int nombre_de_sequences(int par_defaut)
{
    bool ok = false;
    const int demande = qEnvironmentVariableIntValue("ANNULATION_SEQUENCES", &ok);
    return ok && demande > 0 ? demande : par_defaut;
}

} // namespace

class TestAnnulation : public QObject {
    Q_OBJECT

private slots:
    void ecarts_corriges_data();
    void ecarts_corriges();
    void sequences_au_hasard_data();
    void sequences_au_hasard();

private:
    // Runs the actions from `depart`, comparing after each; fails at the first difference with
    // the sequence so far, ready to be a table row.
    void comparer(const QString &depart, const QList<Action> &actions, const QString &origine);
};

namespace {

// The first difference that the actions show from `depart`, with the actions done up to it; an
// empty message where there is none.
std::pair<QString, QList<Action>> premier_ecart(const QString &depart, const QList<Action> &actions)
{
    Paire paire;
    paire.recommencer(depart);
    QList<Action> faites;
    for (const Action &action : actions) {
        faites << action;
        if (const QString ecart = paire.faire(action); !ecart.isEmpty())
            return {ecart, faites};
    }
    return {};
}

QString ecrire(const QList<Action> &actions)
{
    QStringList mots;
    for (const Action &action : actions)
        mots << action.ecrire();
    return mots.join(' ');
}

} // namespace

void TestAnnulation::comparer(const QString &depart, const QList<Action> &actions,
                              const QString &origine)
{
    auto [ecart, faites] = premier_ecart(depart, actions);
    if (ecart.isEmpty())
        return;
    // The shortest sequence that still differs, one action taken out at a time: a row to add.
    for (qsizetype i = faites.size() - 2; i >= 0; --i) {
        QList<Action> sans = faites;
        sans.removeAt(i);
        if (auto [autre, jusque_la] = premier_ecart(depart, sans); !autre.isEmpty()) {
            faites = jusque_la;
            ecart = autre;
            i = std::min(i, faites.size() - 1);
        }
    }
    QFAIL(qPrintable(QString("%1, from %2 characters, after: %3\n%4")
                         .arg(origine)
                         .arg(depart.size())
                         .arg(ecrire(faites), ecart)));
}

void TestAnnulation::ecarts_corriges_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("actions");

    QTest::newRow("typed over a selection, then on") << "abc"
                                                     << "tout: tape:3 tape:4 touche:Ctrl+Z";
    QTest::newRow("a word removed, then typing")
        << "5"
        << "touche:End touche:Ctrl+Backspace tape:9 touche:Ctrl+Z";
    QTest::newRow("typed before the same digit") << "0"
                                                 << "touche:Home tape:1 tape:0 touche:Ctrl+Z";
    QTest::newRow("an input method's commit over a selection")
        << "12"
        << "touche:Ctrl+A valide:7 touche:Ctrl+Z";
    QTest::newRow("an input method's commit before a pair, undone")
        << QString::fromUtf8("\U0001D7D3\U0001D7D3") << "touche:Home valide:abc touche:Ctrl+Z";
    QTest::newRow("a paste of one character, then typing") << ""
                                                           << "colle:4 tape:3 touche:Ctrl+Z";
    QTest::newRow("a selection deleted, then typing")
        << "12345"
        << "touche:Shift+Left touche:Shift+Left touche:Delete tape:9 touche:Ctrl+Z";
    QTest::newRow("an input method's replacement")
        << "123"
        << "touche:End remplace:9,-2,1 tape:8 touche:Ctrl+Z";
    QTest::newRow("an input method's removal away from the cursor, then typing")
        << "123"
        << "touche:End remplace:,-2,1 tape:8 touche:Ctrl+Z";
    QTest::newRow("a preedit over a long selection, then its commit")
        << chiffres(12'000) << "touche:Ctrl+A compose:中 valide:中 touche:Ctrl+Z";
    QTest::newRow("a drop refused away from the cursor, then typing")
        << chiffres(19'990) << "tape:12 depose:57,123456789 tape:3 touche:Ctrl+Z";
    QTest::newRow("a move, then a step undone: what is typed next is a step of its own")
        << ""
        << "tape:ab touche:Backspace touche:Left touche:Ctrl+Z tape:x touche:Ctrl+Z";
    QTest::newRow("a key while composing, then a paste at the limit")
        << chiffres(19'999)
        << QString::fromUtf8("touche:End compose:\U0001D7D3 touche:Right colle:y touche:Ctrl+Z");
}

// Each difference once found between the field and the plain line edit, as a fixed sequence.
void TestAnnulation::ecarts_corriges()
{
    QFETCH(QString, depart);
    QFETCH(QString, actions);
    QList<Action> liste;
    for (const QString &mot : actions.split(' '))
        liste << Action::lire(mot);
    comparer(depart, liste, "fixed row");
}

void TestAnnulation::sequences_au_hasard_data()
{
    QTest::addColumn<int>("longueur_de_depart");
    QTest::addColumn<int>("actions");
    QTest::addColumn<int>("sequences");
    QTest::addColumn<quint32>("premiere_graine");

    QTest::newRow("short texts") << 3 << 60 << nombre_de_sequences(150) << 1u;
    QTest::newRow("near 20,000 characters") << 19'990 << 25 << nombre_de_sequences(8) << 10'001u;
    QTest::newRow("at the history's bound") << 0 << 400 << nombre_de_sequences(4) << 20'001u;
}

void TestAnnulation::sequences_au_hasard()
{
    QFETCH(int, longueur_de_depart);
    QFETCH(int, actions);
    QFETCH(int, sequences);
    QFETCH(quint32, premiere_graine);

    premiere_graine += decalage_des_graines();
    for (quint32 graine = premiere_graine; graine < premiere_graine + quint32(sequences);
         ++graine) {
        Generateur generateur(graine);
        const QString depart = chiffres(longueur_de_depart);
        QList<Action> liste;
        for (int i = 0; i < actions; ++i) {
            // At the bound, long pastes come now and then.
            Action action = generateur.suivante(longueur_de_depart);
            if (longueur_de_depart == 0 && generateur.entre(0, 9) == 0)
                action = {"colle_long", {}, generateur.entre(1'000, 20'000)};
            liste << action;
        }
        comparer(depart, liste, QString("seed %1").arg(graine));
        if (QTest::currentTestFailed())
            return;
    }
}

QTEST_MAIN(TestAnnulation)
#include "test_annulation.moc"
