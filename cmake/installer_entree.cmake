# Installs the desktop entry with the program's full path in its Exec line, as installed: a menu
# then starts the program whatever the session's PATH, as right after a per-user install in
# ~/.local, whose bin folder the session's PATH may not have yet. Run at install time, when
# CMAKE_INSTALL_PREFIX is the prefix installed to; ENTREE_MODELE, ENTREE, DOSSIER_PROGRAMME and
# DOSSIER_ENTREES are set by the install rules.

set(chemin "${CMAKE_INSTALL_PREFIX}/${DOSSIER_PROGRAMME}/calculateur-pente")
# A path with a space or a reserved character is quoted, those characters escaped, as the
# freedesktop.org desktop entry format wants it.
if(chemin MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REGEX REPLACE "([\"\\\\`$])" "\\\\\\1" chemin "${chemin}")
    string(REPLACE "\\" "\\\\" chemin "${chemin}") # and a string value's own escape
    set(COMMANDE "\"${chemin}\"")
else()
    set(COMMANDE "${chemin}")
endif()
configure_file("${ENTREE_MODELE}" "${ENTREE}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${DOSSIER_ENTREES}" TYPE FILE
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ FILES "${ENTREE}")
