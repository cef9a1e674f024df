// What an edit changed, and the undo history built from edits, without any widget.

#include "historique.h"

#include <QTest>

namespace {

const QString gras_5 = QString::fromUtf8("\U0001D7D3");  // 𝟓: D835 DFD3
const QString gras_6 = QString::fromUtf8("\U0001D7D4");  // 𝟔: D835 DFD4
const QString carre_5 = QString::fromUtf8("\U0001F7D3"); // D83D DFD3, same low half as 𝟓

// An edit that the user made with the cursor at `avant` and left at `apres`; no selection.
Historique::Pas pas(qsizetype position, const QString &retire, const QString &insere,
                    qsizetype avant, qsizetype apres)
{
    return {{position, retire, insere}, {avant, avant}, {apres, apres}};
}

// A paste of `insere` at the cursor `avant`: a step of its own.
Historique::Pas collage(qsizetype avant, const QString &insere)
{
    Historique::Pas p = pas(avant, "", insere, avant, avant + insere.size());
    p.isole = true;
    return p;
}

// Records `p`, made on `texte`, and returns the text after it.
QString faire(Historique &historique, const QString &texte, const Historique::Pas &p)
{
    historique.enregistrer(p, texte);
    return appliquer(texte, p.modification);
}

// Undoes everything that can be undone, from `texte`, and returns each text on the way.
QStringList tout_annuler(Historique &historique, QString texte)
{
    QStringList textes;
    while (const Historique::Pas *p = historique.annuler())
        textes << (texte = defaire(texte, p->modification));
    return textes;
}

} // namespace

class TestHistorique : public QObject {
    Q_OBJECT

private slots:
    void difference_data();
    void difference();
    void frappe_continue_en_un_pas_data();
    void frappe_continue_en_un_pas();
    void nouvelle_edition_efface_ce_qui_etait_annule();
    void frappe_apres_une_annulation();
    void edition_d_une_selection_data();
    void edition_d_une_selection();
    void nombre_de_pas_borne();
    void caracteres_bornes_sans_perdre_le_dernier_pas();
};

void TestHistorique::difference_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("retire");
    QTest::addColumn<QString>("insere");

    QTest::newRow("unchanged") << "12.5"
                               << "12.5" << 4 << ""
                               << "";
    QTest::newRow("typed at the end") << "12"
                                      << "125" << 2 << ""
                                      << "5";
    QTest::newRow("typed among the same digits") << "777"
                                                 << "7777" << 3 << ""
                                                 << "7";
    QTest::newRow("removed inside") << "1_000"
                                    << "1000" << 1 << "_"
                                    << "";
    QTest::newRow("replaced inside") << "1.25e3"
                                     << "1.75e3" << 2 << "2"
                                     << "7";
    QTest::newRow("replaced whole") << "5"
                                    << "75.00 %" << 0 << "5"
                                    << "75.00 %";
    QTest::newRow("emptied") << "10"
                             << "" << 0 << "10"
                             << "";
    QTest::newRow("a pair changed in its low half") << "1" + gras_5 + "2"
                                                    << "1" + gras_6 + "2" << 1 << gras_5 << gras_6;
    QTest::newRow("a pair changed in its high half")
        << gras_5 + "0" << carre_5 + "0" << 0 << gras_5 << carre_5;
    QTest::newRow("a pair typed after its like") << gras_5 << gras_5 + gras_5 << 2 << "" << gras_5;
}

void TestHistorique::edition_d_une_selection_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::addColumn<Curseur>("curseur");    // before the edit
    QTest::addColumn<int>("fin_dans_apres"); // the cursor after it
    QTest::addColumn<Modification>("modification");

    QTest::newRow("typed before the same digit, the cursor after it")
        << "10"
        << "100" << Curseur{1, 1} << 2 << Modification{1, "", "0"};
    QTest::newRow("typed among the same digits, at the start")
        << "777"
        << "7777" << Curseur{0, 0} << 1 << Modification{0, "", "7"};
    QTest::newRow("Backspace among the same digits")
        << "7777"
        << "777" << Curseur{2, 2} << 1 << Modification{1, "7", ""};
    QTest::newRow("a pair typed before its like, never cut")
        << gras_5 << gras_5 + gras_5 << Curseur{0, 0} << 2 << Modification{0, "", gras_5};
    QTest::newRow("a selection replaced by the same text")
        << "125"
        << "125" << Curseur{1, 2} << 2 << Modification{1, "2", "2"};
    QTest::newRow("a selection replaced by a longer text")
        << "1.5"
        << "1.25" << Curseur{3, 1} << 3 << Modification{1, ".5", ".25"};
    QTest::newRow("a selection left alone, the text changed elsewhere")
        << "123"
        << "0123" << Curseur{2, 3} << 1 << Modification{0, "", "0"};
}

