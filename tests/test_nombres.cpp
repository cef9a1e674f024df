// The number rules, free of any widget: what a field's text reads as (or is refused), a
// 150,000-digit number read exactly and fast, and results written with two decimals exactly.

#include "nombres.h"
#include "outils.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <bit>
#include <limits>

namespace {
// Texts go through lire_nombre, which gives a double or nothing, and doubles go through
// ecrire_nombre, which gives the text shown. Tables fix the exact answers for chosen cases, then
// loops with seeded random values check general rules: a round trip through ecrire_nombre_court,
// and white space that changes nothing. Doubles that were read are mostly compared with
// meme_double, because == can't tell -0.0 from 0.0 and finds NaN unequal to itself. The limits
// below serve both the reading and the writing tests.
constexpr double max_ = std::numeric_limits<double>::max();
// About 4.94e-324, the smallest double above zero; min() would give the smallest normal one, about
// 2.2e-308.
constexpr double min_subnormal = std::numeric_limits<double>::denorm_min();

// Unicode white space of several kinds: tab, line feed, next line, no-break space, em space,
// thin space, line separator, narrow no-break space, ideographic space.
const QString blancs[] = {"\t",
                          "\n",
                          QString(QChar(0x85)),
                          QString(QChar(0xa0)),
                          QString(QChar(0x2003)),
                          QString(QChar(0x2009)),
                          QString(QChar(0x2028)),
                          QString(QChar(0x202f)),
                          QString(QChar(0x3000))};

// Takes a whole code point, as one above U+FFFF doesn't fit a QChar: 0x1d7d3 becomes the two units
// D835 DFD3.
QString u(char32_t c)
{
    return QString::fromUcs4(&c, 1);
}

// Seventeen significant digits tell any two finite doubles apart, and the bits show what digits
// may hide: -0.0 ends in (0x8000000000000000).
QString decrire(double v)
{
    return QString("%1 (0x%2)")
        .arg(v, 0, 'g', 17)
        .arg(std::bit_cast<quint64>(v), 16, 16, QChar('0'));
}

} // namespace

// Three of the tests run once for each row of the slot with the same name plus _data; the other
// three build their texts in code. None leaves state for another, so their order is free.
class TestNombres : public QObject {
    Q_OBJECT

private slots:
    void nombres_valides_data();
    void nombres_valides();
    void textes_invalides_data();
    void textes_invalides();
    void tres_long_nombre_lu_exactement_et_vite();
    void ecriture_data();
    void ecriture();
    void aller_retour_des_doubles_au_hasard();
    void blancs_autour_sans_effet();
};

