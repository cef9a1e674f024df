// The window's size belongs to the user: the program sets it at start, grows it for what it must
// show until the user sizes it, and from then on keeps the user's size whatever happens inside,
// a new result or a new desktop font; a new screen keeps it where it fits. Run on two screens, a
// large one and a small one beside it.

#include "fenetre.h"
#include "fenetre_principale.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

namespace {

FenetrePrincipale *fenetre()
{
    return static_cast<FenetrePrincipale *>(root.data());
}

bool ouvrir()
{
    construire_fenetre();
    return attendre_la_premiere_image();
}

// Every widget lies inside the content, so that the scroll bars reach it, and they reach all of
// the content.
QString hors_de_portee()
{
    QStringList dehors;
    QWidget *contenu = fenetre()->widget();
    for (QWidget *widget : widgets_visibles())
        if (!contenu->rect().contains(QRect(widget->mapTo(contenu, QPoint(0, 0)), widget->size())))
            dehors << widget->objectName();
    const QSize vue = fenetre()->viewport()->size();
    if (fenetre()->horizontalScrollBar()->maximum() != std::max(0, contenu->width() - vue.width()))
        dehors << "the horizontal scroll bar";
    if (fenetre()->verticalScrollBar()->maximum() != std::max(0, contenu->height() - vue.height()))
        dehors << "the vertical scroll bar";
    return dehors.join(", ");
}

QScreen *ecran(const char *nom)
{
    for (QScreen *ecran : QGuiApplication::screens())
        if (ecran->name() == QLatin1String(nom))
            return ecran;
    return nullptr;
}

} // namespace

class TestGeometrie : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void taille_de_l_utilisateur_gardee_data();
    void taille_de_l_utilisateur_gardee();
    void resultat_long_dans_une_petite_fenetre_data();
    void resultat_long_dans_une_petite_fenetre();
    void taille_gardee_a_demi_hors_de_l_ecran();
    void curseur_du_resultat_long_data();
    void curseur_du_resultat_long();
    void police_changee_en_cours_data();
    void police_changee_en_cours();
    void aucune_image_a_moitie_mise_en_page();

private:
    QFont police_initiale;
};

void TestGeometrie::initTestCase()
{
    QVERIFY2(ecran("grand") && ecran("petit"), "run on the two screens of ecrans_deux.json");
    QCOMPARE(QGuiApplication::primaryScreen(), ecran("grand"));
    preparer_application();
    police_initiale = QApplication::font();
}

void TestGeometrie::cleanup()
{
    if (root)
        fermer_fenetre();
    QApplication::setFont(police_initiale);
}

void TestGeometrie::taille_de_l_utilisateur_gardee_data()
{
    QTest::addColumn<QSize>("taille");

    // 500 x 400 itself is where the window opens: no resize at all.
    for (const int largeur : {500, 450, 403, 400, 350, 300})
        for (const int hauteur : {400, 363, 300, 200})
            if (QSize(largeur, hauteur) != QSize(500, 400))
                QTest::addRow("%d x %d", largeur, hauteur) << QSize(largeur, hauteur);
    QTest::newRow("1 x 1") << QSize(1, 1);
}

// The first size the user gives is kept, and so is it through a result that fits, a new desktop
// font and a later resize.
void TestGeometrie::taille_de_l_utilisateur_gardee()
{
    QFETCH(QSize, taille);

    QVERIFY(ouvrir());
    QCOMPARE(root->size(), QSize(500, 400));
    root->resize(taille);
    mettre_en_page();
    QCOMPARE(root->size(), taille);

    const QRect dessin = dans_la_fenetre(canvas);
    entry_hauteur->setText("3");
    entry_longueur->setText("4");
    bouton_calculer->click();
    mettre_en_page();
    QCOMPARE(entry_pourcentage->text(), QString("75.00 %"));
    QCOMPARE(root->size(), taille);
    QCOMPARE(dans_la_fenetre(canvas), dessin); // nothing moved

    QApplication::setFont(QFont("DejaVu Sans", 20));
    mettre_en_page();
    QCOMPARE(root->size(), taille);

    root->resize(420, 330);
    mettre_en_page();
    QCOMPARE(root->size(), QSize(420, 330));
    const QString loin = hors_de_portee();
    QVERIFY2(loin.isEmpty(), qPrintable("out of reach: " + loin));
}