// An edit is recorded as the user made it: a selection replaced whole, even by the same text;
// otherwise where the cursor shows it went, among repeated characters too.
void TestHistorique::edition_d_une_selection()
{
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QFETCH(Curseur, curseur);
    QFETCH(int, fin_dans_apres);
    QFETCH(Modification, modification);

    const Modification lue = selection_remplacee(avant, apres, curseur)
                                 .value_or(::difference(avant, apres, fin_dans_apres));
    QCOMPARE(lue, modification);
    QCOMPARE(appliquer(avant, lue), apres);
}

// The smallest edit, which applied to the text before gives the text after, and taken back gives
// the text before; a character outside the Basic Multilingual Plane is never cut in two.
void TestHistorique::difference()
{
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    QFETCH(int, position);
    QFETCH(QString, retire);
    QFETCH(QString, insere);

    const Modification modification = ::difference(avant, apres);
    QCOMPARE(modification.position, position);
    QCOMPARE(modification.retire, retire);
    QCOMPARE(modification.insere, insere);
    QCOMPARE(appliquer(avant, modification), apres);
    QCOMPARE(defaire(apres, modification), avant);
}

void TestHistorique::frappe_continue_en_un_pas_data()
{
    QTest::addColumn<QList<Historique::Pas>>("edits");
    QTest::addColumn<QString>("texte");       // after all the edits, from "10"
    QTest::addColumn<QStringList>("annules"); // the texts that undoing one step at a time gives

    QTest::newRow("typed on: one step")
        << QList{pas(2, "", "2", 2, 3), pas(3, "", "5", 3, 4)} << "1025" << QStringList{"10"};
    QTest::newRow("Backspace on: one step")
        << QList{pas(1, "0", "", 2, 1), pas(0, "1", "", 1, 0)} << "" << QStringList{"10"};
    QTest::newRow("Delete on: one step")
        << QList{pas(0, "1", "", 0, 0), pas(0, "0", "", 0, 0)} << "" << QStringList{"10"};
    QTest::newRow("a character outside the BMP typed on")
        << QList{pas(2, "", gras_5, 2, 4), pas(4, "", gras_5, 4, 6)} << "10" + gras_5 + gras_5
        << QStringList{"10"};
    QTest::newRow("the cursor moved in between: two steps")
        << QList{pas(2, "", "2", 2, 3), pas(0, "", "-", 0, 1)} << "-102"
        << QStringList{"102", "10"};
    QTest::newRow("typing after a paste: two steps")
        << QList{collage(2, "25"), pas(4, "", "0", 4, 5)} << "10250" << QStringList{"1025", "10"};
    QTest::newRow("a paste of one character after typing: two steps")
        << QList{pas(2, "", "2", 2, 3), collage(3, "5")} << "1025" << QStringList{"102", "10"};
    QTest::newRow("an input method's commit, then typing: one step")
        << QList{pas(2, "", "25", 2, 4), pas(4, "", "0", 4, 5)} << "10250" << QStringList{"10"};
    QTest::newRow("a selection replaced, then typed on: one step")
        << QList{Historique::Pas{{0, "10", "7"}, {2, 0}, {1, 1}}, pas(1, "", "5", 1, 2)} << "75"
        << QStringList{"10"};
    QTest::newRow("a selection removed, then Backspace: one step")
        << QList{Historique::Pas{{1, "0", ""}, {2, 1}, {1, 1}}, pas(0, "1", "", 1, 0)} << ""
        << QStringList{"10"};
    QTest::newRow("Backspace, then Delete: two steps")
        << QList{pas(1, "0", "", 2, 1), pas(0, "1", "", 0, 0)} << "" << QStringList{"1", "10"};
    QTest::newRow("Backspace after typing: two steps")
        << QList{pas(2, "", "2", 2, 3), pas(2, "2", "", 3, 2)} << "10" << QStringList{"102", "10"};
    QTest::newRow("a selection typed over: its own step")
        << QList{pas(2, "", "2", 2, 3), pas(0, "102", "7", 3, 1)} << "7"
        << QStringList{"102", "10"};
}

