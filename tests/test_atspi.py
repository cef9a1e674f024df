#!/usr/bin/python3
"""Reads the program's accessible names as a screen reader does, over AT-SPI.

Run inside an X server and a private D-Bus session:
    xvfb-run -a dbus-run-session -- /usr/bin/python3 test_atspi.py PROGRAM
"""
import os
import subprocess
import sys
import tempfile
import time

import pyatspi

TITRE = "Calculateur Pourcentage de Pente"


def chercher_fenetre():
    for application in pyatspi.Registry.getDesktop(0):
        if application is None:
            continue
        for fenetre in application:
            if fenetre is not None and fenetre.name == TITRE:
                return fenetre
    return None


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
    fenetre = None
    fin = time.monotonic() + 20
    while fenetre is None and time.monotonic() < fin:
        time.sleep(0.2)
        fenetre = chercher_fenetre()
    if fenetre is None:
        print("FAIL: no accessible window titled", TITRE)
        return 1

    attendus = [
        (pyatspi.ROLE_TEXT, "Hauteur"),
        (pyatspi.ROLE_TEXT, "Longueur"),
        (pyatspi.ROLE_TEXT, "Pourcentage"),
        (pyatspi.ROLE_PUSH_BUTTON, "Calcule du Pourcentage de pente"),
        (pyatspi.ROLE_IMAGE, "Triangle"),
    ]
    reussis = echoues = 0
    for role, nom in attendus:
        trouve = pyatspi.findDescendant(fenetre, lambda a: a.name == nom and a.getRole() == role)
        if trouve is None:
            echoues += 1
            print(f"FAIL: no {pyatspi.Role(role)} named {nom!r}")
        else:
            reussis += 1
            print(f"PASS: {trouve.getRoleName()} {nom!r}")
    dessin = pyatspi.findDescendant(fenetre, lambda a: a.name == "Triangle")
    description = dessin.description if dessin is not None else None
    if description == "Triangle rectangle : hauteur 5, longueur 10":
        reussis += 1
        print(f"PASS: description {description!r}")
    else:
        echoues += 1
        print(f"FAIL: description {description!r}")
    print(f"{reussis} passed, {echoues} failed")
    return 1 if echoues else 0


if __name__ == "__main__":
    sys.exit(main())
