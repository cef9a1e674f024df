#include "fenetre.h"
#include "outils.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

namespace {
QAccessibleInterface *interface_de(const char *nom)
{
    return QAccessible::queryAccessibleInterface(root->findChild<QWidget *>(nom));
}
} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT

private slots:
    void init() { construire_fenetre(); }
    void cleanup() { fermer_fenetre(); }

    void noms_data();
    void noms();
    void description_du_dessin_data();
    void description_du_dessin();
    void ordre_de_tabulation();
};

void TestAccessibilite::noms_data()
{
    QTest::addColumn<QString>("objet");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QAccessible::Role>("role");

    QTest::newRow("height") << "entry_hauteur"
                            << "Hauteur" << QAccessible::EditableText;
    QTest::newRow("length") << "entry_longueur"
                            << "Longueur" << QAccessible::EditableText;
    QTest::newRow("result") << "entry_pourcentage"
                            << "Pourcentage" << QAccessible::EditableText;
    QTest::newRow("button") << "bouton_calculer"
                            << "Calcule du Pourcentage de pente" << QAccessible::Button;
    QTest::newRow("drawing") << "canvas"
                             << "Triangle" << QAccessible::Graphic;
}

void TestAccessibilite::noms()
{
    QFETCH(QString, objet);
    QFETCH(QString, nom);
    QFETCH(QAccessible::Role, role);

    QAccessibleInterface *interface = interface_de(qPrintable(objet));
    QVERIFY(interface && interface->isValid());
    QCOMPARE(interface->text(QAccessible::Name), nom);
    QCOMPARE(interface->role(), role);
}

void TestAccessibilite::description_du_dessin_data()
{
    QTest::addColumn<QString>("hauteur");
    QTest::addColumn<QString>("longueur");
    QTest::addColumn<QString>("description");

    QTest::newRow("3 / 4") << "3"
                           << "4"
                           << "Triangle rectangle : hauteur 3, longueur 4";
    QTest::newRow("shortest forms") << "0.1"
                                    << "1e300"
                                    << "Triangle rectangle : hauteur 0.1, longueur 1e+300";
    QTest::newRow("as read, not as typed") << " 1_0.50 "
                                           << "2.5e0"
                                           << "Triangle rectangle : hauteur 10.5, longueur 2.5";
    QTest::newRow("-0 and infinity") << "-0"
                                     << "inf"
                                     << "Triangle rectangle : hauteur -0, longueur inf";
    QTest::newRow("NaN") << "-nan"
                         << "1"
                         << "Triangle rectangle : hauteur nan, longueur 1";
}

void TestAccessibilite::description_du_dessin()
{
    QFETCH(QString, hauteur);
    QFETCH(QString, longueur);
    QFETCH(QString, description);

    QAccessibleInterface *dessin = interface_de("canvas");
    QCOMPARE(dessin->text(QAccessible::Description),
             QString("Triangle rectangle : hauteur 5, longueur 10"));
    entry_hauteur->setText(hauteur);
    entry_longueur->setText(longueur);
    bouton_calculer->click();
    QCOMPARE(dessin->text(QAccessible::Description), description);
}

// Tab goes height → length → percentage → button and back to the height; the drawing area takes
// no focus.
void TestAccessibilite::ordre_de_tabulation()
{
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root));
    entry_hauteur->setFocus();
    const QWidget *attendus[] = {entry_longueur, entry_pourcentage, bouton_calculer, entry_hauteur};
    for (const QWidget *attendu : attendus) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), attendu);
    }
}

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
