// The window's geometry: its size at start, its growth until the user sizes it, the window
// manager's states and places left alone, the content's scroll bars, the focused widget in view.

#include "fenetre_principale.h"
#include "gestionnaire_de_fenetres.h"

#include <QApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Within a logical pixel of each other: a size asked for at a fractional scale comes back rounded
// to whole device pixels.
bool proches(QSize une, QSize autre)
{
    return std::abs(une.width() - autre.width()) <= 1 &&
           std::abs(une.height() - autre.height()) <= 1;
}

// WORKAROUND(Qt 6.11 on X11 at a scale above 1, a free area that a panel shifts from the screen's
// corner is placed by that shift in device pixels, partly off the screen): the shift is scaled as
// the rest is, and the free area kept inside the screen.
QRect espace_libre_de(const QScreen *ecran)
{
    const QRect entier = ecran->geometry();
    QRect libre = ecran->availableGeometry();
    if (!entier.adjusted(0, 0, 1, 1).contains(libre)) { // more than a rounding past its edge
        const QPointF decalage = libre.topLeft() - entier.topLeft();
        libre.moveTopLeft(entier.topLeft() + (decalage / ecran->devicePixelRatio()).toPoint());
    }
    return libre.intersected(entier);
}

// The states in which the window's size and place are the window manager's.
constexpr Qt::WindowStates etats_du_gestionnaire =
    Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized;

} // namespace

FenetrePrincipale::FenetrePrincipale(QSize initiale)
    : taille_du_programme_(initiale), tailles_demandees_{initiale}
{
    auto *contenu = new QWidget;
    contenu->setObjectName("contenu");
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the focus goes to the widgets inside
    setWidget(contenu);          // which also makes this window the content's event filter
    resize(initiale);
    espace_libre_ = espace_libre_de(screen()); // until the window shows on its own screen
    connect(qApp, &QApplication::focusChanged, this, &FenetrePrincipale::suivre_le_focus);
}

bool FenetrePrincipale::sous_le_gestionnaire() const
{
    return windowState() & etats_du_gestionnaire;
}

// The window manager's frame around the window: nothing until it has framed it.
QSize FenetrePrincipale::cadre() const
{
    QSize cadre = (frameGeometry().size() - size()).expandedTo(QSize(0, 0));
    // Qt rounds each side of the frame, and the frame's place, to whole logical pixels: at a scale
    // above 1, each side may be up to a pixel wider than it says, and a pixel further out.
    if (devicePixelRatioF() > 1)
        cadre += QSize(3, 3);
    return cadre;
}

QSize FenetrePrincipale::limite() const
{
    return espace_libre_.size() - cadre();
}

void FenetrePrincipale::ajuster()
{
    QLayout *colonne = widget()->layout();
    if (!colonne) // not built yet
        return;
    if (!sous_le_gestionnaire() && !taille_donnee_par_l_utilisateur()) {
        // As large as the content wants, its rows wrapped to the width the window can take.
        const int largeur = std::max(taille_du_programme_.width(), colonne->sizeHint().width());
        const int hauteur = colonne->totalHeightForWidth(std::min(largeur, limite().width()));
        taille_du_programme_ = taille_du_programme_.expandedTo(QSize(largeur, hauteur));
        prendre_la_taille(taille_du_programme_);
    }
    ajuster_le_contenu();
    colonne->activate(); // every widget in its place at once
}

QSize FenetrePrincipale::place_pour_grandir() const
{
    QSize place = limite();
    if (premiere_image_vue_) { // the room from where the frame stands, but no less than it has
        // The window's own geometry: the widget's may still be in the former scale's pixels.
        const QRect cadre_actuel = windowHandle()->frameGeometry();
        const QSize devant(espace_libre_.right() + 1 - cadre_actuel.left(),
                           espace_libre_.bottom() + 1 - cadre_actuel.top());
        place = place.boundedTo((devant - cadre()).expandedTo(windowHandle()->size()));
        // Under Wayland the window's place is unknown: no wider than it opened.
        if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
            place.setWidth(std::min(place.width(), std::max(largeur_d_ouverture_, width())));
    }
    return place;
}

