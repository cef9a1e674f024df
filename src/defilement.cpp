#include "defilement.h"

#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

Defilement::Defilement(QSize initiale) : taille_donnee_(initiale)
{
    auto *contenu = new QWidget;
    contenu->setObjectName("contenu");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the focus goes to the widgets inside
    setWidget(contenu);          // which also makes this window the content's event filter
    resize(initiale);
    // Tab already scrolls the focused widget into view; so does any other way the focus takes.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *maintenant) {
        if (maintenant && widget()->isAncestorOf(maintenant))
            ensureWidgetVisible(maintenant);
    });
}

// The window manager's frame around the window: nothing until it has framed it.
QSize Defilement::cadre() const
{
    QSize cadre = frameGeometry().size() - size();
    // Qt rounds each side of the frame to whole logical pixels; at a fractional scale each may
    // be up to half a pixel wider than it says.
    if (!cadre.isNull() && devicePixelRatioF() != std::floor(devicePixelRatioF()))
        cadre += QSize(1, 1);
    return cadre;
}

void Defilement::ajuster()
{
    QLayout *colonne = widget()->layout();
    if (!colonne) // not built yet
        return;
    if (!taille_de_l_utilisateur_) { // as large as the content wants, its rows wrapped to fit
        const int largeur =
            std::min(std::max(width(), colonne->sizeHint().width()), limite().width());
        prendre_la_taille(
            QSize(largeur, std::max(height(), colonne->totalHeightForWidth(largeur))));
    }
    ajuster_le_contenu();
    colonne->activate(); // every widget in its place at once
}

void Defilement::tenir_dans_l_ecran()
{
    prendre_la_taille(size());
}

QSize Defilement::limite() const
{
    return screen()->availableGeometry().size() - cadre();
}

void Defilement::prendre_la_taille(QSize taille)
{
    taille = taille.boundedTo(limite());
    if (taille != size()) {
        taille_donnee_ = taille;
        resize(taille);
    }
    const QRect libre = screen()->availableGeometry();
    const QRect place(frameGeometry().topLeft(), taille + cadre());
    if (isVisible() && !libre.contains(place))
        move(std::clamp(place.left(), libre.left(), libre.right() + 1 - place.width()),
             std::clamp(place.top(), libre.top(), libre.bottom() + 1 - place.height()));
}

// The content as wide as the window, less a vertical scroll bar where one is needed, but no
// narrower than its minimum, and as tall as its layout then wants. Qt 6.4 to 6.8 decide on the
// scroll bars of a resizable scroll area from the width the viewport had with the last ones, so
// that a bar, once shown, stays where the content would fit without it; the window decides here
// from its whole size instead.
void Defilement::ajuster_le_contenu()
{
    const QLayout *colonne = widget()->layout();
    if (!colonne)
        return;
    const QSize place = maximumViewportSize(); // the window without scroll bars
    const int barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int minimum = colonne->minimumSize().width();
    int largeur = 0, hauteur = 0;
    bool verticale = false;
    for (int passe = 0; passe < 2; ++passe) { // a bar taken into account may call for the other
        const int visible = place.width() - (verticale ? barre : 0);
        largeur = std::max(visible, minimum);
        hauteur = colonne->totalHeightForWidth(largeur);
        verticale = hauteur > place.height() - (largeur > visible ? barre : 0);
    }
    widget()->resize(largeur, hauteur);
}

void Defilement::apres_la_premiere_image(std::function<void()> action)
{
    apres_premiere_image_.push_back(std::move(action));
}

bool Defilement::eventFilter(QObject *objet, QEvent *evenement)
{
    const bool arrete = QScrollArea::eventFilter(objet, evenement);
    // Qt has brought the content's layout up to date before this filter runs: it now wants
    // another size, for a new font or a longer result.
    if (objet == widget() && evenement->type() == QEvent::LayoutRequest)
        ajuster();
    // The first frame is painted while its exposure is handled, whichever widget paints first;
    // what waits for it runs right after.
    if (objet == windowHandle() && evenement->type() == QEvent::Expose && !premiere_image_vue_ &&
        windowHandle()->isExposed()) {
        premiere_image_vue_ = true;
        objet->removeEventFilter(this);
        QMetaObject::invokeMethod(
            this,
            [this] {
                tenir_dans_l_ecran(); // the window manager's frame is known by now
                for (const auto &action : std::exchange(apres_premiere_image_, {}))
                    action();
            },
            Qt::QueuedConnection);
    }
    return arrete;
}

void Defilement::resizeEvent(QResizeEvent *evenement)
{
    QScrollArea::resizeEvent(evenement);
    // Any size but the one the program gave is the user's, through the window manager.
    if (isVisible() && evenement->size() != taille_donnee_)
        taille_de_l_utilisateur_ = true;
    ajuster_le_contenu();
}

void Defilement::showEvent(QShowEvent *evenement)
{
    QScrollArea::showEvent(evenement);
    if (evenement->spontaneous()) // shown again by the window manager, as after being minimised
        return;
    QWindow *fenetre = windowHandle();
    if (!premiere_image_vue_)
        fenetre->installEventFilter(this);
    connect(fenetre, &QWindow::screenChanged, this, &Defilement::suivre_l_ecran,
            Qt::UniqueConnection);
    suivre_l_ecran(fenetre->screen());
}

void Defilement::suivre_l_ecran(QScreen *ecran)
{
    if (ecran_suivi_)
        disconnect(ecran_suivi_, nullptr, this, nullptr);
    ecran_suivi_ = ecran;
    if (ecran)
        connect(ecran, &QScreen::availableGeometryChanged, this, &Defilement::tenir_dans_l_ecran);
    tenir_dans_l_ecran();
}
