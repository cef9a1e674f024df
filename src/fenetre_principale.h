#pragma once

// The program's top-level window, and the one owner of its geometry. What the user and the window
// manager decide stands; the program's own rules, each in one function:
// - Placed is placed: the window manager places the window, and the program moves it only at its
//   first frame, to bring that frame inside the screen's free area, and where a change of the
//   screen itself (a panel, a new resolution) leaves outside the free area a frame that was
//   inside it, where the window manager does not move it back itself (gestionnaire_de_fenetres.h).
// - Until the user sizes the window (taille_donnee_par_l_utilisateur()), the program grows it for
//   what it must show, into the room the free area leaves from where the window stands
//   (ajuster(), place_pour_grandir()). Under Wayland, where a program cannot know
//   where the compositor put its window, it grows no wider than it opened, so that the title
//   bar's buttons stay on the output.
// - The user's size is the one the user gave, by dragging the frame or through the window
//   manager. A size the program asked for is still the program's when it comes back late, after
//   a later request, or rounded to whole device pixels at a fractional scale (suivre_la_taille()).
// - A screen too small for the size wanted (the user's, or the program's) fits the window to it;
//   the size wanted comes back when the screen holds it again (suivre_l_ecran(),
//   suivre_l_espace_libre(), suivre_l_echelle()), wherever the frame stands after a change of the
//   screen itself (reprendre_la_taille()).
// - While the window is maximised, fullscreen or minimised, its size and place are the window
//   manager's: the program changes neither, and catches up once the state is left
//   (sous_le_gestionnaire(), changeEvent()).
// - The content scrolls where the window is smaller than it. The view scrolls to a widget that
//   takes the focus inside the window (Tab, a click, the program's own focus, the focus back from
//   the error dialog), but not to the one the focus comes back to when the window is activated
//   again after another: the view stays where the user left it (suivre_le_focus()).
//
// How a new result widens the window: the result field asks for the result's width
// (ChampResultat::sizeHint), which makes the input row (Rangee) and then the column of the window's
// content ask for more; Qt brings the column up to date and posts it a LayoutRequest, which this
// window, the content's event filter, answers with ajuster().

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <optional>
#include <vector>

class FenetrePrincipale : public QScrollArea {
    Q_OBJECT

public:
    // A window of `initiale` pixels with an empty content, widget(), to be given a layout whose
    // height may follow its width, as an input row that wraps does.
    explicit FenetrePrincipale(QSize initiale);

    // Fits the window to its content as the rules above say. Runs by itself whenever the
    // content's layout asks for another size; the window's builder calls it once, when the
    // content is in place.
    void ajuster();

    // Runs `action` once the window's first frame is on screen, so that the frame need not wait
    // for it.
    void apres_la_premiere_image(std::function<void()> action);

protected:
    void changeEvent(QEvent *evenement) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    bool event(QEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    bool sous_le_gestionnaire() const; // maximised, fullscreen or minimised
    bool taille_donnee_par_l_utilisateur() const { return taille_de_l_utilisateur_.has_value(); }
    // The user's size, or the one the program wants for its content.
    QSize taille_voulue() const { return taille_de_l_utilisateur_.value_or(taille_du_programme_); }
    void demander(QSize taille); // remembered as asked for, before asking for it
    // The window at `voulue`, or as much of it as place_pour_grandir() holds.
    void prendre_la_taille(QSize voulue);
    void redimensionner(QSize taille); // asked for where the window has another size
    // As prendre_la_taille(taille_voulue()) after a change of the screen, outside any state, but
    // of the size the window had before a screen too small for it fitted it, as much as the free
    // area holds, wherever the frame stands.
    void reprendre_la_taille();
    // The largest window that the free area holds from where the window stands, with its frame;
    // but no smaller than it is, unless the screen is too small for that.
    QSize place_pour_grandir() const;
    // The frame moved inside the screen's free area, where it is not.
    void rentrer_dans_l_ecran();
    void premiere_image();
    void placer_une_fois_encadree();
    void suivre_la_taille(const QResizeEvent *evenement);
    void suivre_l_ecran(QScreen *ecran);
    void suivre_l_espace_libre();
    void suivre_l_echelle();
    void suivre_le_focus(QWidget *avant, QWidget *maintenant);
    void ajuster_le_contenu();
    QSize cadre() const;
    int arrondi_du_cadre() const;
    // Where the frame may lie on screen, its rounding included.
    QRect place_du_cadre() const;
    QSize limite() const; // the largest window the free area holds with its frame

    QSize taille_du_programme_;            // what the content wants, whatever the screen
    std::vector<QSize> tailles_demandees_; // the last sizes the program asked the window system for
    std::optional<QSize> taille_de_l_utilisateur_;
    // What the user's size was before the last resize: a window manager may resize the window
    // for a state before it tells the state.
    std::optional<QSize> taille_de_l_utilisateur_avant_;
    // The window's size before a screen too small for it fitted it, until it has it again.
    std::optional<QSize> taille_avant_l_ecran_;
    int largeur_d_ouverture_ = 0;
    qreal echelle_ = 0;                   // the scale the window was last resized at
    qreal echelle_de_l_espace_libre_ = 0; // the scale the free area was last seen at
    bool premiere_image_vue_ = false;
    bool placement_en_attente_ = false;  // the first frame seen, the window not yet framed
    bool rattrapage_en_attente_ = false; // a state left: ajuster() once its size is given back
    bool taille_a_l_instant_ = false;    // the user's size given in this pass of the event loop
    std::vector<std::function<void()>> apres_premiere_image_;
    QPointer<QScreen> ecran_suivi_;
    QRect espace_libre_;             // the screen's free area as last seen
    QPointer<QWidget> focus_laisse_; // the widget that had the focus when the window lost it
};