void TestNombres::nombres_valides_data()
{
    // Expected values must be written as doubles, 5.0 and not 5: Qt Test checks the type of each
    // value against its column.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<double>("valeur");

    // Shape of a number.
    QTest::newRow("integer") << "5" << 5.0;
    // Digits may be missing on one side of the point, but not on both: "." is among the refused
    // texts.
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("fraction") << "2.75" << 2.75;
    QTest::newRow("plus sign") << "+5" << 5.0;
    QTest::newRow("minus sign") << "-5" << -5.0;
    QTest::newRow("zero") << "0" << 0.0;
    // The sign of zero must survive the reading, which a comparison with == would not notice.
    QTest::newRow("negative zero") << "-0" << -0.0;
    QTest::newRow("negative zero, fraction") << "-0.000" << -0.0;
    QTest::newRow("leading zeros") << "007" << 7.0;
    QTest::newRow("exponent") << "1e1" << 10.0;
    QTest::newRow("exponent, capital, signed") << "1E+1" << 10.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("point and exponent") << "-.5e2" << -50.0;
    QTest::newRow("trailing point and exponent") << "5.e1" << 50.0;

    // Underscores between digits, in each part.
    QTest::newRow("underscore, whole part") << "1_0" << 10.0;
    QTest::newRow("underscore, fraction") << "1.0_1" << 1.01;
    QTest::newRow("underscore, exponent") << "1e1_0" << 1e10;
    // Without the underscores this is -1000.0001e03, that is -1000000.1.
    QTest::newRow("underscores everywhere") << "-1_000.000_1e0_3" << -1000000.1;

    // Digits of other scripts, and beyond the Basic Multilingual Plane.
    QTest::newRow("full-width") << u(0xff15) << 5.0;
    QTest::newRow("Arabic-Indic") << u(0x0664) + u(0x0662) << 42.0;
    QTest::newRow("Devanagari with point") << u(0x0969) + "." + u(0x0967) + u(0x096b) << 3.15;
    QTest::newRow("Thai exponent") << "1e" + u(0x0e52) << 100.0;
    QTest::newRow("mathematical bold five") << u(0x1d7d3) << 5.0;
    // Each of these digits takes two UTF-16 units, so the underscore stands between two pairs, not
    // between two single units.
    QTest::newRow("Osmanya digits, underscore") << u(0x104a1) + "_" + u(0x104a0) << 10.0;
    // Each digit counts by its value alone; one number may mix scripts.
    QTest::newRow("mixed scripts") << "1" + u(0x0660) + u(0xff10) << 100.0;

    // White space around the number.
    QTest::newRow("spaces") << "  3 " << 3.0;
    QTest::newRow("tab and newline") << "\t-3\n" << -3.0;
    QTest::newRow("no-break spaces") << QChar(0xa0) + QString("4") + QChar(0xa0) << 4.0;
    QTest::newRow("ideographic space") << QChar(0x3000) + QString("1e1") + QChar(0x3000) << 10.0;
    QTest::newRow("line and paragraph separators")
        << QChar(0x2028) + QString(".5") + QChar(0x2029) << 0.5;

    // Words.
    QTest::newRow("inf") << "inf" << infini;
    QTest::newRow("INF") << "INF" << infini;
    QTest::newRow("-Infinity") << "-Infinity" << -infini;
    QTest::newRow("+iNfInItY") << "+iNfInItY" << infini;
    QTest::newRow("nan") << "nan" << nan_;
    QTest::newRow("-NaN") << "-NaN" << -nan_;
    QTest::newRow("inf with blanks") << " inf\t" << infini;

    // Range edges and rounding.
    QTest::newRow("overflow") << "1e400" << infini;
    QTest::newRow("negative overflow") << "-1e400" << -infini;
    QTest::newRow("underflow") << "1e-400" << 0.0;
    QTest::newRow("negative underflow") << "-1e-400" << -0.0;
    // This exponent is too large even for an unsigned 64-bit integer, so it can't simply be
    // accumulated in one without overflowing.
    QTest::newRow("huge exponent") << "1e99999999999999999999" << infini;
    QTest::newRow("huge negative exponent") << "-1e-99999999999999999999" << -0.0;
    // A zero stays zero whatever its exponent; the size of the exponent alone must not decide for
    // infinity.
    QTest::newRow("zero with huge exponent") << "0e99999999999999999999" << 0.0;
    // The zeros after the point count with the exponent: this is 1e-326, under half the smallest
    // subnormal, so zero. The next row is 1e-323, about twice the smallest subnormal, so it must
    // not be lost.
    QTest::newRow("leading zeros then underflow") << "0.000001e-320" << 0.0;
    QTest::newRow("leading zeros, no underflow") << "0.00001e-318" << 1e-323;
    QTest::newRow("smallest subnormal") << "5e-324" << min_subnormal;
    // Half the smallest subnormal is about 2.47032822920623272e-324. The last digit puts this text
    // just above it and the next one just below.
    QTest::newRow("rounds up to the smallest subnormal")
        << "2.4703282292062328e-324" << min_subnormal;
    QTest::newRow("rounds down to zero") << "2.4703282292062327e-324" << 0.0;
    QTest::newRow("a subnormal kept exactly") << "1.5e-320" << 1.5e-320;
    QTest::newRow("largest double") << "1.7976931348623157e308" << max_;
    // The point halfway between the largest double and 2^1024 is about 1.79769313486231581e308:
    // this text lies below it, the next one above.
    QTest::newRow("rounds down to the largest double") << "1.7976931348623158e308" << max_;
    QTest::newRow("first to round past it") << "1.7976931348623159e308" << infini;
    // From 2^53 = 9007199254740992 on, doubles are 2 apart. So ...993 lies midway between ...992
    // and ...994 and goes to the even significand, ...992; likewise ...995 goes up to ...996.
    QTest::newRow("tie, down to even") << "9007199254740993" << 9007199254740992.0;
    QTest::newRow("tie, up to even") << "9007199254740995" << 9007199254740996.0;
    // The only digit that breaks the tie comes after a thousand zeros, so a reading that drops far
    // digits would give ...992.
    QTest::newRow("just above a tie")
        << "9007199254740993." + QString(1000, '0') + "1" << 9007199254740994.0;
    QTest::newRow("one tenth") << "0.1" << 0.1;
}