// Characters typed, or removed, one after the other at the cursor make one step, as a word typed
// is undone whole; anything else makes a step of its own.
void TestHistorique::frappe_continue_en_un_pas()
{
    QFETCH(QList<Historique::Pas>, edits);
    QFETCH(QString, texte);
    QFETCH(QStringList, annules);

    Historique historique;
    QString courant = "10";
    for (const Historique::Pas &p : edits)
        courant = faire(historique, courant, p);
    QCOMPARE(courant, texte);
    QCOMPARE(tout_annuler(historique, courant), annules);
    QVERIFY(!historique.peut_annuler());

    // Redone in the same steps, back to the end.
    courant = annules.last();
    int refaits = 0;
    while (const Historique::Pas *p = historique.retablir()) {
        courant = appliquer(courant, p->modification);
        ++refaits;
    }
    QCOMPARE(refaits, annules.size());
    QCOMPARE(courant, texte);
}

void TestHistorique::nouvelle_edition_efface_ce_qui_etait_annule()
{
    Historique historique;
    faire(historique, faire(historique, "10", pas(2, "", "2", 2, 3)), pas(0, "1", "", 0, 0));
    QVERIFY(historique.annuler());
    QVERIFY(historique.peut_retablir());
    faire(historique, "102", pas(0, "", "9", 0, 1)); // typed at the start
    QVERIFY(!historique.peut_retablir());
    QCOMPARE(tout_annuler(historique, "9102"), (QStringList{"102", "10"}));
}

// After an undo, what is typed where the step before left the cursor joins that step, as in Qt's
// line edit, unless a move or a paste set the step undone apart from it.
void TestHistorique::frappe_apres_une_annulation()
{
    Historique historique;
    faire(historique, "10", pas(2, "", "2", 2, 3));  // "102"
    faire(historique, "102", pas(2, "2", "", 3, 2)); // Backspace: "10"
    QVERIFY(historique.annuler());                   // "102", the cursor at 3
    faire(historique, "102", pas(3, "", "9", 3, 4)); // "1029"
    QCOMPARE(tout_annuler(historique, "1029"), QStringList{"10"});

    Historique apres_collage;
    faire(apres_collage, "10", pas(2, "", "2", 2, 3));  // "102"
    faire(apres_collage, "102", collage(3, "5"));       // "1025"
    QVERIFY(apres_collage.annuler());                   // "102"
    faire(apres_collage, "102", pas(3, "", "9", 3, 4)); // "1029"
    QCOMPARE(tout_annuler(apres_collage, "1029"), (QStringList{"102", "10"}));
}

// The oldest steps go first, past a hundred.
void TestHistorique::nombre_de_pas_borne()
{
    Historique historique;
    QString texte;
    for (int i = 0; i < 150; ++i) { // each at the start: never joined to the one before
        texte = faire(historique, texte, pas(0, "", QString::number(i % 10), 0, 1));
    }
    const QStringList annules = tout_annuler(historique, texte);
    QCOMPARE(annules.size(), qsizetype(Historique::pas_maximum));
    QCOMPARE(annules.last(), texte.right(50)); // the first 50 digits typed can no longer go
}

// However long the texts, the history holds about a million characters; the last edit stays
// whole, even alone past the bound.
void TestHistorique::caracteres_bornes_sans_perdre_le_dernier_pas()
{
    Historique historique;
    const QString long_texte(300'000, '7');
    for (int i = 0; i < 10; ++i) { // pasted, then cleared
        faire(historique, faire(historique, "", pas(0, "", long_texte, 0, long_texte.size())),
              pas(0, long_texte, "", long_texte.size(), 0));
    }
    QCOMPARE(tout_annuler(historique, "").size(), 3); // 900,000 characters
    while (historique.retablir()) {
    }

    const QString immense(Historique::caracteres_maximum + 1, '8');
    faire(historique, "", pas(0, "", immense, 0, immense.size()));
    QCOMPARE(tout_annuler(historique, immense), QStringList{""});
}

QTEST_MAIN(TestHistorique)
#include "test_historique.moc"
