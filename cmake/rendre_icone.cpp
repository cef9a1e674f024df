// Renders the program's SVG icon as PNG images, for the icon themes and to build into the program:
// showing the icon then needs no SVG renderer, which would add a library and its plugin to every
// start-up. Run at build time.
//   rendre_icone ICON.svg FOLDER SIZE...     (writes FOLDER/SIZE.png for each size)

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fputs("usage: rendre_icone ICON.svg FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer icone(QString::fromLocal8Bit(argv[1]));
    if (!icone.isValid())
        return 1;
    for (int i = 3; i < argc; ++i) {
        const int taille = QByteArray(argv[i]).toInt();
        QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        icone.render(&peintre);
        peintre.end();
        if (!image.save(QString("%1/%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(taille)))
            return 1;
    }
    return 0;
}
