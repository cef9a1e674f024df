// Where each position of a field's text lies, without a window: laid out in pieces where the
// text allows, the positions stay where one whole layout of the text puts them, to a pixel.

#include "abscisses.h"

#include <QGuiApplication>
#include <QTest>
#include <cmath>

class TestAbscisses : public QObject {
    Q_OBJECT

private slots:
    void comme_une_seule_mise_en_page_data();
    void comme_une_seule_mise_en_page();
    void refaites_quand_le_texte_change();
};

void TestAbscisses::comme_une_seule_mise_en_page_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<Qt::LayoutDirection>("sens");

    const auto gauche = Qt::LeftToRight;
    QTest::newRow("empty") << QString() << gauche;
    QTest::newRow("a result") << "-17636571.43 %" << gauche;
    QTest::newRow("a full field of digits") << QString(20'000, '7') << gauche;
    QTest::newRow("letters that kern, over two cuts")
        << QString("AVAWAY Ta To ").repeated(40) << gauche;
    // 255 units, then a character of two: a cut at 256 would split it.
    QTest::newRow("an accent that combines across a cut")
        << QString(255, 'e') + QString::fromUtf8("e\u0301") + QString(300, 'e') << gauche;
    QTest::newRow("a surrogate pair across a cut")
        << QString(255, '1') + QString::fromUtf8("\U0001D7D8") + QString(300, '1') << gauche;
    QTest::newRow("right to left") << QString::fromUtf8("١٢٣ abc ٤٥٦").repeated(60) << gauche;
    QTest::newRow("a right-to-left field") << QString("0123456789").repeated(60) << Qt::RightToLeft;
}

void TestAbscisses::comme_une_seule_mise_en_page()
{
    QFETCH(QString, texte);
    QFETCH(Qt::LayoutDirection, sens);

    const QFont police = QGuiApplication::font();
    QTextLayout entiere(texte, police);
    QTextOption option;
    option.setTextDirection(sens);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    entiere.setTextOption(option);
    entiere.beginLayout();
    const QTextLine ligne = entiere.createLine();
    entiere.endLayout();

    const AbscissesDuTexte abscisses(texte, police, sens);
    const int pas = texte.size() > 1000 ? 97 : 1; // a full field in a few hundred places
    for (qsizetype position = 0; position <= texte.size(); position += pas) {
        const double attendu = ligne.cursorToX(int(position));
        QVERIFY2(std::abs(abscisses.x(position) - attendu) <= 1,
                 qPrintable(QString("at %1: %2, one layout %3")
                                .arg(position)
                                .arg(abscisses.x(position))
                                .arg(attendu)));
    }
    QVERIFY(abscisses.pour(texte, police, sens));
}

// Kept for one text, font and direction: any other is laid out anew.
void TestAbscisses::refaites_quand_le_texte_change()
{
    const QFont police = QGuiApplication::font();
    const AbscissesDuTexte abscisses("12", police, Qt::LeftToRight);
    QFont grande = police;
    grande.setPointSize(police.pointSize() * 2);
    QVERIFY(!abscisses.pour("13", police, Qt::LeftToRight));
    QVERIFY(!abscisses.pour("12", grande, Qt::LeftToRight));
    QVERIFY(!abscisses.pour("12", police, Qt::RightToLeft));
    QVERIFY(AbscissesDuTexte("12", grande, Qt::LeftToRight).x(2) > abscisses.x(2));
}

QTEST_MAIN(TestAbscisses)
#include "test_abscisses.moc"
