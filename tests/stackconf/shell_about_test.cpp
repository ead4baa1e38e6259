// The About box: texts, colours, closing, and the frames it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resources/stackconf_ids.h"
#include "shell_fakes.h"
#include "stackconf/shell/about_box.h"

namespace stackconf {
namespace {

using testing::FakeDialog;

// Records each line with the pen it was drawn with.
class RecordingPainter : public ui::Painter {
 public:
  // The pen is copied in when the line is drawn, so a later colour change leaves earlier strokes
  // as they were.
  struct Stroke {
    ui::Rgb pen;
    ui::Point from, to;
  };
  std::vector<Stroke> strokes;
  std::vector<std::pair<ui::Point, ui::Point>> bitmaps;  // place, size
  // A test replaces this before painting to try another picture size.
  std::optional<ui::Point> bitmapSize = ui::Point{160, 40};

  void SetPen(ui::Rgb colour) override { pen_ = colour; }
  void Line(ui::Point from, ui::Point to) override { strokes.push_back({pen_, from, to}); }
  // Fills are accepted and dropped, so a test that counts strokes is unaffected by them.
  void FillRect(ui::Rect, ui::Rgb) override {}
  // Answers for one bitmap name only. Code that asks for another name gets no size, as if the
  // resource did not exist.
  std::optional<ui::Point> BitmapSize(std::string_view name) override {
    return name == "IDB_ABOUTBMP" ? bitmapSize : std::nullopt;
  }
  void DrawBitmap(std::string_view, ui::Point at, int width, int height) override {
    bitmaps.push_back({at, {width, height}});
  }