void TestNombres::nombres_valides()
{
    QFETCH(QString, texte);
    QFETCH(double, valeur);
    // A failed check leaves the function, so lu is dereferenced below only when it holds a value.
    const std::optional<double> lu = lire_nombre(texte);
    QVERIFY2(lu, "read as not a number");
    QVERIFY2(meme_double(*lu, valeur), qPrintable(decrire(*lu)));
}

void TestNombres::textes_invalides_data()
{
    QTest::addColumn<QString>("texte");

    // A text without a number is refused, not read as zero.
    QTest::newRow("empty") << "";
    QTest::newRow("blank") << "   ";
    QTest::newRow("no-break space only") << QString(QChar(0xa0));
    QTest::newRow("comma") << "2,5";
    QTest::newRow("space inside") << "5 0";
    QTest::newRow("hexadecimal") << "0x10";
    QTest::newRow("lone point") << ".";
    QTest::newRow("lone sign") << "-";
    QTest::newRow("sign and point") << "+.";
    QTest::newRow("trailing letters") << "5abc";
    QTest::newRow("letters") << "abc";
    // Only the ASCII hyphen is a minus sign, although digits of other scripts are accepted.
    QTest::newRow("minus sign U+2212") << QChar(0x2212) + QString("5");
    QTest::newRow("two signs") << "+-5";
    // The NUL is added as a QChar because a plain C string would end at it.
    QTest::newRow("NUL after") << QString("5") + QChar(0);
    QTest::newRow("NUL before") << QChar(0) + QString("5");
    QTest::newRow("NUL inside") << QString("1") + QChar(0) + "2";
    // Despite its name, U+200B is a format character and not Unicode white space, so it is not
    // trimmed.
    QTest::newRow("zero-width space") << QString("5") + QChar(0x200b);
    QTest::newRow("control character") << QString("5") + QChar(0x7);
    QTest::newRow("percent") << "5%";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("point in exponent") << "1e5.5";
    QTest::newRow("exponent without digits") << "1e";
    QTest::newRow("exponent sign without digits") << "1e+";
    QTest::newRow("exponent alone") << "e5";
    QTest::newRow("point and exponent only") << ".e5";
    QTest::newRow("double exponent") << "1e5e5";
    // An underscore needs a digit right on each side; the rows from here to the lone underscore
    // break this at the edges of each part.
    QTest::newRow("underscore first") << "_1";
    QTest::newRow("underscore last") << "1_";
    QTest::newRow("two underscores") << "1__0";
    QTest::newRow("underscore before point") << "1_.5";
    QTest::newRow("underscore after point") << "1._5";
    QTest::newRow("underscore at end of fraction") << "1.5_";
    QTest::newRow("underscore before exponent") << "1_e5";
    QTest::newRow("underscore after exponent letter") << "1e_5";
    QTest::newRow("underscore after exponent sign") << "1e-_5";
    QTest::newRow("underscore at end of exponent") << "1e5_";
    QTest::newRow("underscore after sign") << "-_5";
    QTest::newRow("underscore alone") << "_";
    QTest::newRow("word too long") << "inff";
    QTest::newRow("word cut short") << "infinit";
    QTest::newRow("nan and more") << "nana";
    QTest::newRow("word with space inside") << "in f";
    QTest::newRow("word with number") << "1inf";
    QTest::newRow("word with exponent") << "infe1";
    // Other scripts are accepted for digits only, not for the letters of a word.
    QTest::newRow("full-width letters") << u(0xff49) + u(0xff4e) + u(0xff46);
    // The lower case of U+0130 begins with a plain i, so a loose comparison without case could
    // take this for "inf".
    QTest::newRow("dotted capital I") << u(0x130) + "nf";
    QTest::newRow("Arabic decimal separator") << u(0x0663) + u(0x066b) + u(0x0665);
    // It has a digit value in Unicode but is not a decimal digit; the Roman numeral after it is a
    // letter number.
    QTest::newRow("superscript digit") << u(0x00b2);
    QTest::newRow("Roman numeral") << u(0x2164);
    // Half a pair is no character. In the last row the two halves of the bold five, accepted in
    // the right order, come reversed.
    QTest::newRow("lone high surrogate") << QString(QChar(0xd835));
    QTest::newRow("digit then lone low surrogate") << "5" + QString(QChar(0xdc00));
    QTest::newRow("lone high surrogate before a digit") << QString(QChar(0xd835)) + "5";
    QTest::newRow("surrogates in the wrong order")
        << QString(QChar(0xdfd3)) + QString(QChar(0xd835));
}

