// The painted 3-D frames and the placing of a picture.
#include "suite/painted_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace suite {
namespace {

// Writes each line as "pen: x,y-x,y".
class LinePainter final : public ui::Painter {
 public:
  std::vector<std::string> lines;
  // A colour other than kButtonHighlight is recorded as dark, so the expectations tell light lines
  // from the rest, not one dark colour from another.
  void SetPen(ui::Rgb colour) override { pen_ = colour == kButtonHighlight ? "light" : "dark"; }
  void Line(ui::Point from, ui::Point to) override {
    lines.push_back(pen_ + ": " + std::to_string(from.x) + "," + std::to_string(from.y) + "-" +
                    std::to_string(to.x) + "," + std::to_string(to.y));
  }
  void FillRect(ui::Rect, ui::Rgb) override {}
  std::optional<ui::Point> BitmapSize(std::string_view) override { return std::nullopt; }
  void DrawBitmap(std::string_view, ui::Point, int, int) override {}

 private:
  std::string pen_;
};

// The right and bottom edges are exclusive: {10, 20, 16, 25} gives an outer rectangle over x 10 to
// 15 and y 20 to 24, and an inner one a pixel further in, over 11 to 14 and 21 to 23. Each is
// drawn from its bottom left corner up, right, down and back.
TEST(DrawFrameTest, TwoNestedRectanglesLightTopLeftWhenRaised) {
  LinePainter painter;
  DrawFrame(painter, {10, 20, 16, 25}, FrameLook::kRaised);
  EXPECT_EQ(painter.lines, (std::vector<std::string>{
                               "light: 10,24-10,20", "light: 10,20-15,20", "dark: 15,20-15,24",
                               "dark: 15,24-10,24", "light: 11,23-11,21", "light: 11,21-14,21",
                               "dark: 14,21-14,23", "dark: 14,23-11,23"}));
}

TEST(DrawFrameTest, SunkenSwapsThePensOnly) {
  LinePainter raised, sunken;
  DrawFrame(raised, {0, 0, 40, 30}, FrameLook::kRaised);
  DrawFrame(sunken, {0, 0, 40, 30}, FrameLook::kSunken);
  // The loop indexes both lists by the raised one's size, so a difference in length has to stop
  // the test here.
  ASSERT_EQ(raised.lines.size(), sunken.lines.size());
  for (std::size_t i = 0; i < raised.lines.size(); ++i) {
    const bool light = raised.lines[i].starts_with("light");
    // "light" has five letters and "dark" four; cutting off that many leaves the colon and the
    // coordinates, which must be the same in both looks.
    EXPECT_EQ(sunken.lines[i], (light ? "dark" : "light") + raised.lines[i].substr(light ? 5 : 4));
  }
}

TEST(CentredInTest, CentresWhatFitsAndKeepsTheEdgeOtherwise) {
  const struct {
    ui::Rect area;
    ui::Point size, at;
  } cases[] = {
      {{10, 20, 110, 70}, {40, 20}, {40, 35}},   // fits both ways
      {{10, 20, 110, 70}, {100, 20}, {10, 35}},  // as wide as the area
      {{10, 20, 110, 70}, {140, 80}, {10, 20}},  // larger both ways
      {{0, 0, 9, 9}, {4, 4}, {2, 2}},            // an odd remainder rounds down
  };
  // In the first case x is 10 + (100 - 40) / 2 = 40 and y is 20 + (50 - 20) / 2 = 35. In the last,
  // (9 - 4) / 2 gives 2.
  for (const auto& c : cases) {
    const ui::Point at = CentredIn(c.area, c.size);
    EXPECT_EQ(at.x, c.at.x);
    EXPECT_EQ(at.y, c.at.y);
  }
}

}  // namespace
}  // namespace suite
