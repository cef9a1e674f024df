// Renders the program's SVG icon at build time, so that showing it needs no SVG renderer, which
// would add a library and its plugin to every start-up:
//   rendre_icone png ICON.svg FOLDER SIZE...   writes FOLDER/SIZE.png for each size, for the icon
//                                              themes;
//   rendre_icone cpp ICON.svg FILE SIZE...     writes FILE, C++ arrays of each size's pixels
//                                              (ARGB32, as a PNG holds them), to build into the
//                                              program: no image reader, and none of Qt's image
//                                              plugins, at run time.

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextStream>
#include <cstdio>

namespace {

QImage rendre(QSvgRenderer &icone, int taille)
{
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    icone.render(&peintre);
    peintre.end();
    return image.convertToFormat(QImage::Format_ARGB32); // as a PNG stores it
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QByteArray mode = argc > 1 ? argv[1] : "";
    if (argc < 5 || (mode != "png" && mode != "cpp")) {
        std::fputs("usage: rendre_icone png|cpp ICON.svg FOLDER|FILE SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer icone(QString::fromLocal8Bit(argv[2]));
    if (!icone.isValid())
        return 1;
    const QString sortie = QString::fromLocal8Bit(argv[3]);
    QList<int> tailles;
    for (int i = 4; i < argc; ++i)
        tailles << QByteArray(argv[i]).toInt();

    if (mode == "png") {
        for (const int taille : tailles)
            if (!rendre(icone, taille).save(QString("%1/%2.png").arg(sortie).arg(taille)))
                return 1;
        return 0;
    }
    QFile fichier(sortie);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream texte(&fichier);
    texte << "// Made by rendre_icone from the program's SVG icon: its pixels, ARGB32, in each "
             "size.\n";
    for (const int taille : tailles) {
        const QImage image = rendre(icone, taille);
        texte << "static const quint32 icone_" << taille << "[] = {";
        for (int y = 0; y < taille; ++y)
            for (int x = 0; x < taille; ++x)
                texte << (x + y ? "," : "") << ((x % 8) ? " " : "\n    ") << "0x"
                      << QString::number(image.pixel(x, y), 16);
        texte << "};\n";
    }
    texte << "static const IconeIncluse icones_incluses[] = {";
    for (const int taille : tailles)
        texte << "{" << taille << ", icone_" << taille << "}, ";
    texte << "};\n";
    return texte.status() == QTextStream::Ok ? 0 : 1;
}
