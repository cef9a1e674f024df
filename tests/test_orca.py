#!/usr/bin/python3
"""What a blind user hears, and a deafblind user reads: the program driven from the keyboard with
the screen reader Orca speaking French, and what Orca said and showed on a braille display at
each step, read from its debug log.

Run inside an X server and a private D-Bus session:
    xvfb-run -a -s '-screen 0 1024x768x24' dbus-run-session -- python3 test_orca.py PROGRAM

Orca runs with a home, a runtime folder and a French locale of its own, and speech goes through
speech-dispatcher and espeak-ng into a silent sound device. Orca runs only once per user on the
whole machine: the test waits its turn behind the others of the machine (in a lock file under
/run/lock, which the chroots of scripts/tester_debian.sh share), and where another Orca of this
user runs all the same, it exits with 77 (skipped), or under CI=true fails.
"""
import datetime
import fcntl
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

TITRE = "Calculateur Pourcentage de Pente"
PAUSE = 1.5  # seconds for Orca to finish speaking after a key
ATTENTE = 60  # seconds at most for what a step must bring to be heard, or a program to be ready
TOUR = 900  # seconds at most for the other tests of the machine that run Orca to finish

# What must be heard at each step: (step, what it is, words of one utterance).
ATTENDUS = [
    ("the window opens", "the title", TITRE),
    ("the window opens", "the height field", "Hauteur texte"),
    ("the window opens", "the height's value", "5"),
    ("Tab to the length", "the length field", "Longueur texte"),
    ("Tab to the length", "the length's whole value", "10 sélectionné"),
    ("Orca reads the title", "the title", TITRE),
    ("flat review reaches the drawing", "the drawing's height", "hauteur 5"),
    ("flat review reaches the drawing", "the drawing's length", "longueur 10"),
    ("height 3, length 4, Space on the button", "the result", "75.00 %"),
    ("Shift+Tab to the result", "the result field", "Pourcentage texte"),
    ("Shift+Tab to the result", "the result with its %", "75.00 % sélectionné"),
    ("Shift+Tab to the result", "what the field holds", "Résultat du calcul"),
    ("length 5, Return on the button", "the new result", "60.00 %"),
    ("length 2,5, Space: the dialog", "the dialog", "Erreur"),
    ("length 2,5, Space: the dialog", "its message", "Veuillez saisir des nombres valides"),
    ("Return closes the dialog", "the field at fault", "Longueur texte"),
    ("Return closes the dialog", "its text, selected", "2,5 sélectionné"),
]

# What must show on a braille display at each step, as Orca logs each line it shows: (step, what
# it is, words of one line).
ATTENDUS_BRAILLE = [
    ("the window opens", "the height field with its value", "Hauteur 5"),
    ("Tab to the length", "the length field with its value", "Longueur 10"),
    ("flat review reaches the drawing", "the drawing's height", "hauteur 5"),
    ("flat review reaches the drawing", "the drawing's length", "longueur 10"),
    ("height 3, length 4, Space on the button", "the result", "75.00 %"),
    ("Shift+Tab to the result", "the result field with its value", "75.00 %"),
    ("length 5, Return on the button", "the new result", "60.00 %"),
    ("length 2,5, Space: the dialog", "its message", "Veuillez saisir des nombres valides"),
    ("Return closes the dialog", "the field at fault with its text", "Longueur 2,5"),
]

