#pragma once

// The program's top-level window, and the one owner of its geometry: its size at start, its
// growth when what it must show grows, its bound to the screen's free area with the window
// manager's frame, the content's size and the scroll bars. Nothing else resizes it.
//
// The program fits the window to its content (growing it, never past the screen) until the user
// sizes it: from then on the user's size is kept, and what does not fit scrolls. A new screen,
// or a screen whose size or scale changed, keeps the window's size where it fits and fits it
// to the screen's free area where it does not. The content scrolls where the window is smaller
// than it; whenever a widget inside takes the keyboard focus, however it came there, it is
// scrolled into view.

#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <vector>

class Defilement : public QScrollArea {
    Q_OBJECT

public:
    // A window of `initiale` pixels with an empty content, widget(), to be given a layout whose
    // height may follow its width, as an input row that wraps does.
    explicit Defilement(QSize initiale);

    // Fits the window to its content as the rules above say. Runs by itself whenever the
    // content's layout asks for another size; the window's builder calls it once, when the
    // content is in place. (A new screen and the first frame bound the window instead.)
    void ajuster();

    // Runs `action` once the window's first frame is on screen, so that the frame need not wait
    // for it.
    void apres_la_premiere_image(std::function<void()> action);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;
    void resizeEvent(QResizeEvent *evenement) override;
    void showEvent(QShowEvent *evenement) override;

private:
    // Where the window has a new place to fit in (its first frame, with the window manager's
    // frame known; a new screen; a screen of a new size): bounded to the screen's free area and
    // moved inside it, even where the user has sized it, but never grown.
    void tenir_dans_l_ecran();
    // The window at `taille`, or as much of it as the screen's free area holds with the frame,
    // the frame moved inside that area.
    void prendre_la_taille(QSize taille);
    QSize limite() const;
    QSize cadre() const;
    void suivre_l_ecran(QScreen *ecran);
    void ajuster_le_contenu();

    QSize taille_donnee_;                  // the size the program last gave the window
    bool taille_de_l_utilisateur_ = false; // the user has sized the window: it is kept
    bool premiere_image_vue_ = false;
    std::vector<std::function<void()>> apres_premiere_image_;
    QPointer<QScreen> ecran_suivi_;
};
