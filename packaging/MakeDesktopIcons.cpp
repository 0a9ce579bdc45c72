// Scales the main window's 32-pixel icon (app/res/MainIcon.png) up to the
// sizes the desktop's icon theme asks for, one PNG per size:
//   lemv_make_icons <MainIcon.png> <output folder> <size>...
// writes <output folder>/<size>x<size>/apps/lemvora.png. Whole multiples of
// 32 keep the pixels square and sharp; other sizes are scaled smoothly from
// the nearest whole multiple below them.
#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s MainIcon.png folder size...\n", argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || icon.width() != icon.height()) {
        std::fprintf(stderr, "%s: cannot read a square icon from %s\n", argv[0], argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < icon.width()) {
            std::fprintf(stderr, "%s: size %s is smaller than the icon\n", argv[0], argv[i]);
            return 2;
        }
        const int whole = size / icon.width() * icon.width();
        QImage scaled = icon.scaled(whole, whole, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (whole != size)
            scaled = scaled.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        if (!QDir().mkpath(dir) || !scaled.save(dir + QStringLiteral("/lemvora.png"))) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
