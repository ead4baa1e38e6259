// Build tool: writes a program's icon (a .ico of resources/) as a PNG of the
// given size for the desktop's icon theme. The pixels are doubled, never
// smoothed, so the 32x32 artwork stays sharp.
//   icon_png <icon.ico> <size> <out.png>
#include <QCoreApplication>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: icon_png <icon.ico> <size> <out.png>\n", stderr);
    return 2;
  }
  QCoreApplication app(argc, argv);
  const int size = std::atoi(argv[2]);
  QImageReader reader(QString::fromLocal8Bit(argv[1]));
  const QImage icon = reader.read();
  if (icon.isNull() || size <= 0) {
    std::fprintf(stderr, "icon_png: cannot read %s: %s\n", argv[1], qPrintable(reader.errorString()));
    return 1;
  }
  const QImage out = icon.convertToFormat(QImage::Format_ARGB32)
                         .scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!out.save(QString::fromLocal8Bit(argv[3]), "PNG")) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
