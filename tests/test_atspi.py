#!/usr/bin/python3
"""The program as assistive technologies see it over AT-SPI, the way a screen reader reads it:
names and roles, fields whose text is read whole, the notice that carries each result, the text
changes that typing sends, and one calculation however long a key is held on the button.

Run inside an X server and a private D-Bus session:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 test_atspi.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

TITRE = "Calculateur Pourcentage de Pente"


class Verifications:
    def __init__(self):
        self.reussies = self.echouees = 0

    def __call__(self, condition, description):
        if condition:
            self.reussies += 1
        else:
            self.echouees += 1
        print(f"{'PASS' if condition else 'FAIL'}: {description}")


def attendre(duree, condition=lambda: False):
    """Runs the event loop, which delivers AT-SPI events, until `condition` holds or time is up."""
    fin = time.monotonic() + duree
    contexte = GLib.MainContext.default()
    while time.monotonic() < fin:
        while contexte.iteration(False):
            pass
        if condition():
            return True
        time.sleep(0.02)
    return condition()


def chercher_fenetre():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for fenetre in application:
            if fenetre is not None and fenetre.name == TITRE:
                return fenetre
    return None


def action(accessible, nom):
    actions = accessible.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() == nom.lower():
            return actions.doAction(i)
    raise LookupError(f"no action {nom!r}")


def texte_de(accessible):
    return accessible.queryText().getText(0, -1)


def libelles_de(notification):
    """The text of the labels inside a notification that show: what Orca 43 speaks after the
    notification's name, and all that it shows on a braille display."""
    return "".join(enfant.name for enfant in notification if enfant is not None
                   and enfant.getRole() == pyatspi.ROLE_LABEL
                   and enfant.getState().contains(pyatspi.STATE_SHOWING))


class Notices:
    """The result notices (an announcement, or a notification that shows) and the text changes
    of one field, rebuilt from the events alone."""

    def __init__(self, champ):
        self.champ = champ
        self.resultats = []
        self.brailles = []  # what Orca 43 shows of each notification on a braille display
        self.texte = texte_de(champ)
        self.caracteres = 0
        self.mensonges = []
        pyatspi.Registry.registerEventListener(self.recevoir, "object:state-changed:showing",
                                               "object:text-changed")
        try:
            pyatspi.Registry.registerEventListener(self.recevoir, "object:announcement")
        except Exception:  # an AT-SPI that knows no announcements
            pass

    def recevoir(self, evenement):
        if evenement.type.startswith("object:announcement"):
            self.resultats.append(evenement.any_data)
        elif evenement.type.startswith("object:state-changed:showing"):
            if evenement.detail1 and evenement.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                libelles = libelles_de(evenement.source)
                self.resultats.append(" ".join(filter(None, [evenement.source.name, libelles])))
                self.brailles.append(libelles)
        elif evenement.source == self.champ:
            position, texte = evenement.detail1, evenement.any_data
            self.caracteres += len(texte)
            if evenement.type.endswith(":delete"):
                if self.texte[position:position + len(texte)] != texte:
                    self.mensonges.append(f"delete {texte!r} at {position}")
                self.texte = self.texte[:position] + self.texte[position + len(texte):]
            else:
                self.texte = self.texte[:position] + texte + self.texte[position:]


INT_MIN, INT_MAX = -2**31, 2**31 - 1
# How many times slower the program may answer under the sanitizers.
LENTEUR = max(1, int(os.environ.get("LENTEUR_SANITIZERS", "1") or 1))
ATTENTE = 60  # seconds at most for what the test waits for: an answer, an event, a window


def processeur(pid):
    """The processor time that process `pid` has used, in seconds: how long a call kept the
    program busy, whatever else the machine was doing meanwhile."""
    with open(f"/proc/{pid}/stat") as fichier:
        champs = fichier.read().rsplit(")", 1)[1].split()
    return (int(champs[11]) + int(champs[12])) / os.sysconf("SC_CLK_TCK")