// A window manager may answer a request late, after the next one, and again (fluxbox, when the
// free area changes twice in a row): each of the last few is still the program's.
void FenetrePrincipale::demander(QSize taille)
{
    if (tailles_demandees_.size() == 8)
        tailles_demandees_.erase(tailles_demandees_.begin());
    tailles_demandees_.push_back(taille);
}

void FenetrePrincipale::prendre_la_taille(QSize voulue)
{
    if (!sous_le_gestionnaire())
        redimensionner(voulue.boundedTo(place_pour_grandir()));
}

void FenetrePrincipale::redimensionner(QSize taille)
{
    if (taille != size()) {
        demander(taille);
        resize(taille);
    }
}

void FenetrePrincipale::reprendre_la_taille()
{
    QSize place = place_pour_grandir();
    if (taille_avant_l_ecran_)
        place = place.expandedTo(taille_avant_l_ecran_->boundedTo(limite()));
    const QSize taille = taille_voulue().boundedTo(place);
    if (taille == taille_avant_l_ecran_)
        taille_avant_l_ecran_.reset(); // all of it back
    else if (!taille_avant_l_ecran_ && (taille.width() < width() || taille.height() < height()))
        taille_avant_l_ecran_ = size();
    redimensionner(taille);
}

// The frame may begin a pixel further out than Qt says, where it rounds its sides (see cadre()).
int FenetrePrincipale::arrondi_du_cadre() const
{
    return devicePixelRatioF() > 1 ? 1 : 0;
}

QRect FenetrePrincipale::place_du_cadre() const
{
    const int arrondi = arrondi_du_cadre();
    return {frameGeometry().topLeft() - QPoint(arrondi, arrondi), size() + cadre()};
}

// The window is then kept a pixel in from the free area's left and top edges.
void FenetrePrincipale::rentrer_dans_l_ecran()
{
    const int arrondi = arrondi_du_cadre();
    const QRect libre = espace_libre_;
    const QRect place = place_du_cadre();
    if (libre.contains(place))
        return;
    const auto borner = [](int valeur, int minimum, int maximum) {
        return std::max(minimum, std::min(valeur, maximum));
    };
    move(borner(place.left(), libre.left(), libre.right() + 1 - place.width()) + arrondi,
         borner(place.top(), libre.top(), libre.bottom() + 1 - place.height()) + arrondi);
}

// WORKAROUND(Qt 6.4 to 6.8, a scroll area keeps a scroll bar its content no longer needs):
// The content as wide as the window, less a vertical scroll bar where one is needed, but no
// narrower than its minimum, and as tall as its layout then wants. Qt 6.4 to 6.8 decide on the
// scroll bars of a resizable scroll area from the width the viewport had with the last ones, so
// that a bar, once shown, stays where the content would fit without it; the window decides here
// from its whole size instead.
void FenetrePrincipale::ajuster_le_contenu()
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

void FenetrePrincipale::apres_la_premiere_image(std::function<void()> action)
{
    apres_premiere_image_.push_back(std::move(action));
}

// The window manager's frame is known by now: the one time the program places the window.
void FenetrePrincipale::premiere_image()
{
    largeur_d_ouverture_ = width();
    demander(size()); // however the window manager opened it, not the user's doing
    if (!sous_le_gestionnaire()) {
        prendre_la_taille(size());
        placement_en_attente_ = true;
        placer_une_fois_encadree();
    }
    premiere_image_vue_ = true;
    for (const auto &action : std::exchange(apres_premiere_image_, {}))
        action();
}

// Until the window manager has framed the window, Qt knows neither its frame nor, under some window
// managers (fluxbox), where it was placed: the window is placed at the move that tells it.
void FenetrePrincipale::placer_une_fois_encadree()
{
    if (!placement_en_attente_ || frameGeometry() == geometry())
        return;
    placement_en_attente_ = false;
    if (!sous_le_gestionnaire())
        rentrer_dans_l_ecran();
}