# Orca, with its debug log written line by line rather than in blocks: what it has said is in the
# file at once, and not lost where Orca has to be killed at the end.
LANCER_ORCA = """
import builtins, runpy, sys
journal = sys.argv[1]
ouvrir = builtins.open
def ouvrir_journal(fichier, mode="r", *args, **options):
    if fichier == journal and "w" in mode:
        options["buffering"] = 1
    return ouvrir(fichier, mode, *args, **options)
builtins.open = ouvrir_journal
sys.argv = ["orca", "--debug-file=" + journal]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def preparer_session(dossier):
    """A home with speech into a null sound device, a private runtime folder and fr_FR.UTF-8."""
    environnement = dict(os.environ)
    maison = os.path.join(dossier, "maison")
    os.makedirs(os.path.join(maison, ".config", "speech-dispatcher"))
    with open(os.path.join(maison, ".asoundrc"), "w") as fichier:
        fichier.write("pcm.!default { type null }\n")
    with open("/etc/speech-dispatcher/speechd.conf") as source, open(
        os.path.join(maison, ".config", "speech-dispatcher", "speechd.conf"), "w"
    ) as copie:
        copie.write(source.read())
        copie.write('\nAudioOutputMethod "alsa"\nDefaultModule espeak-ng\n')
    execution = os.path.join(dossier, "execution")
    os.mkdir(execution, 0o700)
    locales = os.path.join(dossier, "locales")
    os.mkdir(locales)
    subprocess.run(["localedef", "-i", "fr_FR", "-f", "UTF-8",
                    os.path.join(locales, "fr_FR.UTF-8")], check=True)
    for variable in ("LC_ALL", "LC_MESSAGES", "LANGUAGE", "QT_QPA_PLATFORM"):
        environnement.pop(variable, None)
    environnement.update(HOME=maison, XDG_RUNTIME_DIR=execution, XDG_CONFIG_HOME=os.path.join(
        maison, ".config"), LOCPATH=locales, LANG="fr_FR.UTF-8", LANGUAGE="fr")
    return environnement


def touche(*touches):
    subprocess.run(["xdotool", "key", "--delay", "150", *touches], check=True)
    time.sleep(PAUSE)


def taper(texte):
    subprocess.run(["xdotool", "type", "--delay", "150", texte], check=True)
    time.sleep(PAUSE)


def commande_orca(touche_commande):
    """An Orca command: the key with Orca's modifier, Insert, held."""
    subprocess.run(["xdotool", "keydown", "Insert", "key", touche_commande, "keyup", "Insert"],
                   check=True)
    time.sleep(PAUSE)


def evenements_ecoutes():
    """The events that assistive technologies listen to, as the accessibility registry lists
    them: Orca's appear once it is ready to hear the program."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    adresse = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE,
                                -1).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        adresse, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
        | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    reponse = bus.call_sync("org.a11y.atspi.Registry", "/org/a11y/atspi/registry",
                            "org.a11y.atspi.Registry", "GetRegisteredEvents", None, None,
                            Gio.DBusCallFlags.NONE, -1)
    bus.close_sync(None)
    return [evenement for _, evenement in reponse.unpack()[0]]


def attendre(condition, duree):
    fin = time.monotonic() + duree
    while time.monotonic() < fin:
        if condition():
            return True
        time.sleep(0.2)
    return False


def fenetre_accessible():
    return any(fenetre is not None and fenetre.name == TITRE
               for application in pyatspi.Registry.getDesktop(0) if application is not None
               for fenetre in application)


def lignes_datees(journal, debut):
    """Each line of Orca's debug log that starts with a time: (date and time, the rest of the
    line). The log gives the time of day alone, from `debut` on: a time half a day or more
    earlier than the line before it is on the next day (Orca 51 writes some lines a few
    milliseconds out of order)."""
    avant = debut
    for ligne in journal.splitlines():
        trouve = re.match(r"(\d\d:\d\d:\d\d\.\d+) - (.*)", ligne)
        if trouve:
            heure = datetime.datetime.strptime(trouve.group(1), "%H:%M:%S.%f").time()
            moment = datetime.datetime.combine(avant.date(), heure)
            if moment < avant - datetime.timedelta(hours=12):
                moment += datetime.timedelta(days=1)
            avant = max(avant, moment)
            yield moment, trouve.group(2)


def paroles(journal, debut):
    """Each utterance of Orca's debug log, with its time."""
    return [(heure, trouve.group(1)) for heure, texte in lignes_datees(journal, debut)
            if (trouve := re.match(r"SPEECH OUTPUT: '(.*?)'\s*(\[?\{.*\}\]?)?$", texte))]


def lignes_braille(journal, debut):
    """Each line that Orca showed on the braille display, with its time."""
    return [(heure, trouve.group(1)) for heure, texte in lignes_datees(journal, debut)
            if (trouve := re.match(r"BRAILLE LINE:\s+'(.*)'\s*$", texte))]


def evenements(journal, debut):
    """The lines of Orca's debug log that tell which events it took, dropped or skipped, and
    what it said: enough to see why a step was not heard."""
    return [(heure, texte) for heure, texte in lignes_datees(journal, debut)
            if re.search(r"Dequeued|SPEECH OUTPUT|Skipping|Ignoring|Not for|"
                         r"Changing locusOfFocus", texte)]