class Brut:
    """Calls the program's AT-SPI interfaces raw, as any client on the accessibility bus may,
    with values that no polite client sends; each call times out rather than block the test."""

    def __init__(self, programme):
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        adresse = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                    None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, ATTENTE * 1000,
                                    None).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            adresse, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        self.programme = programme

    def appeler(self, objet, appel, delai=ATTENTE):
        """`appel` is (interface, method, signature, arguments); returns (answer or error, the
        program's processor time in seconds meanwhile)."""
        interface, methode, signature, arguments = appel
        debut = processeur(self.programme.pid)
        try:
            reponse = self.bus.call_sync(
                objet.app.bus_name, objet.path, (interface if "." in interface else "org.a11y.atspi." + interface), methode,
                GLib.Variant(f"({signature})", arguments), None, Gio.DBusCallFlags.NONE,
                int(delai * 1000 * LENTEUR), None)
            resultat = reponse.unpack()
        except GLib.Error as erreur:
            resultat = erreur
        fin = processeur(self.programme.pid) if self.vivant() else debut
        return resultat, fin - debut

    def vivant(self):
        return self.programme.poll() is None


def etat_du_champ(champ):
    """The field's text, caret and selection, as a client reads them."""
    texte = champ.queryText()
    selections = [texte.getSelection(i) for i in range(texte.getNSelections())]
    return texte_de(champ), texte.caretOffset, selections


# Calls that a field must refuse whole, leaving its text, caret and selection as they were:
# (what, the field's text, the selection or caret before, the calls).
APPELS_REFUSES = [
    ("AddSelection(1, INT_MIN)", "12345", 5, [("Text", "AddSelection", "ii", (1, INT_MIN))]),
    ("SetSelection(0, 2, INT_MIN)", "12345", 5,
     [("Text", "SetSelection", "iii", (0, 2, INT_MIN))]),
    ("DeleteText(1, INT_MIN)", "12345", 5, [("EditableText", "DeleteText", "ii", (1, INT_MIN))]),
    ("CopyText(INT_MIN, INT_MAX)", "12345", 5,
     [("EditableText", "CopyText", "ii", (INT_MIN, INT_MAX))]),
    ("DeleteText(-1, INT_MAX)", "12345", 5, [("EditableText", "DeleteText", "ii", (-1, INT_MAX))]),
    ("DeleteText(100, 200), a selection there", "12345", (1, 3),
     [("EditableText", "DeleteText", "ii", (100, 200))]),
    ("DeleteText(-5, -1), a selection there", "12345", (1, 3),
     [("EditableText", "DeleteText", "ii", (-5, -1))]),
    ("DeleteText(4, 1), reversed", "12345", 5, [("EditableText", "DeleteText", "ii", (4, 1))]),
    ("InsertText(99, '9')", "12345", (1, 3), [("EditableText", "InsertText", "isi", (99, "9", 1))]),
    ("InsertText(-1, '9')", "12345", (1, 3), [("EditableText", "InsertText", "isi", (-1, "9", 1))]),
    ("InsertText(0, '7', 3000): longer than its text", "12345", 5,
     [("EditableText", "InsertText", "isi", (0, "7", 3000))]),
    ("SetCaretOffset(INT_MIN)", "12345", (1, 3), [("Text", "SetCaretOffset", "i", (INT_MIN,))]),
    ("SetCaretOffset(1) inside a pair", "\U0001D7D3\U0001D7D4", 4,
     [("Text", "SetCaretOffset", "i", (1,))]),
    ("DeleteText(1, 2) inside a pair", "\U0001D7D3\U0001D7D4", 4,
     [("EditableText", "DeleteText", "ii", (1, 2))]),
    ("InsertText(1, 'x') inside a pair", "\U0001D7D3\U0001D7D4", 4,
     [("EditableText", "InsertText", "isi", (1, "x", 1))]),
]


