// Where the keyboard focus is, every eye sees it: on each widget that takes the focus, on light,
// dark, high-contrast and grey palettes, the pixels that change when the focus arrives by Tab
// change by at least 3 : 1 and cover at least a line 2 pixels wide around the widget (WCAG 2.2's
// focus appearance). Run at the desktop's scale and again at 200 %.

#include "fenetre.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QTest>

class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void anneau_visible_data();
    void anneau_visible();

private:
    QPalette palette_initiale;
};

void TestFocus::initTestCase()
{
    preparer_application();
    palette_initiale = QApplication::palette();
    QApplication::setCursorFlashTime(0); // a steady cursor: the grabs do not depend on the time
}

void TestFocus::cleanup()
{
    fermer_fenetre();
    QApplication::setPalette(palette_initiale);
}

void TestFocus::anneau_visible_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("texte"); // what a field holds; "-" leaves it as it is

    // And grey faces, where white would stand out less than 3 : 1 and black does.
    QPalette grise = QApplication::palette();
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
        grise.setColor(role, QColor(170, 170, 170));
    const std::pair<const char *, QPalette> palettes[] = {{"light", QApplication::palette()},
                                                          {"dark", palette_sombre()},
                                                          {"high contrast", palette_contrastee()},
                                                          {"grey", grise}};
    for (const auto &[nom, palette] : palettes) {
        for (const auto &[etiquette, widget] : noms_de_la_rangee) {
            QTest::addRow("%s, %s", widget, nom) << widget << palette << "-";
            QTest::addRow("%s, %s, empty", widget, nom) << widget << palette << "";
        }
        QTest::addRow("bouton_calculer, %s", nom) << "bouton_calculer" << palette << "-";
    }
}

void TestFocus::anneau_visible()
{
    QFETCH(QString, widget);
    QFETCH(QPalette, palette);
    QFETCH(QString, texte);

    QApplication::setPalette(palette);
    construire_fenetre();
    root->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(root, attente_maximale_ms));
    QWidget *cible = root->findChild<QWidget *>(widget);
    auto *champ = qobject_cast<QLineEdit *>(cible);
    if (champ && texte != "-")
        champ->setText(texte);
    // The focus on the widget before in the tab order, then Tab onto it.
    QWidget *avant = cible->previousInFocusChain();
    while (!(avant->focusPolicy() & Qt::TabFocus) || !avant->isVisible())
        avant = avant->previousInFocusChain();
    avant->setFocus(Qt::TabFocusReason);
    QTest::qWait(20);
    const QImage sans = root->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), cible);
    if (champ)
        champ->deselect(); // the selection that Tab makes does not count
    QTest::qWait(20);
    const QImage avec = root->grab().toImage();

    // The changed pixels over the widget, in device pixels.
    const double echelle = avec.devicePixelRatio();
    const QRect zone(
        QRectF(QRectF(cible->mapTo(root, QPoint(0, 0)), cible->size()).topLeft() * echelle,
               QSizeF(cible->size()) * echelle)
            .toRect());
    const auto change = [&](int x, int y) {
        return contraste(sans.pixelColor(x, y), avec.pixelColor(x, y)) >= 3;
    };
    int changes = 0;
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x)
            changes += change(x, y);
    const double perimetre = 2.0 * (cible->width() + cible->height());
    const double requis = 0.85 * 2 * perimetre * echelle * echelle;
    QVERIFY2(changes >= requis,
             qPrintable(
                 QString("%1 device pixels change by 3 : 1, %2 needed").arg(changes).arg(requis)));

    // At least 2 pixels thick across the middle of each side.
    const QPoint centre = zone.center();
    const std::pair<QPoint, QPoint> cotes[] = {{{zone.left(), centre.y()}, {1, 0}},
                                               {{zone.right(), centre.y()}, {-1, 0}},
                                               {{centre.x(), zone.top()}, {0, 1}},
                                               {{centre.x(), zone.bottom()}, {0, -1}}};
    for (const auto &[depart, pas] : cotes) {
        QPoint p = depart;
        for (int i = 0; i < 4 && !change(p.x(), p.y()); ++i) // the ring may stand inside a frame
            p += pas;
        int epaisseur = 0;
        for (; epaisseur < 8 * echelle && change(p.x(), p.y()); ++epaisseur)
            p += pas;
        QVERIFY2(epaisseur >= 2 * echelle,
                 qPrintable(QString("%1 device pixels thick from (%2, %3)")
                                .arg(epaisseur)
                                .arg(depart.x())
                                .arg(depart.y())));
    }
}

QTEST_MAIN(TestFocus)
#include "test_focus.moc"