void TestGeometrie::resultat_long_dans_une_petite_fenetre_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<bool>("en_entier");

    QTest::newRow("28 characters: whole") << "1e20" << true;
    QTest::newRow("308 characters: its beginning, the whole in the tooltip") << "1e300" << false;
}

// In a window the user has made small, a long result leaves the window as it is: the result field
// widens as far as the content allows, the content scrolls to reach it, and what the field cannot
// show is in its tooltip.
void TestGeometrie::resultat_long_dans_une_petite_fenetre()
{
    QFETCH(QString, hauteur);
    QFETCH(bool, en_entier);

    QVERIFY(ouvrir());
    const int dix_caracteres = entry_pourcentage->width();
    root->resize(400, 300);
    mettre_en_page();
    entry_hauteur->setText(hauteur);
    entry_longueur->setText("1");
    bouton_calculer->click();
    mettre_en_page();

    QCOMPARE(root->size(), QSize(400, 300));
    const QString texte = entry_pourcentage->text();
    const int voulue = entry_pourcentage->fontMetrics().horizontalAdvance(texte);
    QVERIFY(entry_pourcentage->width() > dix_caracteres);
    QCOMPARE(entry_pourcentage->width() - 6 >= voulue, en_entier);
    QCOMPARE(entry_pourcentage->toolTip(), en_entier ? QString() : texte);
    if (!en_entier) {
        QCOMPARE(entry_pourcentage->cursorPosition(), 0);
        // Edited by the user, the field no longer holds the result: the tooltip goes with it.
        QTest::keyClick(entry_pourcentage, Qt::Key_Delete);
        QCOMPARE(entry_pourcentage->toolTip(), QString());
    }
    const QString paires = chevauchements();
    QVERIFY2(paires.isEmpty(), qPrintable("overlapping: " + paires));
    const QString loin = hors_de_portee();
    QVERIFY2(loin.isEmpty(), qPrintable("out of reach: " + loin));
}

// A window the user parked half below the screen's edge, where the room left from where it stands
// is less than its size, keeps its size and place when a result is computed.
void TestGeometrie::taille_gardee_a_demi_hors_de_l_ecran()
{
    QVERIFY(ouvrir());
    root->move(100, 600); // on the large screen, 768 pixels tall
    mettre_en_page();
    const QRect place = root->geometry();
    QCOMPARE(place.size(), QSize(500, 400));
    entry_hauteur->setText("3");
    entry_longueur->setText("4");
    bouton_calculer->click();
    mettre_en_page();
    QCOMPARE(entry_pourcentage->text(), QString("75.00 %"));
    QCOMPARE(root->geometry(), place);
}

void TestGeometrie::curseur_du_resultat_long_data()
{
    QTest::addColumn<QString>("hauteur_suivante"); // computed next, over 1, or empty for none
    QTest::addColumn<QString>("touches");          // then pressed in the result field
    QTest::addColumn<int>("largeur_ensuite");      // the window's, given then, or 0
    QTest::addColumn<int>("curseur");              // where the cursor stands then; -1 the end

    QTest::newRow("computed: its beginning shown") << ""
                                                   << "" << 0 << 0;
    QTest::newRow("the same result again: its beginning again") << "1e300"
                                                                << "" << 0 << 0;
    QTest::newRow("another long result: its beginning") << "2e300"
                                                        << "" << 0 << 0;
    QTest::newRow("typed at its end and taken back: the cursor stays")
        << ""
        << "End,7,Backspace" << 0 << -1;
    QTest::newRow("another long result, typed on, undone: the cursor back at the start")
        << "2e300"
        << "7,Ctrl+Z" << 0 << 0;
    QTest::newRow("moved to its end, the window widened: the cursor stays") << ""
                                                                            << "End" << 600 << -1;
}