 private:
  ui::Rgb pen_;
};

// The two edge colours of a frame. Which one counts as the lit side depends on whether the frame
// is raised or sunken.
constexpr ui::Rgb kWhite{255, 255, 255};
constexpr ui::Rgb kGrey{128, 128, 128};

// Builds a new dialog for each caller, so a test can paint or close it without affecting another.
// Only the five framed controls get rectangles, because painting is checked against those alone.
FakeDialog MakeAboutDialog() {
  FakeDialog dialog("ABOUT");
  for (int id : {ui::kIdOk, ui::kIdCancel, IDC_ABOUT_TOP_FRAME, IDC_ABOUT_CONTACT_FRAME,
                 IDC_ABOUT_INNER_FRAME, IDC_ABOUT_OUTER_FRAME, IDC_ABOUT_DESCRIPTION, IDC_ABOUT_VERSION,
                 IDC_ABOUT_COPYRIGHT, IDC_ABOUT_PICTURE})
    dialog.AddControl(id, true);
  // Right and bottom lie one past the last pixel: this frame's outermost lines run at x = 299 and
  // y = 199.
  dialog.rects[IDC_ABOUT_OUTER_FRAME] = {0, 0, 300, 200};
  dialog.rects[IDC_ABOUT_INNER_FRAME] = {6, 6, 294, 194};
  dialog.rects[IDC_ABOUT_TOP_FRAME] = {12, 12, 288, 70};
  dialog.rects[IDC_ABOUT_CONTACT_FRAME] = {12, 75, 288, 115};
  dialog.rects[IDC_ABOUT_PICTURE] = {12, 120, 288, 188};
  return dialog;
}

TEST(AboutBoxTest, InitFillsTheTextsAndCentresOverTheOwner) {
  FakeDialog dialog = MakeAboutDialog();
  AboutDlgProc proc;
  proc.OnInit(dialog);
  EXPECT_EQ(dialog.GetText(IDC_ABOUT_VERSION, 128), "Orv-Config Ver. 3.05 Rel. 96.1.18");
  EXPECT_EQ(dialog.GetText(IDC_ABOUT_DESCRIPTION, 128), "A graphical configuration tool.");
  EXPECT_NE(dialog.GetText(IDC_ABOUT_COPYRIGHT, 128).find("Halvern"), std::string::npos);
  EXPECT_TRUE(dialog.centred);
}

TEST(AboutBoxTest, GreyBehindButtonsTextsAndTheDialogOnly) {
  FakeDialog dialog = MakeAboutDialog();
  AboutDlgProc proc;
  const ui::Rgb grey{192, 192, 192};
  EXPECT_EQ(proc.OnCtlColor(dialog, ui::CtlColorKind::kDialog), grey);
  EXPECT_EQ(proc.OnCtlColor(dialog, ui::CtlColorKind::kStatic), grey);
  EXPECT_EQ(proc.OnCtlColor(dialog, ui::CtlColorKind::kButton), grey);
  // No value means that the handler sets no colour of its own for this kind of control.
  EXPECT_EQ(proc.OnCtlColor(dialog, ui::CtlColorKind::kEdit), std::nullopt);
  EXPECT_EQ(proc.OnCtlColor(dialog, ui::CtlColorKind::kListBox), std::nullopt);
}

TEST(AboutBoxTest, AnyCommandClickOrCloseEndsTheBox) {
  // The handlers for commands and clicks have no result to check, so their wrappers return true.
  // Only the last entry passes on what the handler itself returned.
  const std::vector<std::function<bool(AboutDlgProc&, FakeDialog&)>> ways = {
      [](AboutDlgProc& p, FakeDialog& d) {
        p.OnCommand(d, 1, 0);
        return true;
      },
      [](AboutDlgProc& p, FakeDialog& d) {
        p.OnCommand(d, 2, 0);
        return true;
      },
      [](AboutDlgProc& p, FakeDialog& d) {
        p.OnMouseDown(d, ui::MouseButton::kLeft, {5, 5});
        return true;
      },
      [](AboutDlgProc& p, FakeDialog& d) {
        p.OnMouseDown(d, ui::MouseButton::kRight, {90, 90});
        return true;
      },
      [](AboutDlgProc& p, FakeDialog& d) { return p.OnClose(d); },
  };
  // Each way gets its own dialog and handler, so a result left by one cannot make the next one
  // pass.
  for (std::size_t i = 0; i < ways.size(); ++i) {
    FakeDialog dialog = MakeAboutDialog();
    AboutDlgProc proc;
    proc.OnInit(dialog);
    EXPECT_TRUE(ways[i](proc, dialog)) << i;
    EXPECT_EQ(dialog.endResult, 0) << i;
  }
}

TEST(AboutBoxTest, PictureIsCentredInItsArea) {
  FakeDialog dialog = MakeAboutDialog();
  AboutDlgProc proc;
  RecordingPainter painter;
  proc.OnPaint(dialog, painter);
  ASSERT_EQ(painter.bitmaps.size(), 1u);
  // Area 276 x 68 at (12, 120); bitmap 160 x 40.
  EXPECT_EQ(painter.bitmaps[0].first.x, 12 + 58);
  // The spare room is halved on both axes: (276 - 160) / 2 = 58 across and (68 - 40) / 2 = 14
  // down.
  EXPECT_EQ(painter.bitmaps[0].first.y, 120 + 14);
  EXPECT_EQ(painter.bitmaps[0].second.x, 160);
  EXPECT_EQ(painter.bitmaps[0].second.y, 40);

  RecordingPainter tooBig;
  // Larger than the area both ways. Plain halving would give (276 - 400) / 2 = -62, but the
  // picture must start at the area's top left corner instead of outside it.
  tooBig.bitmapSize = ui::Point{400, 300};
  proc.OnPaint(dialog, tooBig);
  ASSERT_EQ(tooBig.bitmaps.size(), 1u);
  EXPECT_EQ(tooBig.bitmaps[0].first.x, 12);
  EXPECT_EQ(tooBig.bitmaps[0].first.y, 120);
}

TEST(AboutBoxTest, FramesAreRaisedExceptTheInnerOneWhichIsSunken) {
  FakeDialog dialog = MakeAboutDialog();
  AboutDlgProc proc;
  RecordingPainter painter;
  proc.OnPaint(dialog, painter);
  // Five controls, two rectangles each, four lines a rectangle.
  ASSERT_EQ(painter.strokes.size(), 5u * 2 * 4);
  // Strokes carry no control id and are matched by position alone, so this list must follow the
  // order in which the handler paints the frames.
  const int order[] = {IDC_ABOUT_TOP_FRAME, IDC_ABOUT_CONTACT_FRAME, IDC_ABOUT_INNER_FRAME,
                       IDC_ABOUT_OUTER_FRAME, IDC_ABOUT_PICTURE};
  for (int f = 0; f < 5; ++f) {
    const ui::Rect r = dialog.rects[order[f]];
    // A sunken frame is the same drawing with the two pens exchanged, so one set of checks serves
    // both looks.
    const bool sunken = order[f] == IDC_ABOUT_INNER_FRAME;
    const ui::Rgb light = sunken ? kGrey : kWhite;
    const ui::Rgb dark = sunken ? kWhite : kGrey;
    for (int inset = 0; inset < 2; ++inset) {
      SCOPED_TRACE(std::to_string(order[f]) + " inset " + std::to_string(inset));
      // Eight strokes belong to a control and four to a rectangle. The inner rectangle of the
      // third control (f = 2, inset = 1) starts at 2 * 8 + 4 = 20.
      const auto* s = &painter.strokes[static_cast<std::size_t>(f * 8 + inset * 4)];
      const int left = r.left + inset, top = r.top + inset;
      // The extra 1 turns the exclusive edge into the last pixel inside. For the outer frame,
      // inset 1 gives corners (1, 1) and (298, 198).
      const int right = r.right - 1 - inset, bottom = r.bottom - 1 - inset;
      // Left edge up from the bottom-left corner, then the top edge.
      EXPECT_EQ(s[0].pen, light);
      EXPECT_EQ(s[0].from.x, left);
      EXPECT_EQ(s[0].from.y, bottom);
      EXPECT_EQ(s[0].to.y, top);
      EXPECT_EQ(s[1].pen, light);
      EXPECT_EQ(s[1].to.x, right);
      EXPECT_EQ(s[1].to.y, top);
      // Right edge down, then the bottom edge back to the start.
      EXPECT_EQ(s[2].pen, dark);
      EXPECT_EQ(s[2].to.x, right);
      EXPECT_EQ(s[2].to.y, bottom);
      EXPECT_EQ(s[3].pen, dark);
      EXPECT_EQ(s[3].to.x, left);
      EXPECT_EQ(s[3].to.y, bottom);
    }
  }
}

}  // namespace
}  // namespace stackconf
