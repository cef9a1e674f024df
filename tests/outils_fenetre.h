#pragma once

// Helpers shared by the suites that build widgets or the program's window: grabbing a widget,
// dark and high-contrast palettes, the window's widgets, and opening and closing the window
// between tests.

#include "fenetre.h"
#include "outils.h"

#include <QCoreApplication>
#include <QPalette>
#include <QWidget>
#include <utility>

// The widget as it paints itself, one pixel per logical pixel.
inline QImage capturer(QWidget *widget)
{
    return widget->grab().toImage();
}

// Breeze Dark's colours, as Plasma hands them to every Qt program; other dark themes (GTK's
// through qt6-gtk-platformtheme, qt6ct's) are alike: near-white text on near-black faces.
inline QPalette palette_sombre()
{
    QPalette palette;
    const QColor clair(252, 252, 252);
    palette.setColor(QPalette::Window, QColor(32, 35, 38));
    palette.setColor(QPalette::WindowText, clair);
    palette.setColor(QPalette::Base, QColor(20, 22, 24));
    palette.setColor(QPalette::AlternateBase, QColor(29, 31, 34));
    palette.setColor(QPalette::Text, clair);
    palette.setColor(QPalette::Button, QColor(41, 44, 48));
    palette.setColor(QPalette::ButtonText, clair);
    palette.setColor(QPalette::Highlight, QColor(61, 174, 233));
    palette.setColor(QPalette::HighlightedText, clair);
    palette.setColor(QPalette::Light, QColor(64, 69, 75));
    palette.setColor(QPalette::Midlight, QColor(52, 56, 61));
    palette.setColor(QPalette::Mid, QColor(27, 29, 32));
    palette.setColor(QPalette::Dark, QColor(16, 17, 19));
    palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
    palette.setColor(QPalette::PlaceholderText, QColor(161, 169, 177));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, QColor(110, 113, 117));
    return palette;
}

// A high-contrast palette, as desktops offer for low vision: black faces, white text, yellow
// highlight.
inline QPalette palette_contrastee()
{
    QPalette palette(Qt::white, Qt::black); // buttons and window
    for (const auto role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window,
                            QPalette::Button, QPalette::Shadow, QPalette::Dark, QPalette::Mid})
        palette.setColor(role, Qt::black);
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText,
                            QPalette::Light, QPalette::Midlight})
        palette.setColor(role, Qt::white);
    palette.setColor(QPalette::Highlight, Qt::yellow);
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}

// The input row's pairs, each label's object name with its field's, from left to right: for the
// tables of tests, which are built before the window is.
inline constexpr std::pair<const char *, const char *> noms_de_la_rangee[] = {
    {"label_hauteur", "entry_hauteur"},
    {"label_longueur", "entry_longueur"},
    {"label_pourcentage", "entry_pourcentage"}};

// The same pairs as the program's own pointers to them.
inline QList<std::pair<QLabel *, Champ *>> paires_de_la_rangee()
{
    return {{label_hauteur, entry_hauteur},
            {label_longueur, entry_longueur},
            {label_pourcentage, entry_pourcentage}};
}

inline QList<Champ *> champs()
{
    QList<Champ *> resultat;
    for (const auto &[etiquette, champ] : paires_de_la_rangee())
        resultat << champ;
    return resultat;
}

// The input row's widgets, from left to right.
inline QList<QWidget *> widgets_de_la_rangee()
{
    QList<QWidget *> widgets;
    for (const auto &[etiquette, champ] : paires_de_la_rangee())
        widgets << etiquette << champ;
    return widgets;
}

// The widgets that the window shows, in the order of creation.
inline QList<QWidget *> widgets_visibles()
{
    return QList<QWidget *>{canvas} + widgets_de_la_rangee() + QList<QWidget *>{bouton_calculer};
}

inline QRect dans_la_fenetre(QWidget *widget)
{
    return QRect(widget->mapTo(root, QPoint(0, 0)), widget->size());
}

// Every pair of widgets that overlap, as text for a failure message; empty when none do.
inline QString chevauchements()
{
    QStringList paires;
    const QList<QWidget *> widgets = widgets_visibles();
    for (qsizetype i = 0; i < widgets.size(); ++i)
        for (qsizetype j = i + 1; j < widgets.size(); ++j)
            if (dans_la_fenetre(widgets[i]).intersects(dans_la_fenetre(widgets[j])))
                paires << widgets[i]->objectName() + " / " + widgets[j]->objectName();
    return paires.join(", ");
}

// Lets the window follow a change as the event loop would: each pass delivers what the one
// before posted (a new desktop font reaches the widgets, then their layouts, then the window).
inline void mettre_en_page()
{
    for (int passe = 0; passe < 4; ++passe)
        QCoreApplication::sendPostedEvents();
}

// Waits until the window is on screen, then lets what the program does once its first frame is
// painted run.
inline bool attendre_la_premiere_image()
{
    if (!QTest::qWaitForWindowExposed(root, attente_maximale_ms))
        return false;
    mettre_en_page();
    return true;
}

// Closes the window as the user would: it deletes itself, and every widget in it, at once.
inline void fermer_fenetre()
{
    root->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
