#include "fenetre.h"
#include "accessibilite.h"
#include "champ.h"
#include "clavier.h"
#include "pile.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLibraryInfo>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTranslator>

namespace {

// What the whole program sets once, before its window: Qt's own texts (the fields' context
// menu, key names, the dialog's button) in French whatever the locale, from Qt's French
// catalogue; the desktop entry that the window belongs to, and its icon, from the desktop's theme
// where the program is installed, else the one built in; and what assistive technologies and the
// keyboard need.
void preparer_application()
{
    static const bool prete = [] {
        auto *traducteur = new QTranslator(qApp);
        if (traducteur->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(traducteur);
        QGuiApplication::setDesktopFileName(ID_APPLICATION);
        QApplication::setWindowIcon(
            QIcon::fromTheme(ID_APPLICATION, QIcon(":/icones/" ID_APPLICATION ".svg")));
        installer_accessibilite();
        rendre_repetition_detectable();
        return true;
    }();
    Q_UNUSED(prete);
}

// Puts `widget` in column `colonne` of the grid's only row, with `marge` pixels of empty space on
// its left and on its right.
void placer(QGridLayout *grille, QWidget *widget, int colonne, int marge)
{
    auto *cellule = new QHBoxLayout;
    cellule->setContentsMargins(marge, 0, marge, 0);
    cellule->addWidget(widget);
    grille->addLayout(cellule, 0, colonne);
}

// Makes a field exactly wide enough for `caracteres` average characters of its font, plus the
// frame and margins that its style draws around the text.
void regler_largeur(QLineEdit *champ, int caracteres)
{
    constexpr int marge_texte = 2; // QLineEdit's own margin on either side of its text
    QStyleOptionFrame option;
    option.initFrom(champ);
    option.lineWidth = champ->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, champ);
    const QSize texte(champ->fontMetrics().averageCharWidth() * caracteres + 2 * marge_texte,
                      champ->sizeHint().height());
    champ->setFixedWidth(
        champ->style()->sizeFromContents(QStyle::CT_LineEdit, &option, texte, champ).width());
}

QLabel *creer_etiquette(QGridLayout *grille, int colonne, const char *nom, const QString &texte)
{
    auto *etiquette = new QLabel(texte, frame_entrees);
    etiquette->setObjectName(nom);
    placer(grille, etiquette, colonne, 5);
    return etiquette;
}

QLineEdit *creer_champ(QGridLayout *grille, int colonne, const char *nom, const QString &texte,
                       const QString &nom_accessible)
{
    auto *champ = new Champ(texte, frame_entrees);
    champ->setObjectName(nom);
    champ->setAccessibleName(nom_accessible); // the label's text, without its colon
    champ->setAlignment(Qt::AlignCenter);
    regler_largeur(champ, 10);
    placer(grille, champ, colonne, 2);
    return champ;
}

} // namespace

void construire_fenetre()
{
    preparer_application();
    root = new QWidget;
    root->setObjectName("root");
    root->setAttribute(Qt::WA_DeleteOnClose);
    root->setWindowTitle("Calculateur Pourcentage de Pente");
    auto *pile = new Pile(root);

    canvas = new Canevas(QSize(400, 250), root);
    canvas->setObjectName("canvas");
    canvas->setAccessibleName("Triangle");
    pile->empiler(canvas, 10);

    frame_entrees = new QWidget(root);
    frame_entrees->setObjectName("frame_entrees");
    pile->empiler(frame_entrees, 5);
    auto *grille = new QGridLayout(frame_entrees);
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setSpacing(0);

    label_hauteur = creer_etiquette(grille, 0, "label_hauteur", "Hauteur:");
    entry_hauteur = creer_champ(grille, 1, "entry_hauteur", "5", "Hauteur");
    label_longueur = creer_etiquette(grille, 2, "label_longueur", "Longueur:");
    entry_longueur = creer_champ(grille, 3, "entry_longueur", "10", "Longueur");
    label_pourcentage = creer_etiquette(grille, 4, "label_pourcentage", "Pourcentage:");
    entry_pourcentage = creer_champ(grille, 5, "entry_pourcentage", "0", "Pourcentage");
    entry_pourcentage->setAccessibleDescription("Résultat du calcul");
    // The result field's face is lightyellow whatever the desktop's colours, so the text on it
    // is fixed too, in every state: black, and black on lightskyblue where selected.
    QPalette jaune = entry_pourcentage->palette();
    jaune.setColor(QPalette::Base, QColor(255, 255, 224)); // lightyellow
    jaune.setColor(QPalette::Text, Qt::black);
    jaune.setColor(QPalette::Highlight, QColor(135, 206, 250)); // lightskyblue
    jaune.setColor(QPalette::HighlightedText, Qt::black);
    entry_pourcentage->setPalette(jaune);

    bouton_calculer = new QPushButton("Calcule du Pourcentage de pente", root);
    bouton_calculer->setObjectName("bouton_calculer");
    bouton_calculer->setFont(QFont("Arial", 10));
    // A flat lightblue face, where the style's own button would only tint its gradient; its text
    // is black in every state, whatever the desktop's colours.
    bouton_calculer->setStyleSheet(
        "QPushButton { background-color: rgb(173, 216, 230); color: black;"
        " border: 2px outset rgb(173, 216, 230); padding: 4px 8px; }"
        "QPushButton:pressed { border-style: inset; }");
    QObject::connect(bouton_calculer, &QPushButton::clicked, calculer_pente);
    presser_avec_entree(bouton_calculer);
    pile->empiler(bouton_calculer, 15);
    // 500 × 400, or just large enough for the content where a large desktop font needs more.
    root->resize(QSize(500, 400).expandedTo(pile->sizeHint()));

    dessiner_triangle(5, 10);
    root->show();
}
