// Building the window: the program-wide widgets in their fixed order, stacked with their
// padding, and what the whole program sets once before it.

#include "fenetre.h"
#include "accessibilite.h"
#include "bouton.h"
#include "clavier.h"
#include "fenetre_principale.h"
#include "gestionnaire_de_fenetres.h"
#include "rangee.h"
#include "traduction.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// The program's icon in each size built in, rendered from its SVG at build time.
struct IconeIncluse {
    int taille;
    const quint32 *pixels;
};
#include "icones_incluses.inc"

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

// WORKAROUND(fontconfig with Liberation's fonts alone, as a minimal Debian 12 installs them with
// the program): the default family of Qt's desktop-less theme, "Sans Serif", which no font
// carries, resolves to Liberation Mono, and the labels and fields look like a terminal's. Where
// the default family is no fixed-pitch font of its own yet resolves to one, they take Liberation
// Sans, which the program depends on for Arial's metrics; a monospace font that the desktop names
// stays.
void eviter_une_police_a_chasse_fixe_par_defaut()
{
    QFont police = QApplication::font();
    if (QFontDatabase::isFixedPitch(police.family()) || !QFontInfo(police).fixedPitch())
        return;
    police.setFamilies({QStringLiteral("Liberation Sans")});
    if (!QFontInfo(police).fixedPitch())
        QApplication::setFont(police);
}

QLabel *creer_etiquette(const char *nom, const QString &texte)
{
    auto *etiquette = new QLabel(texte, frame_entrees);
    etiquette->setObjectName(nom);
    return etiquette;
}

template <typename Genre = Champ>
Genre *creer_champ(const char *nom, const QString &texte, const QString &nom_accessible)
{
    auto *champ = new Genre(texte, frame_entrees);
    champ->setObjectName(nom);
    champ->setAccessibleName(nom_accessible); // the label's text, without its colon
    champ->setAlignment(Qt::AlignCenter);
    return champ;
}

// The input row: each label beside its field, the result's last.
void construire_les_entrees(QWidget *contenu)
{
    frame_entrees = new QWidget(contenu);
    frame_entrees->setObjectName("frame_entrees");
    auto *rangee = new Rangee(frame_entrees);
    label_hauteur = creer_etiquette("label_hauteur", "Hauteur:");
    entry_hauteur = creer_champ("entry_hauteur", "5", "Hauteur");
    rangee->ajouter_paire(label_hauteur, entry_hauteur);
    label_longueur = creer_etiquette("label_longueur", "Longueur:");
    entry_longueur = creer_champ("entry_longueur", "10", "Longueur");
    rangee->ajouter_paire(label_longueur, entry_longueur);
    label_pourcentage = creer_etiquette("label_pourcentage", "Pourcentage:");
    entry_pourcentage = creer_champ<ChampResultat>("entry_pourcentage", "0", "Pourcentage");
    rangee->ajouter_paire(label_pourcentage, entry_pourcentage);
    entry_pourcentage->setAccessibleDescription("Résultat du calcul");
}

// Stacks `widget` below the last one, at its natural size and centred, with `marge` pixels of
// empty space above and below it.
void empiler(QVBoxLayout *colonne, QWidget *widget, int marge)
{
    colonne->addSpacing(marge);
    colonne->addWidget(widget, 0, Qt::AlignHCenter);
    colonne->addSpacing(marge);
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
    lire_l_etat_efface();
    eviter_une_police_a_chasse_fixe_par_defaut();
}

void construire_fenetre()
{
    auto *fenetre = new FenetrePrincipale(QSize(500, 400));
    root = fenetre;
    root->setObjectName("root");
    root->setAttribute(Qt::WA_DeleteOnClose);
    root->setWindowTitle("Calculateur Pourcentage de Pente");
    QWidget *contenu = fenetre->widget();
    // The column: nothing stretches, and the space left over stays empty at the bottom.
    auto *colonne = new QVBoxLayout(contenu);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);

    canvas = new Canevas(QSize(400, 250), contenu);
    canvas->setObjectName("canvas");
    canvas->setAccessibleName("Triangle");
    empiler(colonne, canvas, 10);

    construire_les_entrees(contenu);
    empiler(colonne, frame_entrees, 5);

    bouton_calculer = new Bouton("Calcule du Pourcentage de pente",
                                 QColor(173, 216, 230) /* lightblue */, contenu);
    bouton_calculer->setObjectName("bouton_calculer");
    bouton_calculer->setFont(QFont("Arial", 10));
    QObject::connect(bouton_calculer, &QPushButton::clicked, calculer_pente);
    presser_avec_la_touche_entree(bouton_calculer);
    empiler(colonne, bouton_calculer, 15);
    colonne->addStretch();
    fenetre->ajuster();

    dessiner_triangle(5, 10);
    // Looking up the theme's icon takes several milliseconds, which the first frame does not
    // wait for.
    fenetre->apres_la_premiere_image(prendre_l_icone_du_theme);
    root->show();
}
