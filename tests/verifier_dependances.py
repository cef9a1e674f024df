#!/usr/bin/env python3
"""The program's modules depend one way: counting x.h and x.cpp as one module, no module of src/
includes, directly or through others, one that includes it back; and the accessibility factory
picks interfaces by type, never by comparing class names."""
import pathlib
import re
import sys

source = pathlib.Path(sys.argv[1])
inclusions = {}
for fichier in source.iterdir():
    if fichier.suffix in (".h", ".cpp"):
        module = fichier.stem
        for inclus in re.findall(r'#include "([^"]+)"', fichier.read_text()):
            if pathlib.Path(inclus).stem != module:
                inclusions.setdefault(module, set()).add(pathlib.Path(inclus).stem)


def atteints(depart):
    vus, a_voir = set(), [depart]
    while a_voir:
        for suivant in inclusions.get(a_voir.pop(), ()):
            if suivant not in vus:
                vus.add(suivant)
                a_voir.append(suivant)
    return vus


erreurs = [f"{module} includes, through others, a module that includes it back"
           for module in sorted(inclusions) if module in atteints(module)]
for fichier in source.iterdir():
    for numero, ligne in enumerate(fichier.read_text().splitlines(), 1):
        if re.search(r'className\(\)|classe == |QLatin1String\("Q?[A-Z][a-z]+"\)', ligne):
            erreurs.append(f"{fichier.name}:{numero}: a class told by its name: {ligne.strip()}")
print("\n".join(erreurs) or f"{len(inclusions)} modules, no cycle")
sys.exit(1 if erreurs else 0)
