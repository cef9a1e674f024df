#include "fenetre.h"
#include "accessibilite.h"
#include "bouton.h"
#include "clavier.h"
#include "defilement.h"
#include "pile.h"
#include "rangee.h"
#include "traduction.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The program's icon in each size built in, rendered from its SVG at build time.
struct IconeIncluse {
    int taille;
    const quint32 *pixels;
};
#include "icones_incluses.inc"

// Runs an action once `widget` has first been painted, so that the first frame need not wait for
// it.
class ApresPremierePeinture : public QObject {
public:
    ApresPremierePeinture(QWidget *widget, std::function<void()> action)
        : QObject(widget), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint) {
            objet->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    action_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

// The desktop theme's icon for the program, where the theme has one (the installed program's
// own, or the theme's drawing of it), in place of the built-in one.
void prendre_l_icone_du_theme()
{
    // The installed icon in hicolor, Qt's fallback theme, is the program's own: a lookup there,
    // which reads the whole of hicolor's index (several milliseconds, most of a megabyte), would
    // find the icon built in.
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        return;
    if (const QIcon icone = QIcon::fromTheme(ID_APPLICATION); !icone.isNull())
        QApplication::setWindowIcon(icone);
}

QLabel *creer_etiquette(const char *nom, const QString &texte)
{
    auto *etiquette = new QLabel(texte, frame_entrees);
    etiquette->setObjectName(nom);
    return etiquette;
}

Champ *creer_champ(const char *nom, const QString &texte, const QString &nom_accessible)
{
    auto *champ = new Champ(texte, frame_entrees);
    champ->setObjectName(nom);
    champ->setAccessibleName(nom_accessible); // the label's text, without its colon
    champ->setAlignment(Qt::AlignCenter);
    champ->setFixedWidth(champ->largeur_de_dix_caracteres());
    return champ;
}

// The window at 500 × 400, or larger where its content needs more room, as a large desktop font
// or a long result does; never larger than the screen's free area, its frame included, nor
// smaller than it was, and moved where needed so that all of it stays inside that area. Where the
// screen is too narrow for the input row on one line, the row wraps and the window is as tall as
// that makes it; where the content is larger than the screen even so, it scrolls.
// The window manager's frame around the window, once it is known.
QSize cadre()
{
    return root->frameGeometry().size() - root->size();
}

void agrandir_la_fenetre(Pile *pile)
{
    const QRect libre = root->screen()->availableGeometry();
    const QSize disponible = libre.size() - cadre();
    const int largeur =
        std::min(std::max(root->width(), pile->sizeHint().width()), disponible.width());
    const int hauteur =
        std::min(std::max(root->height(), pile->totalHeightForWidth(largeur)), disponible.height());
    root->resize(largeur, hauteur);
    if (root->isVisible()) {
        const QRect place(root->frameGeometry().topLeft(), QSize(largeur, hauteur) + cadre());
        if (!libre.contains(place))
            root->move(std::clamp(place.left(), libre.left(), libre.right() + 1 - place.width()),
                       std::clamp(place.top(), libre.top(), libre.bottom() + 1 - place.height()));
    }
    qobject_cast<Defilement *>(root)->ajuster_le_contenu();
    pile->activate(); // every widget in its place at once
}

// Every result shows whole: longer than ten characters, the result field widens to fit it, and
// the window with it, as far as the screen allows; beyond that it shows the result's beginning,
// its sign and leading digits, and its tooltip the whole. What the user types there is left be.
void montrer_le_resultat_en_entier(Pile *pile, const Rangee *rangee)
{
    if (entry_pourcentage->isModified())
        return;
    const QString texte = entry_pourcentage->text();
    const int voulue = entry_pourcentage->largeur_pour_texte(
        int(std::ceil(QFontMetricsF(entry_pourcentage->font()).horizontalAdvance(texte))) + 1);
    const int dix = entry_pourcentage->largeur_de_dix_caracteres();
    const int ecran = root->screen()->availableGeometry().width() - cadre().width();
    const int largeur =
        std::clamp(voulue, dix, std::max(dix, ecran - rangee->place_autour(entry_pourcentage)));
    entry_pourcentage->setFixedWidth(largeur);
    const bool en_entier = voulue <= largeur;
    entry_pourcentage->setToolTip(en_entier ? QString() : texte);
    if (!en_entier)
        entry_pourcentage->setCursorPosition(0);
    frame_entrees->updateGeometry();
    agrandir_la_fenetre(pile);
}

} // namespace

