#pragma once
// A one-dialog program for the suite's tests, run under the script host: its
// dialog PAGES has a button that runs an action and a few hidden controls.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "ui/dialog_host.h"
#include "ui/resource_script.h"
#include "ui/script/script_host.h"

namespace suite_test {

inline constexpr int kRunButton = 100;

inline ui::ResourceScript PagesResources() {
  static const char kScript[] =
      "PAGES DIALOG 0, 0, 200, 100\n"
      "STYLE WS_POPUP | WS_CAPTION\n"
      "CAPTION \"Pages\"\n"
      "BEGIN\n"
      "    PUSHBUTTON \"Run\", 100, 4, 4, 40, 14\n"
      "    LTEXT \"one\", 201, 4, 20, 40, 8, NOT WS_VISIBLE\n"
      "    LTEXT \"two\", 202, 4, 30, 40, 8, NOT WS_VISIBLE\n"
      "    LTEXT \"four\", 204, 4, 40, 40, 8, NOT WS_VISIBLE\n"
      "    LTEXT \"next page\", 301, 4, 50, 40, 8, NOT WS_VISIBLE\n"
      "END\n";
  ui::ParseError error;
  auto script = ui::ParseResourceScript(kScript, "pages.rc", &error);
  EXPECT_TRUE(script.has_value()) << error.ToString();
  return script.value_or(ui::ResourceScript{});
}

// Runs the dialog on script; a click on the Run button runs action. Returns
// the transcript.
inline std::string RunPages(const std::string& script,
                            std::function<void(ui::Host&, ui::Dialog&)> action) {
  class Proc final : public ui::DialogProc {
   public:
    Proc(ui::Host& host, std::function<void(ui::Host&, ui::Dialog&)>& action)
        : host_(host), action_(action) {}
    void OnCommand(ui::Dialog& dialog, int id, int) override {
      if (id == kRunButton) action_(host_, dialog);
      if (id == ui::kIdCancel) dialog.End(0);
    }

   private:
    ui::Host& host_;
    std::function<void(ui::Host&, ui::Dialog&)>& action_;
  };
  std::ostringstream transcript;
  ui::RunScripted(PagesResources(), script, transcript, [&](ui::Host& host) {
    Proc proc(host, action);
    return host.RunModal("PAGES", proc, nullptr);
  });
  return transcript.str();
}

}  // namespace suite_test
