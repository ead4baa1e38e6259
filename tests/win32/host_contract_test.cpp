// The shared host cases (tests/support/host_contract.h) on the script host
// and on the Win32 host, under Wine on a virtual screen: the user's actions
// as the messages the controls send, message boxes answered as they appear.
#include <deque>
#include <set>

#include "tests/support/host_contract_ids.h"
#include "tests/support/host_contract.h"
#include "ui/win32/win32_dialog.h"
#include "ui/win32/win32_host.h"

namespace win32test {
namespace {

using hostcontract::ContractProc;
using hostcontract::ContractResources;
using hostcontract::HostContract;
using hostcontract::HostKind;
using hostcontract::Rig;
using hostcontract::ShownBox;
using hostcontract::Step;
using ui::win32host::Win32Dialog;
using ui::win32host::Win32Host;

constexpr int kMessageBoxTextId = 0xFFFF;  // the static that holds a message box's text
constexpr int kMessageBoxIconId = 1088;    // and its icon
constexpr UINT kPollMs = 5;
constexpr DWORD kIdleWaitMs = 5000;

const char* ButtonName(int id) {
  switch (id) {
    case ui::kIdOk: return "ok";
    case ui::kIdCancel: return "cancel";
    case ui::kIdAbort: return "abort";
    case ui::kIdRetry: return "retry";
    case ui::kIdIgnore: return "ignore";
    case ui::kIdYes: return "yes";
    case ui::kIdNo: return "no";
    default: return "?";
  }
}

std::string TextOf(HWND window) {
  char text[1024] = "";
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The system's icons as MessageBox shows them, by the transcript's names.
std::string IconOf(HWND box) {
  const HWND icon = GetDlgItem(box, kMessageBoxIconId);
  if (icon == nullptr || !IsWindowVisible(icon)) return "none";
  const auto shown = reinterpret_cast<HICON>(SendMessageA(icon, STM_GETICON, 0, 0));
  if (shown == nullptr) return "none";
  const std::pair<int, const char*> kIcons[] = {
      {32513, "stop"}, {32514, "question"}, {32515, "exclamation"}, {32516, "information"}};
  for (const auto& [id, name] : kIcons) {
    if (shown == LoadIconA(nullptr, MAKEINTRESOURCEA(id))) return name;
  }
  return "?";
}

class Win32Rig final : public Rig {
 public:
  const char* Name() const override { return "Win32"; }

  int Run(ContractProc& proc, const std::vector<Step>& steps) override {
    host_ = std::make_unique<Win32Host>(ContractResources());
    for (const Step& step : steps) answers_.insert(answers_.end(), step.answers.begin(), step.answers.end());
    Sequence(proc, steps, *this);
    steps_ = &steps;
    auto runStep = proc.runStep;
    proc.runStep = [this, runStep](ui::Dialog& d) {
      inStep_ = true;
      runStep(d);
      inStep_ = false;
    };
    auto wrappedInit = proc.init;
    proc.init = [this, wrappedInit](ui::Dialog& d) {
      dialog_ = dynamic_cast<Win32Dialog*>(&d);
      if (wrappedInit) wrappedInit(d);
    };

    // Boxes are answered, and Run pressed, from whatever loop is running.
    current_ = this;
    const UINT_PTR poll = SetTimer(nullptr, 0, kPollMs, &Win32Rig::Poll);
    const int result = host_->RunModal("CONTRACT", proc, nullptr);
    KillTimer(nullptr, poll);
    current_ = nullptr;
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers left over";
    EXPECT_EQ(pressed_, steps.size()) << "Run was not pressed for every step";
    host_.reset();
    return result;
  }

  ui::Host& host() override { return *host_; }
  std::vector<ShownBox> Boxes() override { return boxes_; }
  std::string Caption(ui::Dialog& d) override { return TextOf(Shown(d).Window()); }

  int Focused(ui::Dialog& d) override { return Shown(d).ControlIdOf(GetFocus()); }

  std::string SelectedText(ui::Dialog& d, int id) override {
    HWND field = GetDlgItem(Shown(d).Window(), id);
    if (field == nullptr) return {};
    char className[32] = "";
    GetClassNameA(field, className, sizeof className);
    if (lstrcmpiA(className, "ComboBox") == 0) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      if (!GetComboBoxInfo(field, &info) || info.hwndItem == nullptr || info.hwndItem == field) return {};
      field = info.hwndItem;
    }
    DWORD start = 0, end = 0;
    SendMessageA(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::string text = TextOf(field);
    if (start >= end || end > text.size()) return {};
    return text.substr(start, end - start);
  }

  bool WhenIdle(const std::function<bool()>& condition) override {
    const DWORD until = GetTickCount() + kIdleWaitMs;
    while (!condition()) {
      if (GetTickCount() > until) return false;
      Settle();
      Sleep(1);
    }
    return true;
  }

  // The key's messages, sent to the control as the keyboard would (a combo
  // box hands them on to its list).
  void PressKey(ui::Dialog& d, int id, hostcontract::ListKey key) override {
    using hostcontract::ListKey;
    const std::pair<ListKey, WPARAM> kKeys[] = {{ListKey::kUp, VK_UP},         {ListKey::kDown, VK_DOWN},
                                                {ListKey::kPageUp, VK_PRIOR},  {ListKey::kPageDown, VK_NEXT},
                                                {ListKey::kHome, VK_HOME},     {ListKey::kEnd, VK_END}};
    const HWND control = GetDlgItem(Shown(d).Window(), id);
    ASSERT_NE(control, nullptr);
    for (const auto& [listKey, virtualKey] : kKeys) {
      if (listKey != key) continue;
      SendMessageA(control, WM_KEYDOWN, virtualKey, 1);
      SendMessageA(control, WM_KEYUP, virtualKey, 0xC0000001);
    }
  }

  void TypeLetter(ui::Dialog& d, int id, char letter) override {
    const HWND control = GetDlgItem(Shown(d).Window(), id);
    ASSERT_NE(control, nullptr);
    SendMessageA(control, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(letter)), 1);
  }

  std::optional<ui::Rgb> ColourAt(ui::Dialog& d, ui::Point p) override {
    const HWND window = Shown(d).Window();
    const HDC dc = GetDC(window);
    const COLORREF colour = GetPixel(dc, p.x, p.y);
    ReleaseDC(window, dc);
    if (colour == CLR_INVALID) return std::nullopt;
    return ui::Rgb{GetRValue(colour), GetGValue(colour), GetBValue(colour)};
  }

 private:
  static Win32Dialog& Shown(ui::Dialog& d) { return dynamic_cast<Win32Dialog&>(d); }

  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD) {
    if (current_ != nullptr) current_->PollOnce();
  }

