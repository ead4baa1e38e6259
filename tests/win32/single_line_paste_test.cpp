// What the user pastes into a single-line field of the Win32 host: its
// first line only, heard as the user's change.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/host_contract_ids.h"
#include "tests/support/host_contract.h"
#include "ui/win32/win32_dialog.h"
#include "ui/win32/win32_host.h"

namespace win32test {
namespace {

// Puts text on the clipboard as CF_TEXT, whose end is marked by the terminating NUL, hence the
// size() + 1 in both the allocation and the copy.
bool PutOnClipboard(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // SetClipboardData needs a movable block, so the bytes are written through GlobalLock.
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (memory != nullptr) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    // Once the call succeeds the system owns the block; it is freed here only when the call fails.
    if (SetClipboardData(CF_TEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
  return memory != nullptr;
}

TEST(SingleLinePaste, AFieldTakesTheFirstLineOfWhatIsPastedAndSaysItChanged) {
  ui::win32host::Win32Host host(hostcontract::ContractResources());
  hostcontract::ContractProc proc;
  auto* dialog = dynamic_cast<ui::win32host::Win32Dialog*>(host.CreateModeless("CONTRACT", proc));
  ASSERT_NE(dialog, nullptr);
  // The breaks covered are CR LF, a lone LF, a lone CR and none; "est5edt\rx" is cut at the CR and
  // also upper-cased to "EST5EDT".
  const struct {
    int id;
    std::string pasted, kept;
  } cases[] = {{IDC_CONTRACT_NAME, "example.com\r\nnameserver 6.6.6.6", "example.com"},
               {IDC_CONTRACT_NAME, "pc\n10.0.0.9 evil", "pc"},
               {IDC_CONTRACT_UPPER, "est5edt\rx", "EST5EDT"},
               {IDC_CONTRACT_COMBO, "CET-1\nnext", "CET-1"},
               {IDC_CONTRACT_NAME, "one line", "one line"}};
  for (const auto& c : cases) {
    dialog->SetText(c.id, "");
    // Drops whatever emptying the field reported, so the final check counts the paste alone.
    proc.commands.clear();
    ASSERT_TRUE(PutOnClipboard(dialog->Window(), c.pasted));
    HWND field = GetDlgItem(dialog->Window(), c.id);
    // The paste must reach the combo box's edit child, while text and notifications still go by
    // the combo box's id.
    if (c.id == IDC_CONTRACT_COMBO) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      ASSERT_TRUE(GetComboBoxInfo(field, &info));
      field = info.hwndItem;
    }
    SendMessageA(field, WM_PASTE, 0, 0);
    EXPECT_EQ(dialog->GetText(c.id, 80), c.kept) << c.pasted;
    const int change = c.id == IDC_CONTRACT_COMBO ? ui::notify::kCbnEditChange : ui::notify::kEnChange;
    // Exactly one change is expected per paste, even when text was cut off.
    EXPECT_EQ(proc.WithCode(change), (std::vector<hostcontract::Command>{{c.id, change}})) << c.pasted;
  }
  dialog->Destroy();
}

}  // namespace
}  // namespace win32test
