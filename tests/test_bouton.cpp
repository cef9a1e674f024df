// The button paints itself exactly as Qt's style sheet engine painted the flat face it replaced
// ("background-color; border: 2px outset; padding: 4px 8px", inset while pressed): same size,
// same pixels, on light and dark desktops, at the desktop's scale and again at 200 %. With the
// focus, only the ring along its edge differs.

#include "bouton.h"
#include "outils_fenetre.h"

#include <QApplication>
#include <QTest>

namespace {

// The face as the style sheet engine drew it, beside the button under test.
QPushButton *bouton_de_reference(const QString &texte, QWidget *parent)
{
    auto *reference = new QPushButton(texte, parent);
    const QString couleur = bleu_clair.name();
    reference->setStyleSheet(QString("QPushButton { background-color: %1; color: black;"
                                     " border: 2px outset %1; padding: 4px 8px; }"
                                     "QPushButton:pressed { border-style: inset; }")
                                 .arg(couleur));
    return reference;
}

} // namespace

class TestBouton : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void comme_la_feuille_de_style_data();
    void comme_la_feuille_de_style();

private:
    QPalette palette_initiale;
};

void TestBouton::initTestCase()
{
    palette_initiale = QApplication::palette();
}

void TestBouton::cleanup()
{
    QApplication::setPalette(palette_initiale);
}

void TestBouton::comme_la_feuille_de_style_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QFont>("police");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("enfonce");
    QTest::addColumn<bool>("focus");

    const std::pair<const char *, QPalette> palettes[] = {{"light", QApplication::palette()},
                                                          {"dark", palette_sombre()}};
    const std::pair<const char *, QFont> polices[] = {{"Arial 10", QFont("Arial", 10)},
                                                      {"DejaVu Sans 24", QFont("DejaVu Sans", 24)}};
    for (const auto &[nom_palette, palette] : palettes)
        for (const auto &[nom_police, police] : polices)
            for (const bool focus : {false, true})
                for (const bool enfonce : {false, true})
                    QTest::addRow("%s, %s%s%s", nom_palette, nom_police, enfonce ? ", pressed" : "",
                                  focus ? ", focused" : "")
                        << palette << police << "Calcule du Pourcentage de pente" << enfonce
                        << focus;
    QTest::newRow("short text") << QApplication::palette() << QFont("Arial", 10) << "=" << false
                                << false;
}

void TestBouton::comme_la_feuille_de_style()
{
    QFETCH(QPalette, palette);
    QFETCH(QFont, police);
    QFETCH(QString, texte);
    QFETCH(bool, enfonce);
    QFETCH(bool, focus);

    QApplication::setPalette(palette);
    QWidget fenetre;
    auto *bouton = new Bouton(texte, bleu_clair, &fenetre);
    QPushButton *reference = bouton_de_reference(texte, &fenetre);
    for (QPushButton *b : {static_cast<QPushButton *>(bouton), reference}) {
        b->setFont(police);
        b->ensurePolished();
        b->resize(b->sizeHint());
    }
    reference->move(0, bouton->height());
    QCOMPARE(bouton->sizeHint(), reference->sizeHint());
    QCOMPARE(bouton->minimumSizeHint(), reference->minimumSizeHint());

    fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre, attente_maximale_ms));
    if (focus)
        bouton->setFocus(Qt::TabFocusReason);
    else
        bouton->clearFocus(); // the window gave it the focus as it showed
    QCOMPARE(bouton->hasFocus(), focus);
    bouton->setDown(enfonce); // after the focus moves, which lets a button up
    reference->setDown(enfonce);
    const QImage attendue = capturer(reference);
    const QImage obtenue = capturer(bouton);
    QCOMPARE(obtenue.size(), attendue.size());
    // With the focus, the ring covers a band 2 pixels wide inside the edge: the rest is compared.
    const int anneau = focus ? int(std::ceil(2 * obtenue.devicePixelRatio())) : 0;
    const QRect comparee = obtenue.rect().adjusted(anneau, anneau, -anneau, -anneau);
    for (int y = 0; y < obtenue.height(); ++y)
        for (int x = 0; x < obtenue.width(); ++x)
            if (comparee.contains(x, y) && obtenue.pixel(x, y) != attendue.pixel(x, y))
                QFAIL(qPrintable(QString("pixel (%1, %2): #%3 where the style sheet gives #%4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(obtenue.pixel(x, y), 8, 16, QChar('0'))
                                     .arg(attendue.pixel(x, y), 8, 16, QChar('0'))));
}

QTEST_MAIN(TestBouton)
#include "test_bouton.moc"