# What an on-screen keyboard or a screen reader does every day, each call checked on the field's
# text, caret and selection: (what, the field's text, the selection or caret before, the calls,
# the text, caret and selections after).
APPELS_ORDINAIRES = [
    ("SetCaretOffset(3)", "12345", 5, [("Text", "SetCaretOffset", "i", (3,))],
     ("12345", 3, [])),
    ("SetCaretOffset(5), the end", "12345", 0, [("Text", "SetCaretOffset", "i", (5,))],
     ("12345", 5, [])),
    ("SetCaretOffset(0) over a selection", "12345", (1, 3),
     [("Text", "SetCaretOffset", "i", (0,))], ("12345", 0, [])),
    ("InsertText(2, '9') at the caret", "12345", 2,
     [("EditableText", "InsertText", "isi", (2, "9", 1))], ("129345", 3, [])),
    ("InsertText(5, '6') at the end", "12345", 5,
     [("EditableText", "InsertText", "isi", (5, "6", 1))], ("123456", 6, [])),
    ("InsertText(0, '-') away from the caret", "12345", 3,
     [("EditableText", "InsertText", "isi", (0, "-", 1))], ("-12345", 1, [])),
    ("DeleteText(1, 3)", "12345", 5, [("EditableText", "DeleteText", "ii", (1, 3))],
     ("145", 1, [])),
    ("SetSelection(0, 1, 4)", "12345", 5, [("Text", "SetSelection", "iii", (0, 1, 4))],
     ("12345", 4, [(1, 4)])),
    ("AddSelection(0, 2)", "12345", 5, [("Text", "AddSelection", "ii", (0, 2))],
     ("12345", 2, [(0, 2)])),
    ("SetTextContents('2.5')", "12345", 2,
     [("EditableText", "SetTextContents", "s", ("2.5",))], ("2.5", 3, [])),
]


def appels_ordinaires(verifie, brut, champ):
    editable, textuel = champ.queryEditableText(), champ.queryText()
    for quoi, texte, avant, appels, attendu in APPELS_ORDINAIRES:
        editable.setTextContents(texte)
        if isinstance(avant, tuple):
            textuel.setSelection(0, *avant)
        else:
            textuel.setCaretOffset(avant)
        attendre(0.2)
        for appel in appels:
            brut.appeler(champ, appel)
        attendre(ATTENTE, lambda: etat_du_champ(champ) == attendu)
        etat = etat_du_champ(champ) if brut.vivant() else "dead"
        verifie(etat == attendu, f"{quoi}: the field is {attendu} ({etat})")


def morceaux_partout(brut, objet, positions):
    """Asks `objet` for every kind of piece of text at, before and after each position: the calls
    that failed and those that kept the program busy long, as text. Stops at the first call that
    timed out, behind which the others would wait."""
    lentes, erreurs = [], []
    for limite in range(7):
        for position in positions:
            for methode in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset"):
                reponse, temps = brut.appeler(objet, ("Text", methode, "iu", (position, limite)))
                if isinstance(reponse, GLib.Error):
                    erreurs.append(f"{methode}({position}, {limite}): {reponse.message}")
                elif temps > 1 * LENTEUR:
                    lentes.append(f"{methode}({position}, {limite}): {temps:.1f} s of processor")
                if not brut.vivant() or (isinstance(reponse, GLib.Error) and reponse.matches(
                        Gio.io_error_quark(), Gio.IOErrorEnum.TIMED_OUT)):
                    return lentes, erreurs
    return lentes, erreurs


