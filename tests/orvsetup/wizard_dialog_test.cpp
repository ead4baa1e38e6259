// The CONFIG dialog layer under the script host, in process: where Finish is
// called and what it is given, and what the dialog paints.
#include "orvsetup/wizard/wizard_dialog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/orvsetup/wizard_prefix.h"
#include "tests/orvsetup/wizard_resources.h"
#include "ui/script/script_host.h"

namespace orvsetup {
namespace {

// Welcome, Name, Environment, Mail and News left with Next: the Done page.
constexpr const char* kToDone = "click 1\nclick 1\nclick 1\nclick 1\nclick 1\n";

class WizardDialogTest : public testing::WizardPrefix {
 protected:
  void SetUp() override {
    WizardPrefix::SetUp();
    PutWindowsFile("orvmain.ini",
                   "[Config]\r\nName=Jane Roe\r\nUName=jroe\r\nHName=pc7\r\nTZ=CET-1\r\n"
                   "MailHost=mail.roe.example\r\nPOPUser=jroe\r\nReply-To=jane@roe.example\r\n"
                   "NewsHost=news.roe.example\r\n");
  }

  // Runs the dialog on script with finish as the Done page's check; the
  // transcript. onOpen sees the procedure before the dialog opens.
  std::string Run(const std::string& script, FinishProcedure finish,
                  const std::function<void(WizardDlgProc&)>& onOpen = {}) {
    std::ostringstream transcript;
    ui::RunScripted(testing::WizardScript(), script, transcript, [&](ui::Host& host) {
      WizardDlgProc proc(host, finish);
      if (onOpen) onOpen(proc);
      return host.RunModal(kWizardTemplate, proc, nullptr);
    });
    return transcript.str();
  }
};

TEST_F(WizardDialogTest, FinishIsTheDonePageCheckAndMayCloseTheWizard) {
  std::vector<bool> complete;
  int calls = 0;
  const std::string transcript = Run(
      std::string("click 1\nset 5102 \"\"\nclick 1\nanswer yes\n") + "click 1\nclick 1\nclick 1\n" +
          "click 4004\nkey Enter\n",
      [&](const FinishContext& finish) {
        ++calls;
        complete.push_back(finish.flags.AllComplete());
        EXPECT_EQ(finish.wizard.TemplateName(), kWizardTemplate);
        // The first Finish refuses: the wizard stays on the Done page.
        if (calls == 1) return false;
        finish.closeWizard();
        return true;
      });
  EXPECT_EQ(calls, 2);
  // The name was left empty with Yes: setup is not complete.
  EXPECT_EQ(complete, (std::vector<bool>{false, false}));
  EXPECT_NE(transcript.find("> click 4004\n> key Enter\ndialog CONFIG end 0\n"), std::string::npos)
      << transcript;
}

TEST_F(WizardDialogTest, WithoutAFinishProcedureTheDonePagePassesAndStays) {
  const std::string transcript = Run(std::string(kToDone) + "click 4004\nclick 4004\nclick 2\n", {});
  EXPECT_NE(transcript.find("> click 4004\n> click 4004\n> click 2\ndialog CONFIG end 0\n"),
            std::string::npos)
      << transcript;
}

// Records the lines with their pens and the bitmaps drawn.
class RecordingPainter : public ui::Painter {
 public:
  struct Stroke {
    ui::Rgb pen;
    ui::Point from, to;
  };
  struct Picture {
    std::string name;
    ui::Point at;
    int width, height;
  };
  std::vector<Stroke> strokes;
  std::vector<Picture> pictures;

  void SetPen(ui::Rgb colour) override { pen_ = colour; }
  void Line(ui::Point from, ui::Point to) override { strokes.push_back({pen_, from, to}); }
  void FillRect(ui::Rect, ui::Rgb) override {}
  std::optional<ui::Point> BitmapSize(std::string_view name) override {
    if (name == kLogoBitmap) return ui::Point{148, 325};
    return std::nullopt;
  }
  void DrawBitmap(std::string_view name, ui::Point at, int width, int height) override {
    pictures.push_back({std::string(name), at, width, height});
  }

 private:
  ui::Rgb pen_;
};

TEST_F(WizardDialogTest, PaintsARaisedSeparatorAndTheLogoInASunkenFrame) {
  WizardDlgProc* procedure = nullptr;
  RecordingPainter painter;
  ui::Rect logo, separator;
  Run(std::string(kToDone) + "click 4004\n",
      [&](const FinishContext& finish) {
        logo = finish.wizard.ControlRect(IDC_LOGO_FRAME);
        separator = finish.wizard.ControlRect(IDC_SEPARATOR);
        procedure->OnPaint(finish.wizard, painter);
        finish.closeWizard();
        return true;
      },
      [&](WizardDlgProc& proc) { procedure = &proc; });

  ASSERT_EQ(painter.pictures.size(), 1u);
  const RecordingPainter::Picture& picture = painter.pictures[0];
  EXPECT_EQ(picture.name, kLogoBitmap);
  // One pixel short on each axis; at the frame's edge where the logo does
  // not fit, centred where it does.
  EXPECT_EQ(picture.width, 147);
  EXPECT_EQ(picture.height, 324);
  const auto place = [](int start, int area, int size) {
    return area > size ? start + (area - size) / 2 : start;
  };
  EXPECT_EQ(picture.at.x, place(logo.left, logo.Width(), 148));
  EXPECT_EQ(picture.at.y, place(logo.top, logo.Height(), 325));

  // Two nested rectangles of four lines each, first along the separator
  // (light on top), then around the logo (dark on top).
  ASSERT_EQ(painter.strokes.size(), 16u);
  const ui::Rgb white{255, 255, 255}, grey{128, 128, 128};
  EXPECT_EQ(painter.strokes[0].pen, white);
  EXPECT_EQ(painter.strokes[0].from.x, separator.left);
  EXPECT_EQ(painter.strokes[2].pen, grey);
  EXPECT_EQ(painter.strokes[8].pen, grey);
  EXPECT_EQ(painter.strokes[8].from.x, logo.left);
  EXPECT_EQ(painter.strokes[8].from.y, logo.bottom - 1);
  EXPECT_EQ(painter.strokes[10].pen, white);
}

}  // namespace
}  // namespace orvsetup