bool FenetrePrincipale::eventFilter(QObject *objet, QEvent *evenement)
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
        objet->removeEventFilter(this);
        QMetaObject::invokeMethod(this, &FenetrePrincipale::premiere_image, Qt::QueuedConnection);
    }
    return arrete;
}

// The window's own resizes come through here: QAbstractScrollArea hands resizeEvent() the
// viewport's too, whose size is the window's less its scroll bars.
bool FenetrePrincipale::event(QEvent *evenement)
{
    const bool traite = QScrollArea::event(evenement);
    if (evenement->type() == QEvent::Resize)
        suivre_la_taille(static_cast<QResizeEvent *>(evenement));
    else if (evenement->type() == QEvent::Move)
        placer_une_fois_encadree();
    return traite;
}

void FenetrePrincipale::suivre_la_taille(const QResizeEvent *evenement)
{
    // A new scale keeps the window's pixels and so changes its size in logical pixels: not the
    // user's doing. The size wanted, in logical pixels, is taken back once the scale is known.
    const bool nouvelle_echelle = devicePixelRatioF() != echelle_;
    echelle_ = devicePixelRatioF();
    if (nouvelle_echelle && premiere_image_vue_)
        QMetaObject::invokeMethod(this, &FenetrePrincipale::suivre_l_echelle, Qt::QueuedConnection);
    else if (premiere_image_vue_ && isVisible() && !sous_le_gestionnaire()) {
        taille_de_l_utilisateur_avant_ = taille_de_l_utilisateur_;
        if (std::none_of(tailles_demandees_.begin(), tailles_demandees_.end(),
                         [&](QSize demandee) { return proches(evenement->size(), demandee); })) {
            taille_de_l_utilisateur_ = evenement->size();
            // A place on another screen that comes with this size comes within this pass of the
            // event loop, and the size is not fitted to that screen (suivre_l_ecran()).
            taille_a_l_instant_ = true;
            QMetaObject::invokeMethod(
                this, [this] { taille_a_l_instant_ = false; }, Qt::QueuedConnection);
        }
        if (std::exchange(rattrapage_en_attente_, false))
            QMetaObject::invokeMethod(this, &FenetrePrincipale::ajuster, Qt::QueuedConnection);
    }
    ajuster_le_contenu();
}

void FenetrePrincipale::changeEvent(QEvent *evenement)
{
    QScrollArea::changeEvent(evenement);
    if (evenement->type() != QEvent::WindowStateChange)
        return;
    const bool avant =
        static_cast<QWindowStateChangeEvent *>(evenement)->oldState() & etats_du_gestionnaire;
    // A window manager may resize the window for a state before it tells the state: a size just
    // taken for the user's was the state's where it fills the free area with the frame, or passes
    // it on one side, the borders pushed past the screen's edges (icewm's maximised window is
    // wider than the free area holds with them, yet shorter).
    const QSize libre = limite();
    const bool taille_d_un_etat = size().expandedTo(libre) == size() ||
                                  size().width() > libre.width() ||
                                  size().height() > libre.height();
    if (!avant && sous_le_gestionnaire() && taille_de_l_utilisateur_ == size() && taille_d_un_etat)
        taille_de_l_utilisateur_ = taille_de_l_utilisateur_avant_;
    // What came meanwhile, as a longer result, waits for the size the window manager gives back:
    // leaving one state for another (fullscreen for maximised) passes through no state at all.
    else if (avant && !sous_le_gestionnaire())
        rattrapage_en_attente_ = true;
}

void FenetrePrincipale::showEvent(QShowEvent *evenement)
{
    QScrollArea::showEvent(evenement);
    if (evenement->spontaneous()) // shown again by the window manager, as after being minimised
        return;
    QWindow *fenetre = windowHandle();
    if (!premiere_image_vue_)
        fenetre->installEventFilter(this);
    connect(fenetre, &QWindow::screenChanged, this, &FenetrePrincipale::suivre_l_ecran,
            Qt::UniqueConnection);
    suivre_l_ecran(fenetre->screen());
}