void preparer_application()
{
    traduire_qt_en_francais();
    QGuiApplication::setDesktopFileName(ID_APPLICATION);
    // The icon built in, as pixels: no image reader, and so none of Qt's image plugins. The
    // pixmaps keep the pixels' format and so read them where they are, with no copy; it is the
    // format the X server's window icon takes, which then needs no conversion either.
    QIcon incluse;
    for (const auto &[taille, pixels] : icones_incluses)
        incluse.addPixmap(QPixmap::fromImage(
            QImage(reinterpret_cast<const uchar *>(pixels), taille, taille, QImage::Format_ARGB32),
            Qt::NoFormatConversion));
    QApplication::setWindowIcon(incluse);
    installer_accessibilite();
    rendre_repetition_detectable();
}

void construire_fenetre()
{
    auto *fenetre = new Defilement;
    root = fenetre;
    root->setObjectName("root");
    root->setAttribute(Qt::WA_DeleteOnClose);
    root->setWindowTitle("Calculateur Pourcentage de Pente");
    root->resize(500, 400);
    QWidget *contenu = fenetre->widget();
    auto *pile = new Pile(contenu);

    canvas = new Canevas(QSize(400, 250), contenu);
    canvas->setObjectName("canvas");
    canvas->setAccessibleName("Triangle");
    pile->empiler(canvas, 10);

    frame_entrees = new QWidget(contenu);
    frame_entrees->setObjectName("frame_entrees");
    pile->empiler(frame_entrees, 5);
    auto *rangee = new Rangee(frame_entrees);

    label_hauteur = creer_etiquette("label_hauteur", "Hauteur:");
    entry_hauteur = creer_champ("entry_hauteur", "5", "Hauteur");
    rangee->ajouter_paire(label_hauteur, entry_hauteur);
    label_longueur = creer_etiquette("label_longueur", "Longueur:");
    entry_longueur = creer_champ("entry_longueur", "10", "Longueur");
    rangee->ajouter_paire(label_longueur, entry_longueur);
    label_pourcentage = creer_etiquette("label_pourcentage", "Pourcentage:");
    entry_pourcentage = creer_champ("entry_pourcentage", "0", "Pourcentage");
    rangee->ajouter_paire(label_pourcentage, entry_pourcentage);
    entry_pourcentage->setAccessibleDescription("Résultat du calcul");
    QObject::connect(entry_pourcentage, &QLineEdit::textChanged,
                     [pile, rangee] { montrer_le_resultat_en_entier(pile, rangee); });
    // The result field's face is lightyellow whatever the desktop's colours, so the text on it
    // is fixed too, in every state: black, and black on lightskyblue where selected.
    QPalette jaune = entry_pourcentage->palette();
    jaune.setColor(QPalette::Base, QColor(255, 255, 224)); // lightyellow
    jaune.setColor(QPalette::Text, Qt::black);
    jaune.setColor(QPalette::Highlight, QColor(135, 206, 250)); // lightskyblue
    jaune.setColor(QPalette::HighlightedText, Qt::black);
    entry_pourcentage->setPalette(jaune);

    bouton_calculer = new Bouton("Calcule du Pourcentage de pente",
                                 QColor(173, 216, 230) /* lightblue */, contenu);
    bouton_calculer->setObjectName("bouton_calculer");
    bouton_calculer->setFont(QFont("Arial", 10));
    QObject::connect(bouton_calculer, &QPushButton::clicked, calculer_pente);
    presser_avec_entree(bouton_calculer);
    pile->empiler(bouton_calculer, 15);
    agrandir_la_fenetre(pile);

    dessiner_triangle(5, 10);
    root->show();
    // The window manager's frame is known once the window shows, at once or, on X11, a little
    // later: the window is kept inside the screen with it. Looking up the theme's icon takes
    // several milliseconds, which the first frame does not wait for.
    agrandir_la_fenetre(pile);
    new ApresPremierePeinture(root, [pile] {
        agrandir_la_fenetre(pile);
        prendre_l_icone_du_theme();
    });
}
