// The pieces of a field's text that a screen reader asks for around an offset, without a window:
// every boundary at every offset answers, at once, and within the text.

#include "morceaux.h"
#include "outils.h"

#include <QTest>

// The table test checks the piece at, before and after one offset against exact texts, through
// decrire, which turns a Morceau into its bounds and its characters. The sweep then calls the same
// three functions for many more texts, boundaries and offsets, and checks only that the bounds are
// valid and the total time is small. The metatype declaration has to come before both, as
// addColumn and QFETCH carry the boundary type inside a QVariant.
Q_DECLARE_METATYPE(QAccessible::TextBoundaryType)

namespace {
// The piece as text, to compare at a glance: "[debut, fin) texte".
QString decrire(const QString &texte, Morceau morceau)
{
    // The end is exclusive, so an empty piece at 6 reads "[6, 6) ", with its trailing space. The
    // text goes in last: a "%1" within it can't be taken for a place to fill by a later arg.
    return QString("[%1, %2) %3")
        .arg(morceau.debut)
        .arg(morceau.fin)
        .arg(texte.mid(morceau.debut, morceau.fin - morceau.debut));
}
} // namespace

class TestMorceaux : public QObject {
    Q_OBJECT

private slots:
    void autour_d_une_position_data();
    void autour_d_une_position();
    void toute_position_toute_limite();
};

void TestMorceaux::autour_d_une_position_data()
{
    // The names must match those given to QFETCH and QTEST, and each row must stream its values in
    // this order.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("position");
    QTest::addColumn<QAccessible::TextBoundaryType>("limite");
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");

    const auto mot = QAccessible::WordBoundary;
    const auto caractere = QAccessible::CharBoundary;
    const auto ligne = QAccessible::LineBoundary;
    // The blank is a piece of its own: before "345" comes [2, 3), not "12".
    QTest::newRow("a word") << "12 345" << 4 << mot << "[3, 6) 345"
                            << "[2, 3)  "
                            << "[6, 6) ";
    QTest::newRow("the word at the end: none, as Qt 6.4 never answered")
        << "12345" << 5 << mot << "[5, 5) "
        << "[0, 5) 12345"
        << "[5, 5) ";
    QTest::newRow("a word at the start") << "12 345" << 0 << mot << "[0, 2) 12"
                                         << "[0, 0) "
                                         << "[2, 3)  ";
    QTest::newRow("a character") << "12345" << 2 << caractere << "[2, 3) 3"
                                 << "[1, 2) 2"
                                 << "[3, 4) 4";
    // Offsets count UTF-16 units, two for each of these digits, so the second character starts at
    // 2 and ends at 4.
    QTest::newRow("a pair is one character")
        << QString::fromUtf8("𝟓𝟔") << 2 << caractere << QString::fromUtf8("[2, 4) 𝟔")
        << QString::fromUtf8("[0, 2) 𝟓") << "[4, 4) ";
    // Unlike a word, a line asked for at the very end, 6 here, is still found; an offset past the
    // end gives an empty piece, as the row with 99 shows.
    QTest::newRow("the line at the end is the whole field")
        << "12 345" << 6 << ligne << "[0, 6) 12 345"
        << "[0, 0) "
        << "[6, 6) ";
    // The blank after the full stop belongs to the first sentence, hence [0, 3).
    QTest::newRow("a sentence") << "1. 2" << 3 << QAccessible::SentenceBoundary << "[3, 4) 2"
                                << "[0, 3) 1. "
                                << "[4, 4) ";
    QTest::newRow("before the start") << "12345" << -7 << mot << "[0, 0) "
                                      << "[0, 0) "
                                      << "[5, 5) ";
    QTest::newRow("past the end") << "12345" << 99 << ligne << "[5, 5) "
                                  << "[0, 0) "
                                  << "[5, 5) ";
    QTest::newRow("an empty field") << "" << 0 << mot << "[0, 0) "
                                    << "[0, 0) "
                                    << "[0, 0) ";
}

void TestMorceaux::autour_d_une_position()
{
    QFETCH(QString, texte);
    QFETCH(int, position);
    QFETCH(QAccessible::TextBoundaryType, limite);

    // QTEST looks up the expected value in the column of that name. A failure leaves the function,
    // so the later pieces of that row are not compared.
    QTEST(decrire(texte, morceau_a(texte, position, limite)), "a");
    QTEST(decrire(texte, morceau_avant(texte, position, limite)), "avant");
    QTEST(decrire(texte, morceau_apres(texte, position, limite)), "apres");
}

// Every kind of piece, at every offset from well before the text to well past it, in texts of
// words, sentences, pairs and a long number: each answer comes at once and lies within the text.
void TestMorceaux::toute_position_toute_limite()
{
    const QStringList textes{
        "", "5", "12 345", "1. 2. 3", QString::fromUtf8("𝟓 𝟔𝟕"), QString(2'000, '7')};
    const QAccessible::TextBoundaryType limites[] = {
        QAccessible::CharBoundary, QAccessible::WordBoundary,      QAccessible::SentenceBoundary,
        QAccessible::LineBoundary, QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    // The 2,000 digits alone make 2,006 offsets, times 6 boundaries and 3 functions: 36,108 calls.
    // A costly scan in each call would show in the total.
    const qint64 debut = processeur_ms();
    for (const QString &texte : textes)
        for (const auto limite : limites)
            for (qsizetype position = -3; position <= texte.size() + 2; ++position)
                for (const auto calcul : {morceau_a, morceau_avant, morceau_apres}) {
                    // Some offsets fall inside a pair, such as 1 in the fifth text; only the
                    // bounds are checked there, not where the pair is cut.
                    const Morceau morceau = calcul(texte, position, limite);
                    QVERIFY2(0 <= morceau.debut && morceau.debut <= morceau.fin &&
                                 morceau.fin <= texte.size(),
                             qPrintable(QString("at %1 of %2 characters, limit %3: [%4, %5)")
                                            .arg(position)
                                            .arg(texte.size())
                                            .arg(limite)
                                            .arg(morceau.debut)
                                            .arg(morceau.fin)));
                }
    const qint64 duree = processeur_ms() - debut;
    QVERIFY2(duree < 5'000, qPrintable(QString("%1 ms of processor time").arg(duree)));
}

QTEST_GUILESS_MAIN(TestMorceaux)
#include "test_morceaux.moc"