// A new screen, as the user moved the window there: its size fitted to it, not its place. A size
// given with the move, by the user or by a window manager that sizes the window for a state before
// it tells the state (icewm 3.7 for fullscreen, across both monitors), is kept as given.
void FenetrePrincipale::suivre_l_ecran(QScreen *ecran)
{
    if (ecran_suivi_)
        disconnect(ecran_suivi_, nullptr, this, nullptr);
    ecran_suivi_ = ecran;
    if (!ecran)
        return;
    connect(ecran, &QScreen::availableGeometryChanged, this,
            &FenetrePrincipale::suivre_l_espace_libre);
    espace_libre_ = espace_libre_de(ecran);
    echelle_de_l_espace_libre_ = ecran->devicePixelRatio();
    if (premiere_image_vue_ && !taille_a_l_instant_)
        prendre_la_taille(taille_voulue());
}

// The screen itself changed (a panel came or went, a new resolution): the size wanted where it
// now fits, and a frame that was inside the free area kept inside it.
void FenetrePrincipale::suivre_l_espace_libre()
{
    const bool dedans = espace_libre_.contains(place_du_cadre());
    espace_libre_ = espace_libre_de(ecran_suivi_);
    // At a new scale the same free area has another size in logical pixels: the window, whose
    // place is in the same pixels, stays as it is. (The screen knows its new scale before the
    // window does.)
    const qreal echelle = ecran_suivi_->devicePixelRatio();
    const bool nouvelle_echelle = echelle != echelle_de_l_espace_libre_;
    echelle_de_l_espace_libre_ = echelle;
    if (nouvelle_echelle && premiere_image_vue_)
        QMetaObject::invokeMethod(this, &FenetrePrincipale::suivre_l_echelle, Qt::QueuedConnection);
    if (!premiere_image_vue_ || sous_le_gestionnaire() || nouvelle_echelle ||
        gestionnaire_qui_suit_l_ecran())
        return;
    reprendre_la_taille();
    if (dedans && !gestionnaire_qui_replace_les_fenetres())
        rentrer_dans_l_ecran();
}

// WORKAROUND(Qt 6.4 on X11, a scale changed at run time): Qt keeps the window's device pixels,
// sends no resize and repaints nothing, so that the widgets stay drawn at the former scale in a
// window of the former size in device pixels. The window takes back the size wanted, in logical
// pixels, through its QWindow (the widget still believes it has it), and everything is repainted.
void FenetrePrincipale::suivre_l_echelle()
{
    if (sous_le_gestionnaire())
        return;
    const QSize taille = taille_voulue().boundedTo(place_pour_grandir());
    demander(taille);
    windowHandle()->resize(taille);
    for (QWidget *enfant : findChildren<QWidget *>())
        enfant->update();
}

void FenetrePrincipale::suivre_le_focus(QWidget *avant, QWidget *maintenant)
{
    const auto dedans = [this](const QWidget *autre) {
        return autre && widget()->isAncestorOf(autre);
    };
    // The window's own dialog (the error message) is no other window: the widget that the window
    // leaves for it is forgotten, so that the focus coming back from the dialog, or the one the
    // program then gives, is scrolled into view. The focus may go into the dialog (Qt 6.4, 6.8) or
    // nowhere until it comes back, the dialog active but already closed (Qt 6.11, where a dialog
    // dismissed at once never gave its button the focus).
    const auto dialogue = [this](const QWidget *fenetre) {
        return fenetre && fenetre->parentWidget() == this;
    };
    const bool vers_un_dialogue =
        dialogue(QApplication::activeModalWidget()) || dialogue(QApplication::activeWindow());
    if (dedans(avant) && !dedans(maintenant))
        focus_laisse_ = vers_un_dialogue ? nullptr : avant;
    else if (dedans(maintenant) && (dedans(avant) || maintenant != focus_laisse_))
        ensureWidgetVisible(maintenant);
}