// A long result shows its beginning each time it is computed, and the cursor then stays where
// the user puts it while editing.
void TestGeometrie::curseur_du_resultat_long()
{
    QFETCH(QString, hauteur_suivante);
    QFETCH(QString, touches);
    QFETCH(int, largeur_ensuite);
    QFETCH(int, curseur);

    QVERIFY(ouvrir());
    root->resize(400, 300);
    mettre_en_page();
    entry_hauteur->setText("1e300");
    entry_longueur->setText("1");
    bouton_calculer->click();
    mettre_en_page();
    QCOMPARE(entry_pourcentage->cursorPosition(), 0);
    entry_pourcentage->setFocus();
    if (!hauteur_suivante.isEmpty()) {
        QTest::keyClick(entry_pourcentage, Qt::Key_End);
        entry_hauteur->setText(hauteur_suivante);
        bouton_calculer->click();
        mettre_en_page();
    }
    for (const QString &touche : touches.split(',', Qt::SkipEmptyParts)) {
        const QKeyCombination combinaison = QKeySequence::fromString(touche)[0];
        QTest::keyClick(entry_pourcentage, combinaison.key(), combinaison.keyboardModifiers());
    }
    if (largeur_ensuite > 0) {
        root->resize(largeur_ensuite, root->height());
        mettre_en_page();
        QVERIFY(!entry_pourcentage->toolTip().isEmpty()); // still cut off
    }
    QCOMPARE(entry_pourcentage->cursorPosition(),
             curseur < 0 ? int(entry_pourcentage->text().size()) : curseur);
}

void TestGeometrie::police_changee_en_cours_data()
{
    QTest::addColumn<QSize>("taille"); // the user's, or none

    QTest::newRow("window as the program opened it") << QSize();
    QTest::newRow("window sized by the user") << QSize(400, 300);
}

// A new desktop font while the program runs: the fields become ten characters of it, the input
// row wraps anew, and every widget stays in reach. A window whose size the program still owns
// grows as it would have opened with that font; the user's size is kept.
void TestGeometrie::police_changee_en_cours()
{
    QFETCH(QSize, taille);

    QApplication::setFont(QFont("DejaVu Sans", 20));
    QCOMPARE(QFontInfo(QApplication::font()).family(), QString("DejaVu Sans"));
    QVERIFY(ouvrir());
    const QSize ouverte_ainsi = root->size();
    fermer_fenetre();
    QApplication::setFont(police_initiale);

    QVERIFY(ouvrir());
    if (taille.isValid()) {
        root->resize(taille);
        mettre_en_page();
    }
    QApplication::setFont(QFont("DejaVu Sans", 20));
    mettre_en_page();

    for (QLineEdit *champ : champs()) {
        const int dix_caracteres = 10 * champ->fontMetrics().averageCharWidth();
        QVERIFY2(champ->width() >= dix_caracteres && champ->width() <= dix_caracteres + 16,
                 qPrintable(QString("%1: %2 pixels for ten characters of %3")
                                .arg(champ->objectName())
                                .arg(champ->width())
                                .arg(dix_caracteres)));
    }
    QCOMPARE(root->size(), taille.isValid() ? taille : ouverte_ainsi);
    const QString paires = chevauchements();
    QVERIFY2(paires.isEmpty(), qPrintable("overlapping: " + paires));
    const QString loin = hors_de_portee();
    QVERIFY2(loin.isEmpty(), qPrintable("out of reach: " + loin));
}

// A result that widens the window: the first frame painted after it already shows every widget
// in its new place, none over another.
void TestGeometrie::aucune_image_a_moitie_mise_en_page()
{
    class Guetteur : public QObject {
    public:
        QStringList vus;

    protected:
        bool eventFilter(QObject *objet, QEvent *evenement) override
        {
            if (evenement->type() == QEvent::Paint && objet->parent() == frame_entrees.data())
                if (const QString paires = chevauchements(); !paires.isEmpty())
                    vus << paires;
            return false;
        }
    } guetteur;

    QVERIFY(ouvrir());
    entry_hauteur->setText("1e20");
    entry_longueur->setText("1");
    qApp->installEventFilter(&guetteur);
    bouton_calculer->click();
    mettre_en_page(); // the window widened, laid out and painted anew
    qApp->removeEventFilter(&guetteur);
    QVERIFY(root->width() > 500);
    QVERIFY2(guetteur.vus.isEmpty(), qPrintable("painted overlapping: " + guetteur.vus.join("; ")));
}

QTEST_MAIN(TestGeometrie)
#include "test_geometrie.moc"