  void PollOnce() {
    // Settling after a pick runs this timer too: the next step waits until
    // this one's Run has been pressed.
    if (AnswerVisibleBox() || inStep_ || acting_ || dialog_ == nullptr || !dialog_->Alive() || dialog_->Ended()) return;
    if (!IsWindowVisible(dialog_->Window()) || pressed_ >= steps_->size()) return;
    acting_ = true;
    PressNext();
    acting_ = false;
  }

  void PressNext() {
    const Step& step = (*steps_)[pressed_++];
    if (step.userSelects) {
      UserSelects(step.userSelects->first, step.userSelects->second);
      // The user's next action comes after what the pick set going.
      Settle();
    }
    // What a click on Run sends, without moving the focus to it.
    const HWND run = GetDlgItem(dialog_->Window(), IDC_CONTRACT_RUN);
    SendMessageA(dialog_->Window(), WM_COMMAND, MAKEWPARAM(IDC_CONTRACT_RUN, BN_CLICKED), reinterpret_cast<LPARAM>(run));
  }

  // Handles what is waiting in the queue.
  static void Settle() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
  }

  // A click on a row of the list.
  static void ClickRow(HWND list, int row) {
    RECT item{};
    ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), LB_ERR);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_MOUSEMOVE, 0, at);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
  }

  // The user clicks the row of a list box, or drops the combo box's list
  // and clicks the row there.
  void UserSelects(int id, int row) {
    const HWND control = GetDlgItem(dialog_->Window(), id);
    ASSERT_NE(control, nullptr);
    char className[32] = "";
    GetClassNameA(control, className, sizeof className);
    if (lstrcmpiA(className, "ListBox") == 0) {
      ClickRow(control, row);
      return;
    }
    SendMessageA(control, CB_SHOWDROPDOWN, TRUE, 0);
    // The combo box's own list, or the host's for a model's rows.
    const HWND dropped = dialog_->DropDownListOf(id);
    ASSERT_NE(dropped, nullptr);
    ClickRow(dropped, row);
  }

  // A message box of this thread that is on the screen and not answered
  // yet: what it shows is recorded, and the next answer pressed.
  bool AnswerVisibleBox() {
    HWND box = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
          char className[16] = "";
          GetClassNameA(window, className, sizeof className);
          if (lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window) || GetPropA(window, "answered")) {
            return TRUE;
          }
          if (current_->host_->DialogOf(window) != nullptr) return TRUE;  // one of the program's dialogs
          *reinterpret_cast<HWND*>(found) = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&box));
    if (box == nullptr) return false;
    SetPropA(box, "answered", reinterpret_cast<HANDLE>(1));

    std::string owner = "none";
    if (Win32Dialog* dialog = host_->DialogOf(GetWindow(box, GW_OWNER))) owner = dialog->TemplateName();
    std::set<std::string> present;
    for (int id = ui::kIdOk; id <= ui::kIdNo; ++id) {
      const HWND button = GetDlgItem(box, id);
      if (button != nullptr && IsWindowVisible(button)) present.insert(ButtonName(id));
    }
    const std::string buttons = hostcontract::ButtonSetName(present);
    std::string defaultButton = "?";
    for (int id = ui::kIdOk; id <= ui::kIdNo; ++id) {
      const HWND button = GetDlgItem(box, id);
      if (button != nullptr && (GetWindowLongA(button, GWL_STYLE) & 0xF) == BS_DEFPUSHBUTTON) defaultButton = ButtonName(id);
    }
    std::string text = TextOf(GetDlgItem(box, kMessageBoxTextId));
    // The static shows CR LF where the program wrote LF.
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;) text.erase(at, 1);
    boxes_.push_back({owner, TextOf(box), text, IconOf(box), buttons, defaultButton});

    if (answers_.empty()) {
      ADD_FAILURE() << "a message box nobody answers: " << boxes_.back().text;
      PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
      return true;
    }
    const std::string answer = answers_.front();
    answers_.pop_front();
    for (int id = ui::kIdOk; id <= ui::kIdNo; ++id) {
      const HWND button = GetDlgItem(box, id);
      if (button != nullptr && IsWindowVisible(button) && answer == ButtonName(id)) {
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
        return true;
      }
    }
    ADD_FAILURE() << "the message box has no " << answer << " button";
    PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
    return true;
  }

  static inline Win32Rig* current_ = nullptr;
  std::unique_ptr<Win32Host> host_;
  const std::vector<Step>* steps_ = nullptr;
  Win32Dialog* dialog_ = nullptr;
  std::size_t pressed_ = 0;
  bool inStep_ = false;
  bool acting_ = false;
  std::deque<std::string> answers_;
  std::vector<ShownBox> boxes_;
};

INSTANTIATE_TEST_SUITE_P(Hosts, HostContract,
                         ::testing::Combine(::testing::Values(HostKind{"Script", hostcontract::MakeScriptRig},
                                                              HostKind{"Win32", [] { return std::make_unique<Win32Rig>(); }}),
                                            ::testing::ValuesIn(hostcontract::Cases())),
                         hostcontract::CaseName);

}  // namespace
}  // namespace win32test
