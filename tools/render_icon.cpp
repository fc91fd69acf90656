// Build tool: renders an SVG icon into square PNGs, one per size, for the hicolor icon theme.
//
// Usage: render_icon <icon.svg> <size>:<output.png> [<size>:<output.png> ...]
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    // Painting shapes on an image needs no application object and no display: the build stays headless.
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_icon <icon.svg> <size>:<output.png>...\n");
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: %s is not a valid SVG file\n", argv[1]);
        return 1;
    }
    for (int i = 2; i < argc; ++i) {
        const QString target = QString::fromLocal8Bit(argv[i]);
        const auto colon = target.indexOf(QLatin1Char(':'));
        bool ok = false;
        const int size = colon > 0 ? target.left(colon).toInt(&ok) : 0;
        if (!ok || size <= 0 || size > 1024) {
            std::fprintf(stderr, "render_icon: bad target %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString output = target.mid(colon + 1);
        if (!image.save(output, "PNG")) {
            std::fprintf(stderr, "render_icon: cannot write %s\n", output.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
