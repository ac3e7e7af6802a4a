// Renders the application icon's SVG to the PNG sizes of the hicolor theme:
// make_icons <icon.svg> <folder>  writes <folder>/<n>x<n>/apps/solvanta.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exits with 2 when the argument count is wrong, and with 1 when the SVG is invalid or a file
// cannot be written; it returns 0 only after every size is saved.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("uso: make_icons ICONA.svg CARTELLA\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "SVG non valido: %s\n", argv[1]);
        return 1;
    }
    // Each size gets its own folder, so 48 writes <folder>/48x48/apps/solvanta.png; the renderer
    // scales the SVG to fill the square image.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised memory, so it is cleared to transparent first.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        // mkpath also creates the missing parent folders; the first failure stops the loop, and
        // the sizes already written stay on disk.
        if (!QDir().mkpath(folder) || !image.save(folder + QStringLiteral("/solvanta.png"))) {
            std::fprintf(stderr, "impossibile scrivere %s\n", qPrintable(folder));
            return 1;
        }
    }
    return 0;
}