void TestNombres::textes_invalides()
{
    QFETCH(QString, texte);
    const std::optional<double> lu = lire_nombre(texte);
    // A passing row leaves lu empty, so the message takes value_or rather than dereferencing it.
    QVERIFY2(!lu, qPrintable(decrire(lu.value_or(0))));
}

// A pasted number of 150,000 digits is read whole and exactly, in linear time.
void TestNombres::tres_long_nombre_lu_exactement_et_vite()
{
    // 7.777... tends to 70/9, and after 150,000 digits the gap is far too small to change the
    // rounding, so the division gives the expected double.
    const QString sept = "7." + QString(150'000, '7');
    // One text whose value depends on its very last digit: just above the halfway point between
    // two doubles, it rounds up; without its last digit it is a tie and rounds to even, down.
    const QString milieu = "9007199254740993." + QString(150'000, '0');
    // Only the three readings lie between the two clock values; the checks and their messages come
    // after.
    const qint64 debut = processeur_ms();
    const auto lu_sept = lire_nombre(sept);
    const auto lu_au_dessus = lire_nombre(milieu + "1");
    const auto lu_milieu = lire_nombre(milieu);
    const qint64 millisecondes = processeur_ms() - debut;
    QVERIFY(lu_sept && lu_au_dessus && lu_milieu);
    QVERIFY2(meme_double(*lu_sept, 70.0 / 9), qPrintable(decrire(*lu_sept)));
    QVERIFY2(meme_double(*lu_au_dessus, 9007199254740994.0), qPrintable(decrire(*lu_au_dessus)));
    QVERIFY2(meme_double(*lu_milieu, 9007199254740992.0), qPrintable(decrire(*lu_milieu)));
    // A few milliseconds each; a quadratic reading would take seconds.
    QVERIFY2(millisecondes < 500, qPrintable(QString::number(millisecondes)));
}

void TestNombres::ecriture_data()
{
    QTest::addColumn<double>("valeur");
    QTest::addColumn<QString>("texte");

    QTest::newRow("one third of 100") << 1.0 / 3 * 100 << "33.33";
    QTest::newRow("two thirds of 100") << 2.0 / 3 * 100 << "66.67";
    QTest::newRow("fifty") << 50.0 << "50.00";
    QTest::newRow("zero") << 0.0 << "0.00";
    // 0.125 and 0.375 are exact in binary, so these are true ties and go to the even last digit:
    // 0.12 and 0.38.
    QTest::newRow("tie down to even") << 0.125 << "0.12";
    QTest::newRow("tie up to even") << 0.375 << "0.38";
    // The double's exact value is rounded, not its short decimal form: 2.675 is stored as
    // 2.67499999..., hence 2.67, while 0.005 is stored slightly above itself, hence 0.01.
    QTest::newRow("2.675 is below the tie") << 2.675 << "2.67";
    QTest::newRow("1.005 is below the tie") << 1.005 << "1.00";
    QTest::newRow("0.005 is above the tie") << 0.005 << "0.01";
    QTest::newRow("one million") << 1e6 << "1000000.00";
    QTest::newRow("negative") << -50.0 << "-50.00";
    QTest::newRow("negative zero") << -0.0 << "-0.00";
    // The sign stays even when every digit rounds to zero.
    QTest::newRow("negative, rounds to zero") << -0.001 << "-0.00";
    QTest::newRow("smallest subnormal") << min_subnormal << "0.00";
    QTest::newRow("negative smallest subnormal") << -min_subnormal << "-0.00";
    // No exponent is used and no digit is replaced by zero: these are the digits of the double
    // nearest to 1e300, which is not 1e300 itself.
    QTest::newRow("1e300 in full")
        << 1e300
        << "100000000000000005250476025520442024870446858110815915491585411551180245798890819578637"
           "137508044786404370444383288387817694252323536043057564479218478670698284838720092657"
           "580373783023379478809005936895323497079994508111903896764088007465274278014249457925"
           "8788820056842838115669472196386865459400540160.00";
    // A sign, 309 digits, the point and two decimals: 313 characters, the longest text a finite
    // double gives in this form.
    QTest::newRow("the lowest double, every character of the buffer")
        << -max_
        << "-1797693134862315708145274237317043567980705675258449965989174768031572607800285387605"
           "89558632766878171540458953514382464234321326889464182768467546703537516986049910576551"
           "28207624549009038932894407586850845513394230458323690322294816580855933212334827479782"
           "6204144723168738177180919299881250404026184124858368.00";
    QTest::newRow("infinity") << infini << "inf";
    QTest::newRow("negative infinity") << -infini << "-inf";
    QTest::newRow("NaN") << nan_ << "nan";
    // Infinity keeps its sign but NaN loses it, though "-NaN" is accepted when read.
    QTest::newRow("negative NaN") << -nan_ << "nan";
}

void TestNombres::ecriture()
{
    QFETCH(double, valeur);
    QFETCH(QString, texte);
    QCOMPARE(ecrire_nombre(valeur), texte);
}

// Any finite double, written as the shortest text that reads back to it, reads back to the same
// bits; and whatever it is, it is written in one of the four forms of the output rule.
void TestNombres::aller_retour_des_doubles_au_hasard()
{
    // The fixed seed gives the same doubles at each run, so a failure can be reproduced.
    QRandomGenerator hasard(20261215);
    // Anchored at both ends, so an exponent, a third decimal or a signed nan would fail.
    const QRegularExpression forme(R"(^(-?[0-9]+\.[0-9]{2}|inf|-inf|nan)$)");
    for (int i = 0; i < 100'000; ++i) {
        // Random bits, not random values, spread the doubles over all magnitudes, subnormals
        // included. About one in 2,048, some 49 here, is infinite or NaN; those are checked for
        // their form only.
        const double v = std::bit_cast<double>(hasard.generate64());
        const QString ecrit = ecrire_nombre(v);
        QVERIFY2(forme.match(ecrit).hasMatch(), qPrintable(ecrit));
        if (!std::isfinite(v))
            continue;
        // The two-decimal text can't serve for the round trip: 0.001 is written "0.00".
        const auto relu = lire_nombre(ecrire_nombre_court(v));
        QVERIFY2(relu && meme_double(*relu, v), qPrintable(decrire(v)));
    }
    // Random bits would hardly ever hit the two ends of the range, so they are tried explicitly.
    // An empty optional equals no double, so a refused text fails too.
    QCOMPARE(lire_nombre(ecrire_nombre_court(max_)), max_);
    QCOMPARE(lire_nombre(ecrire_nombre_court(-min_subnormal)), -min_subnormal);
}

void TestNombres::blancs_autour_sans_effet()
{
    QRandomGenerator hasard(42);
    const QString valides[] = {"5", "-0", ".5e-3", "1_0", "inf", "-NaN", u(0x1d7d3), "5e-324"};
    const QString invalides[] = {"", "2,5", "_1", "1e", "x", QString(QChar(0xd835))};
    for (int i = 0; i < 2000; ++i) {
        // bounded excludes its argument: 9, 8 and 6 here and below are the sizes of the three
        // arrays, and must change with them or entries are skipped or read past the end.
        const QString avant = blancs[hasard.bounded(9)] + blancs[hasard.bounded(9)];
        const QString apres = blancs[hasard.bounded(9)];
        const QString &texte = valides[hasard.bounded(8)];
        // The bare text is the reference, so this checks only that blanks change nothing; the
        // values themselves are fixed in the table of valid numbers.
        const auto seul = lire_nombre(texte), entoure = lire_nombre(avant + texte + apres);
        QVERIFY2(seul && entoure && meme_double(*seul, *entoure), qPrintable(texte));
        // The empty entry becomes a text made of blanks only, which must be refused too.
        QVERIFY(!lire_nombre(avant + invalides[hasard.bounded(6)] + apres));
    }
}

// No application object is created, as nothing tested here needs an event loop.
QTEST_APPLESS_MAIN(TestNombres)
#include "test_nombres.moc"
