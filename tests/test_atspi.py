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

import pyatspi
from gi.repository import GLib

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


class Notices:
    """The result notices (an announcement, or a notification that shows) and the text changes
    of one field, rebuilt from the events alone."""

    def __init__(self, champ):
        self.champ = champ
        self.resultats = []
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
                self.resultats.append(evenement.source.name)
        elif evenement.source == self.champ:
            position, texte = evenement.detail1, evenement.any_data
            self.caracteres += len(texte)
            if evenement.type.endswith(":delete"):
                if self.texte[position:position + len(texte)] != texte:
                    self.mensonges.append(f"delete {texte!r} at {position}")
                self.texte = self.texte[:position] + self.texte[position + len(texte):]
            else:
                self.texte = self.texte[:position] + texte + self.texte[position:]


def main():
    with tempfile.TemporaryDirectory() as session:
        os.chmod(session, 0o700)
        environnement = dict(os.environ, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=session,
                             QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        programme = subprocess.Popen([sys.argv[1]], env=environnement)
        try:
            return verifier()
        finally:
            programme.terminate()
            programme.wait(timeout=10)


def verifier():
    verifie = Verifications()
    fenetre = None
    fin = time.monotonic() + 20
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
    verifie(attendre(5, lambda: "50.00 %" in notices.resultats),
            f"the result is announced: {notices.resultats}")

    # Typing into a long number on the real window: the text changes say what was typed, and the
    # text rebuilt from them is the field's.
    longueur.queryEditableText().setTextContents("7" * 19_000)
    attendre(2, lambda: len(notices.texte) == 19_000)
    notices.caracteres = 0
    identifiant = subprocess.run(["xdotool", "search", "--name", f"^{TITRE}$"],
                                 capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", identifiant], check=True)
    action(longueur, "SetFocus")
    attendre(1)
    subprocess.run(["xdotool", "key", "End", "1", "2", "3", "BackSpace"], check=True)
    attendre(10, lambda: notices.caracteres >= 4)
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
        attendre(10, lambda: len(notices.resultats) > avant)
        attendre(2)  # and no other
        verifie(notices.resultats[avant:] == ["125.00 %"],
                f"{touche} held: one calculation ({notices.resultats[avant:]})")

    print(f"{verifie.reussies} passed, {verifie.echouees} failed")
    return 1 if verifie.echouees else 0


if __name__ == "__main__":
    sys.exit(main())