def appels_bruts(verifie, programme, objets):
    brut = Brut(programme)
    champ = objets["Hauteur"]
    editable, textuel = champ.queryEditableText(), champ.queryText()
    appels_ordinaires(verifie, brut, champ)
    for quoi, texte, avant, appels in APPELS_REFUSES:
        editable.setTextContents(texte)
        if isinstance(avant, tuple):
            textuel.setSelection(0, *avant)
        else:
            textuel.setCaretOffset(avant)
        attendre(0.2)
        etat = etat_du_champ(champ)
        duree = 0
        for appel in appels:
            _, temps = brut.appeler(champ, appel)
            duree = max(duree, temps)
        attendre(0.2)
        verifie(brut.vivant() and etat_du_champ(champ) == etat and duree < 1 * LENTEUR,
                f"{quoi}: the field stays {etat} ({etat_du_champ(champ) if brut.vivant() else 'dead'}"
                f", {duree:.2f} s of processor)")
        if not brut.vivant():
            return

    reponse, _ = brut.appeler(champ, ("Text", "GetText", "ii", (INT_MIN, INT_MAX)))
    verifie(reponse == ("",), f"GetText(INT_MIN, INT_MAX) answers nothing ({reponse!r})")

    # Every piece of text around every offset, the caret at the end: each answers at once.
    editable.setTextContents("12 345. 6")
    textuel.setCaretOffset(9)
    attendre(0.2)
    lentes, erreurs = morceaux_partout(brut, champ, range(-2, 11))
    verifie(brut.vivant() and not lentes and not erreurs,
            f"every piece of text around every offset answers at once ({lentes[:3]} {erreurs[:3]})")
    reponse, _ = brut.appeler(champ, ("Text", "GetTextAtOffset", "iu", (9, 1)))
    verifie(reponse == ("", 9, 9), f"the word at the end of the field: none ({reponse!r})")

    # The drawing's text, which a review of the screen reads: its description, whole, and every
    # piece of it asked for anywhere answers at once.
    dessin = objets["Triangle"]
    description = "Triangle rectangle : hauteur 5, longueur 4"  # as the calls above left it
    reponse, _ = brut.appeler(dessin, ("Text", "GetText", "ii", (0, -1)))
    verifie(reponse == (description,), f"the drawing's text is its description ({reponse!r})")
    reponse, _ = brut.appeler(dessin, ("Text", "GetText", "ii", (INT_MIN, INT_MAX)))
    verifie(reponse == ("",), f"the drawing's GetText(INT_MIN, INT_MAX) answers nothing "
            f"({reponse!r})")
    lentes, erreurs = morceaux_partout(brut, dessin,
                                       (INT_MIN, -2, -1, 0, 9, len(description), INT_MAX))
    verifie(brut.vivant() and not lentes and not erreurs,
            f"every piece of the drawing's text answers at once ({lentes[:3]} {erreurs[:3]})")
    reponse, _ = brut.appeler(dessin, ("Text", "GetTextAtOffset", "iu", (9, 1)))
    verifie(reponse == ("rectangle", 9, 18), f"the drawing's word at 9 ({reponse!r})")

    # The extents of a full field's whole text, as a magnifier asks for them.
    editable.setTextContents("7" * 20_000)
    attendre(ATTENTE, lambda: textuel.characterCount == 20_000)
    reponse, temps = brut.appeler(champ, ("Text", "GetRangeExtents", "iiu", (0, -1, 0)),
                                  delai=2 * ATTENTE)
    verifie(brut.vivant() and not isinstance(reponse, GLib.Error) and temps < 0.5 * LENTEUR,
            f"the extents of 20,000 characters in {temps:.2f} s of processor ({reponse!r})")

    # The button pressed again and again while its error dialog is open: one dialog.
    editable.setTextContents("2,5")
    bouton = objets["Calcule du Pourcentage de pente"]
    application = champ.getApplication()

    def dialogue_ouvert(fenetre):
        try:
            return fenetre is not None and fenetre.getRole() in (
                pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and fenetre.getState().contains(
                    pyatspi.STATE_SHOWING)
        except GLib.GError:  # gone as it was looked at: a dialog just closed
            return False

    def dialogues():
        return [fenetre for fenetre in application if dialogue_ouvert(fenetre)]
    brut.appeler(bouton, ("Action", "DoAction", "i", (0,)))
    attendre(ATTENTE, lambda: len(dialogues()) > 0)
    for _ in range(6):
        brut.appeler(bouton, ("Action", "DoAction", "i", (0,)))
    attendre(2)
    ouverts = dialogues()
    verifie(brut.vivant() and len(ouverts) == 1,
            f"six presses while the dialog is open: {len(ouverts)} dialog(s)")
    for dialogue in ouverts:
        ok = pyatspi.findDescendant(dialogue, lambda a: a.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        if ok is not None:
            action(ok, "Press")
    attendre(ATTENTE, lambda: not dialogues())
    verifie(brut.vivant() and not dialogues(), "the dialog dismissed, none is left")


def main():
    with tempfile.TemporaryDirectory() as session:
        os.chmod(session, 0o700)
        environnement = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=session,
                             QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        programme = subprocess.Popen([sys.argv[1]], env=environnement)
        try:
            return verifier(programme)
        finally:
            programme.terminate()
            programme.wait(timeout=10)


def verifier(programme):
    verifie = Verifications()
    fenetre = None
    fin = time.monotonic() + ATTENTE
    while fenetre is None and time.monotonic() < fin:
        time.sleep(0.2)
        fenetre = chercher_fenetre()
    if fenetre is None:
        print("FAIL: no accessible window titled", TITRE)
        return 1
    verifie(fenetre.getRole() == pyatspi.ROLE_FRAME,
            f"the window is a frame, whose title a screen reader reads ({fenetre.getRoleName()})")

    attendus = [
        (pyatspi.ROLE_TEXT, "Hauteur"),
        (pyatspi.ROLE_TEXT, "Longueur"),
        (pyatspi.ROLE_TEXT, "Pourcentage"),
        (pyatspi.ROLE_PUSH_BUTTON, "Calcule du Pourcentage de pente"),
        (pyatspi.ROLE_IMAGE, "Triangle"),
    ]
    objets = {}
    for role, nom in attendus:
        objets[nom] = pyatspi.findDescendant(
            fenetre, lambda a, nom=nom, role=role: a.name == nom and a.getRole() == role)
        verifie(objets[nom] is not None, f"{pyatspi.Role(role)} named {nom!r}")
    if None in objets.values():
        return 1
    dessin = objets["Triangle"]
    verifie(dessin.description == "Triangle rectangle : hauteur 5, longueur 10",
            f"the drawing's description {dessin.description!r}")
    verifie(objets["Pourcentage"].description == "Résultat du calcul",
            f"the result field's description {objets['Pourcentage'].description!r}")

    # Each field's text is one attribute run from end to end, asked at any offset.
    for nom, valeur in (("Hauteur", "5"), ("Longueur", "10"), ("Pourcentage", "0")):
        texte = objets[nom].queryText()
        for position in range(len(valeur) + 1):
            _, debut, fin = texte.getAttributeRun(position, False)
            verifie((debut, fin) == (0, len(valeur)),
                    f"{nom}: the run at {position} is ({debut}, {fin}), the whole of {valeur!r}")

    longueur = objets["Longueur"]
    notices = Notices(longueur)
    bouton = objets["Calcule du Pourcentage de pente"]

    # The button pressed: the result is told at once, whatever has the focus.
    action(bouton, "Press")
    verifie(attendre(ATTENTE, lambda: "50.00 %" in notices.resultats),
            f"the result is announced: {notices.resultats}")
    verifie(notices.brailles in ([], notices.resultats),
            f"a notification's labels hold the whole result, for braille: {notices.brailles}")

    # Typing into a long number on the real window: the text changes say what was typed, and the
    # text rebuilt from them is the field's.
    longueur.queryEditableText().setTextContents("7" * 19_000)
    attendre(ATTENTE, lambda: len(notices.texte) == 19_000)
    notices.caracteres = 0
    identifiant = subprocess.run(["xdotool", "search", "--name", f"^{TITRE}$"],
                                 capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", identifiant], check=True)
    action(longueur, "SetFocus")
    attendre(1)
    subprocess.run(["xdotool", "key", "End", "1", "2", "3", "BackSpace"], check=True)
    attendre(ATTENTE, lambda: notices.caracteres >= 4)
    attendre(1)  # and nothing more
    verifie(notices.texte == texte_de(longueur) and not notices.mensonges,
            f"the text changes tell the field's text ({len(notices.texte)} characters, "
            f"{notices.mensonges})")
    verifie(notices.caracteres <= 4,
            f"four keys in 19,000 digits carry {notices.caracteres} characters of changes")

    # Space, then Return, held on the button for three seconds: one calculation each.
    longueur.queryEditableText().setTextContents("4")
    action(bouton, "SetFocus")
    for touche in ("space", "Return"):
        attendre(1)
        avant = len(notices.resultats)
        subprocess.run(["xdotool", "keydown", touche, "sleep", "3", "keyup", touche], check=True)
        attendre(ATTENTE, lambda: len(notices.resultats) > avant)
        attendre(2)  # and no other
        verifie(notices.resultats[avant:] == ["125.00 %"],
                f"{touche} held: one calculation ({notices.resultats[avant:]})")

    appels_bruts(verifie, programme, objets)

    print(f"{verifie.reussies} passed, {verifie.echouees} failed")
    return 1 if verifie.echouees else 0


if __name__ == "__main__":
    sys.exit(main())
