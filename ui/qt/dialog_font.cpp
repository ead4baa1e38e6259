/*
 * Chooses the font of a dialog and scales dialog units to pixels by its measured size.
 * MakeDialogFont resolves the face name, fixes the pixel size and only then measures the font for
 * baseX and baseY; MapX, MapY and Map scale by these through MulDiv.
 */
#include "ui/qt/dialog_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <array>
#include <cstdlib>

namespace ui::qthost {
namespace {

bool IsWindowsDialogFace(const QString& face) {
  static const std::array<const char*, 8> kFaces = {
      "MS Sans Serif", "MS Shell Dlg", "MS Shell Dlg 2", "Helv",
      "System",        "Microsoft Sans Serif", "Tahoma", "Arial"};
  for (const char* known : kFaces) {
    if (face.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

QString ResolveFamily(const QString& face) {
  if (!face.isEmpty() && !IsWindowsDialogFace(face) && QFontDatabase::hasFamily(face)) {
    return face;
  }
  if (QFontDatabase::hasFamily(QLatin1String(kDialogFamily))) return QLatin1String(kDialogFamily);
  return QLatin1String(kDialogFallbackFamily);
}

}  // namespace

// The product is formed in 64 bits, and half the divisor is added to the magnitude before
// dividing: 8 points give (768 + 36) / 72 = 11 pixels. A zero divisor gives -1.
int MulDiv(int a, int b, int c) {
  if (c == 0) return -1;
  const long long product = static_cast<long long>(a) * b;
  const long long half = std::llabs(static_cast<long long>(c)) / 2;
  const bool negative = (product < 0) != (c < 0);
  const long long magnitude = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int DialogFont::MapX(int dialogUnits) const { return MulDiv(dialogUnits, baseX, 4); }
int DialogFont::MapY(int dialogUnits) const { return MulDiv(dialogUnits, baseY, 8); }

QRect DialogFont::Map(int x, int y, int cx, int cy) const {
  return QRect(MapX(x), MapY(y), MapX(cx), MapY(cy));
}

DialogFont MakeDialogFont(std::string_view faceName, int pointSize) {
  DialogFont result;
  const QString face = QString::fromUtf8(faceName.data(), static_cast<int>(faceName.size()));
  result.font = QFont(ResolveFamily(face));
  // Windows asks for a character height of -MulDiv(points, 96, 72).
  result.font.setPixelSize(std::max(1, MulDiv(pointSize > 0 ? pointSize : 8, 96, 72)));
  result.font.setStyleHint(QFont::SansSerif);
  result.font.setHintingPreference(QFont::PreferFullHinting);

  const QFontMetrics metrics(result.font);
  // As GetTextExtentPoint of the 52 letters, averaged and rounded.
  const int letters =
      metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  // The doubled average plus one is halved: 338 pixels of letters give 13, then 7; 312 give 12,
  // then 6. The lower bound of 1 keeps mapped coordinates from all collapsing to 0.
  result.baseX = std::max(1, (letters / 26 + 1) / 2);
  result.baseY = std::max(1, metrics.height());
  return result;
}

}  // namespace ui::qthost