def fenetre_active():
    """Whether the program's window is the active one: Qt sends focus events, which Orca follows,
    only to an active window, and under Xvfb only a window manager makes it so."""
    nom = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True,
                         text=True)
    return nom.returncode == 0 and nom.stdout.strip() == TITRE


def affichage_pret():
    """Whether the X display answers a client."""
    return subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def gestionnaire_pret():
    """Whether the window manager, openbox, manages the screen: a window that maps before it
    does is never made active."""
    verification = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"],
                                  capture_output=True, text=True)
    return "window id" in verification.stdout


def attendre_son_tour():
    """The lock that the tests running Orca on this machine take in turn, once held; None where
    the turn did not come in time."""
    dossier = "/run/lock" if os.access("/run/lock", os.W_OK) else tempfile.gettempdir()
    verrou = open(os.path.join(dossier, f"calculateur-pente-orca-{os.getuid()}"), "w")
    if attendre(lambda: essayer_le_verrou(verrou), TOUR):
        return verrou
    verrou.close()
    return None


def essayer_le_verrou(verrou):
    try:
        fcntl.flock(verrou, fcntl.LOCK_EX | fcntl.LOCK_NB)
        return True
    except BlockingIOError:
        return False


def main():
    programme = sys.argv[1]
    en_ci = os.environ.get("CI") == "true"
    verrou = attendre_son_tour()
    if verrou is None:
        print(f"FAIL: another test ran Orca on this machine for more than {TOUR} s")
        return 1
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                      stdout=subprocess.DEVNULL).returncode == 0:
        print(f"{'FAIL' if en_ci else 'SKIP'}: another Orca of this user is running, outside "
              "the tests, and Orca runs only once per user")
        return 1 if en_ci else 77
    with verrou, tempfile.TemporaryDirectory() as dossier:
        environnement = preparer_session(dossier)
        journal = os.path.join(dossier, "orca.log")
        processus = []

        def lancer(commande, sortie=subprocess.DEVNULL):
            processus.append(subprocess.Popen(commande, env=environnement, stdout=sortie,
                                              stderr=sortie))
            return processus[-1]

        etapes = []  # (name, start time)

        def entendu(nom, debut):
            """Whether all that step `nom`, begun at `debut`, must bring has been said."""
            with open(journal, encoding="utf-8", errors="replace") as fichier:
                dites = [texte for heure, texte in paroles(fichier.read(), depart)
                         if heure >= debut]
            return all(any(texte in dit for dit in dites)
                       for etape_attendue, _, texte in ATTENDUS if etape_attendue == nom)

        def etape(nom):
            """Starts a step once Orca has said what the one before must bring, or given up."""
            if etapes:
                attendre(lambda: entendu(*etapes[-1]), ATTENTE)
            if nom:
                etapes.append((nom, datetime.datetime.now()))

        depart = datetime.datetime.now()
        try:
            if not attendre(affichage_pret, ATTENTE):
                print(f"FAIL: the X display {os.environ.get('DISPLAY')} does not answer")
                return 1
            # Started again where it gave up (it did once on a busy machine, unable to open the
            # display); what it says goes to the test's log.
            openbox = lancer(["openbox"], sortie=None)

            def openbox_pret():
                nonlocal openbox
                if openbox.poll() is not None:
                    print(f"openbox ended with status {openbox.returncode}; starting it again")
                    openbox = lancer(["openbox"], sortie=None)
                return gestionnaire_pret()
            if not attendre(openbox_pret, ATTENTE):
                print("FAIL: the window manager openbox did not start")
                return 1
            lancer(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            lancer(["/usr/bin/python3", "-c", LANCER_ORCA, journal])
            if not attendre(lambda: any(e.startswith("Object:StateChanged")
                                        for e in evenements_ecoutes()), ATTENTE):
                print("FAIL: Orca did not start listening")
                return 1
            time.sleep(2)  # for Orca's greeting
            environnement_programme = dict(environnement, QT_QPA_PLATFORM="xcb",
                                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
            etape("the window opens")
            processus.append(subprocess.Popen([programme], env=environnement_programme))
            if not attendre(fenetre_accessible, ATTENTE):
                print("FAIL: the window did not appear to assistive technologies")
                return 1
            if not attendre(fenetre_active, ATTENTE):
                print("FAIL: the window was never made active, so Qt sends Orca no focus event: "
                      "is the window manager running?")
                return 1
            time.sleep(3)

            etape("Tab to the length")
            touche("Tab")
            etape("Orca reads the title")
            commande_orca("KP_Enter")
            etape("flat review reaches the drawing")
            touche("KP_Home")  # flat review's previous line: the one above the focused row
            etape("height 3, length 4, Space on the button")
            touche("shift+Tab")
            touche("ctrl+a")
            taper("3")
            touche("Tab")
            taper("4")
            touche("Tab", "Tab")
            touche("space")
            etape("Shift+Tab to the result")
            touche("shift+Tab")
            etape("length 5, Return on the button")
            touche("shift+Tab")
            taper("5")
            touche("Tab", "Tab")
            touche("Return")
            etape("length 0, Space: nothing")
            touche("shift+Tab", "shift+Tab")
            taper("0")
            touche("Tab", "Tab")
            touche("space")
            etape("length 2,5, Space: the dialog")
            touche("shift+Tab", "shift+Tab")
            taper("2,5")
            touche("Tab", "Tab")
            touche("space")
            time.sleep(PAUSE)
            etape("Return closes the dialog")
            touche("Return")
            etape(None)
        finally:
            for enfant in reversed(processus):
                enfant.terminate()
            for enfant in reversed(processus):
                try:
                    enfant.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    enfant.kill()

        with open(journal, encoding="utf-8", errors="replace") as fichier:
            contenu = fichier.read()
        dites, montrees = paroles(contenu, depart), lignes_braille(contenu, depart)
        par_etape, braille_par_etape = {}, {}
        fin_de_journal = datetime.datetime.max
        for (nom, debut), (_, fin) in zip(etapes, etapes[1:] + [("", fin_de_journal)]):
            par_etape[nom] = [texte for heure, texte in dites if debut <= heure < fin]
            braille_par_etape[nom] = [texte for heure, texte in montrees if debut <= heure < fin]
            print(f"{nom}: {par_etape[nom]}")
            print(f"    braille: {braille_par_etape[nom]}")

        echecs = 0
        rates = set()  # the steps where something was not heard
        for nom, quoi, texte in ATTENDUS:
            entendu = any(texte in dit for dit in par_etape[nom])
            echecs += not entendu
            if not entendu:
                rates.add(nom)
            print(f"{'PASS' if entendu else 'FAIL'}: {nom}: {quoi} ({texte!r})")
        for nom, quoi, texte in ATTENDUS_BRAILLE:
            montre = any(texte in ligne for ligne in braille_par_etape[nom])
            echecs += not montre
            print(f"{'PASS' if montre else 'FAIL'}: {nom}: {quoi} in braille ({texte!r})")
        # A value is never cut short: "1" alone is what Orca said of "10" before. A zero length
        # brings no result: nothing with a % once the focus is on the button.
        tronque = [dit for dit in par_etape["Tab to the length"] if dit.startswith("1 ")]
        zero = par_etape["length 0, Space: nothing"]
        bouton = max((i for i, dit in enumerate(zero) if "bouton" in dit), default=len(zero))
        silence = [dit for dit in zero[bouton:] if "%" in dit]
        # The dialog's message is said once.
        message = [dit for dit in par_etape["length 2,5, Space: the dialog"]
                   if "Veuillez saisir des nombres valides" in dit]
        message_repete = message if len(message) > 1 else []
        for nom, fautes in (("no value cut short", tronque), ("a zero length says nothing", silence),
                            ("the message said once", message_repete)):
            echecs += bool(fautes)
            print(f"{'FAIL' if fautes else 'PASS'}: {nom} {fautes if fautes else ''}")
        print(f"{len(ATTENDUS) + len(ATTENDUS_BRAILLE) + 3 - echecs} passed, {echecs} failed")
        if rates:
            with open(journal, encoding="utf-8", errors="replace") as fichier:
                recus = evenements(fichier.read(), depart)
            for (nom, debut), (_, fin) in zip(etapes, etapes[1:] + [("", fin_de_journal)]):
                if nom in rates:
                    print(f"What Orca received and did in '{nom}':")
                    for heure, ligne in recus:
                        if debut <= heure < fin:
                            print("   ", ligne)
        return 1 if echecs else 0


if __name__ == "__main__":
    sys.exit(main())
