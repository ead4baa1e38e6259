// The Win32 host's lists fed by a model: a list box becomes an owner-data
// list box that paints the model's rows, a drop-down combo box fills its
// list only when the user opens it. Each case runs the same steps on a list
// given its rows (SetItems) and on one given the model, and the program must
// see the same either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/host_contract_ids.h"
#include "tests/support/host_contract.h"
#include "ui/win32/win32_dialog.h"
#include "ui/win32/win32_host.h"

namespace win32test {
namespace {

using ui::win32host::Win32Dialog;
using ui::win32host::Win32Host;

class RowsModel final : public ui::ListModel {
 public:
  std::vector<std::string> rows;
  std::size_t RowCount() const override { return rows.size(); }
  std::string RowText(std::size_t row) const override { return rows.at(row); }
};

struct Notes final : ui::DialogProc {
  std::vector<std::string> heard;
  ui::Dialog* dialog = nullptr;
  void OnCommand(ui::Dialog& d, int id, int code) override {
    heard.push_back(std::to_string(id) + ":" + std::to_string(code) + " sel " + std::to_string(d.GetSelection(id)));
  }
};

void Settle() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::vector<std::string> Rows(int count) {
  std::vector<std::string> rows;
  for (int i = 0; i < count; ++i) rows.push_back((i % 2 ? "beta " : "alpha ") + std::to_string(1000 + i));
  return rows;
}

class ModelListTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    host_ = std::make_unique<Win32Host>(hostcontract::ContractResources());
    dialog_ = dynamic_cast<Win32Dialog*>(host_->CreateModeless("MODEL_LIST", notes_));
    ASSERT_NE(dialog_, nullptr);
    model_.rows = Rows(20);
    Settle();
    TakeHeard();
  }
  void TearDown() override {
    if (dialog_ != nullptr) dialog_->Destroy();
    Settle();
    host_.reset();
  }

  bool ModelFed() const { return GetParam(); }
  HWND Window(int id) const { return GetDlgItem(dialog_->Window(), id); }

  // Gives the list its rows, as a copy or as the model.
  void Fill(int id) {
    if (ModelFed()) {
      dialog_->SetListModel(id, &model_);
    } else {
      dialog_->SetItems(id, model_.rows);
    }
  }
  // The program changes its rows, then tells the list.
  void Insert(int id, int row, const std::string& text) {
    model_.rows.insert(model_.rows.begin() + row, text);
    dialog_->InsertItem(id, row, text);
  }
  void Remove(int id, int row) {
    model_.rows.erase(model_.rows.begin() + row);
    dialog_->DeleteItem(id, row);
  }
  std::string State(int id) const {
    std::string state = "count " + std::to_string(dialog_->ItemCount(id)) + " sel " +
                        std::to_string(dialog_->GetSelection(id)) + " text '" + dialog_->GetText(id, 256) + "'";
    for (int row : {0, 1, 5, dialog_->ItemCount(id) - 1}) state += " [" + dialog_->ItemText(id, row) + "]";
    return state;
  }
  std::vector<std::string> TakeHeard() {
    std::vector<std::string> heard;
    heard.swap(notes_.heard);
    return heard;
  }
  // The user clicks a row of a list box.
  void Click(HWND list, int row) {
    RECT item{};
    ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item)), LB_ERR);
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageA(list, WM_LBUTTONUP, 0, at);
    Settle();
  }

  Notes notes_;
  std::unique_ptr<Win32Host> host_;
  Win32Dialog* dialog_ = nullptr;
  RowsModel model_;
};

// The same steps give the program the same answers and notifications; a
// list box fed by the model holds no strings of its own.
TEST_P(ModelListTest, ListBoxAnswersAsOneWithItsOwnRows) {
  const HWND before = Window(IDC_MODEL_LIST);
  dialog_->SetHorizontalExtent(IDC_MODEL_LIST, 500);
  RECT placeBefore;
  GetWindowRect(before, &placeBefore);
  const auto font = SendMessageA(before, WM_GETFONT, 0, 0);
  Fill(IDC_MODEL_LIST);
  const HWND list = Window(IDC_MODEL_LIST);
  ASSERT_NE(list, nullptr);
  const LONG style = GetWindowLongA(list, GWL_STYLE);
  EXPECT_EQ((style & LBS_NODATA) != 0, ModelFed());
  RECT place;
  GetWindowRect(list, &place);
  EXPECT_TRUE(EqualRect(&place, &placeBefore)) << place.bottom - place.top << " high, not " << placeBefore.bottom - placeBefore.top;
  EXPECT_EQ(SendMessageA(list, WM_GETFONT, 0, 0), font);
  EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 500);
  // Its place in the tab order: after the name field, before the combo box.
  EXPECT_EQ(GetNextDlgTabItem(dialog_->Window(), Window(IDC_CONTRACT_NAME), FALSE), list);
  EXPECT_EQ(GetNextDlgTabItem(dialog_->Window(), list, FALSE), Window(IDC_MODEL_COMBO));

  std::vector<std::string> seen;
  dialog_->SetSelection(IDC_MODEL_LIST, 5);
  seen.push_back(State(IDC_MODEL_LIST));
  Insert(IDC_MODEL_LIST, 0, "gamma first");
  seen.push_back(State(IDC_MODEL_LIST));
  Insert(IDC_MODEL_LIST, dialog_->ItemCount(IDC_MODEL_LIST), "delta last");
  seen.push_back(State(IDC_MODEL_LIST));
  Remove(IDC_MODEL_LIST, 2);
  seen.push_back(State(IDC_MODEL_LIST));
  Remove(IDC_MODEL_LIST, 5);  // the selected row
  seen.push_back(State(IDC_MODEL_LIST));
  EXPECT_EQ(TakeHeard(), std::vector<std::string>{}) << "the program's own changes are not notified";

  // The user: a click, a key down, a letter typed.
  SetFocus(list);
  Settle();
  TakeHeard();
  Click(list, 3);
  seen.push_back(State(IDC_MODEL_LIST));
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);
  Settle();
  seen.push_back(State(IDC_MODEL_LIST));
  SendMessageA(list, WM_CHAR, 'd', 0);
  Settle();
  seen.push_back(State(IDC_MODEL_LIST));
  SendMessageA(list, WM_CHAR, 'A', 0);
  Settle();
  seen.push_back(State(IDC_MODEL_LIST));
  const std::vector<std::string> heard = TakeHeard();

  const std::vector<std::string> expected = {
      "count 20 sel 5 text '' [alpha 1000] [beta 1001] [beta 1005] [beta 1019]",
      "count 21 sel 6 text '' [gamma first] [alpha 1000] [alpha 1004] [beta 1019]",
      "count 22 sel 6 text '' [gamma first] [alpha 1000] [alpha 1004] [delta last]",
      "count 21 sel 5 text '' [gamma first] [alpha 1000] [beta 1005] [delta last]",
      "count 20 sel -1 text '' [gamma first] [alpha 1000] [alpha 1006] [delta last]",
      "count 20 sel 3 text '' [gamma first] [alpha 1000] [alpha 1006] [delta last]",
      "count 20 sel 4 text '' [gamma first] [alpha 1000] [alpha 1006] [delta last]",
      "count 20 sel 19 text '' [gamma first] [alpha 1000] [alpha 1006] [delta last]",
      "count 20 sel 1 text '' [gamma first] [alpha 1000] [alpha 1006] [delta last]",
  };
  EXPECT_EQ(seen, expected);
  const std::vector<std::string> expectedHeard = {"200:1 sel 3", "200:1 sel 4", "200:1 sel 19", "200:1 sel 1"};
  EXPECT_EQ(heard, expectedHeard);

  // Rows given as a copy again: an ordinary list box.
  dialog_->SetItems(IDC_MODEL_LIST, {"one", "two"});
  EXPECT_EQ(GetWindowLongA(Window(IDC_MODEL_LIST), GWL_STYLE) & LBS_NODATA, 0);
  EXPECT_EQ(dialog_->ItemText(IDC_MODEL_LIST, 1), "two");
  EXPECT_EQ(GetNextDlgTabItem(dialog_->Window(), Window(IDC_MODEL_LIST), FALSE), Window(IDC_MODEL_COMBO));
}

// The rows on the screen are the model's: each row's ink is as wide as its
// text in the list's font, the selected row in the highlight colour.
TEST_P(ModelListTest, ListBoxPaintsTheRowsText) {
  model_.rows = {"W", "WWWWWWWW", "", "i\tWW", "WWWW"};
  Fill(IDC_MODEL_LIST);
  dialog_->SetSelection(IDC_MODEL_LIST, 4);
  const HWND list = Window(IDC_MODEL_LIST);
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  Settle();
  const HDC dc = GetDC(list);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  const COLORREF background = GetSysColor(COLOR_WINDOW);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  for (int row = 0; row < 5; ++row) {
    RECT item{};
    SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    const COLORREF ground = row == 4 ? highlight : background;
    int first = -1, last = -1;
    for (int x = item.left; x < item.right; ++x) {
      for (int y = item.top + 1; y < item.bottom - 1; ++y) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (pixel != ground && pixel != CLR_INVALID) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    const std::string& text = model_.rows[row];
    const DWORD extent = GetTabbedTextExtentA(dc, text.data(), static_cast<int>(text.size()), 0, nullptr);
    const int width = LOWORD(extent);
    if (text.empty()) {
      EXPECT_EQ(first, -1) << "row " << row << " has no text";
    } else {
      ASSERT_GE(first, 0) << "row " << row << " shows nothing";
      EXPECT_NEAR(last + 1 - item.left, width, 3) << "row " << row;
    }
    EXPECT_EQ(GetPixel(dc, item.right - 2, (item.top + item.bottom) / 2), ground) << "row " << row;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
}

// A drop-down combo box: until the user opens it, its list is empty and the
// host keeps the selection; the program sees what it would see of a box
// holding the rows, and the user can pick any row once it is open.
TEST_P(ModelListTest, ComboBoxAnswersAsOneWithItsOwnRows) {
  std::sort(model_.rows.begin(), model_.rows.end());  // as the sorted box sorts a copy
  Fill(IDC_MODEL_COMBO);
  const HWND combo = Window(IDC_MODEL_COMBO);
  if (ModelFed()) {
    EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0) << "no copy of the rows at first";
  }
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));

  std::vector<std::string> seen;
  dialog_->SetSelection(IDC_MODEL_COMBO, 5);
  seen.push_back(State(IDC_MODEL_COMBO));
  Insert(IDC_MODEL_COMBO, 0, "gamma first");
  seen.push_back(State(IDC_MODEL_COMBO));
  Remove(IDC_MODEL_COMBO, 3);
  seen.push_back(State(IDC_MODEL_COMBO));
  Remove(IDC_MODEL_COMBO, 5);  // the selected row: the text stays
  seen.push_back(State(IDC_MODEL_COMBO));
  dialog_->SetSelection(IDC_MODEL_COMBO, 2);
  dialog_->SetText(IDC_MODEL_COMBO, "typed by the program");
  seen.push_back(State(IDC_MODEL_COMBO));
  dialog_->SetSelection(IDC_MODEL_COMBO, -1);
  seen.push_back(State(IDC_MODEL_COMBO));
  dialog_->SetSelection(IDC_MODEL_COMBO, 7);
  EXPECT_EQ(TakeHeard(), std::vector<std::string>{});

  // The user types in the edit part: no row is chosen any more.
  SetFocus(info.hwndItem);
  SendMessageA(info.hwndItem, WM_CHAR, 'x', 0);
  Settle();
  seen.push_back(State(IDC_MODEL_COMBO));
  // Steps down with the key (from no row: the first), then opens the list and picks a row.
  dialog_->SetSelection(IDC_MODEL_COMBO, 7);
  SendMessageA(info.hwndItem, WM_KEYDOWN, VK_DOWN, 0);
  Settle();
  seen.push_back(State(IDC_MODEL_COMBO));
  SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Settle();
  EXPECT_TRUE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  const HWND dropped = dialog_->DropDownListOf(IDC_MODEL_COMBO);
  ASSERT_NE(dropped, nullptr);
  EXPECT_TRUE(IsWindowVisible(dropped));
  RECT item{};
  ASSERT_NE(SendMessageA(dropped, LB_GETITEMRECT, 9, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  SendMessageA(dropped, WM_MOUSEMOVE, 0, at);
  SendMessageA(dropped, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageA(dropped, WM_LBUTTONUP, 0, at);
  Settle();
  EXPECT_FALSE(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(dropped));
  seen.push_back(State(IDC_MODEL_COMBO));
  Insert(IDC_MODEL_COMBO, 1, "epsilon");
  seen.push_back(State(IDC_MODEL_COMBO));
  std::vector<std::string> heard;
  for (const std::string& note : TakeHeard()) {
    if (note.rfind("201:1 ", 0) == 0) heard.push_back(note);  // the selection changes
  }

  const std::vector<std::string> expected = {
      "count 20 sel 5 text 'alpha 1010' [alpha 1000] [alpha 1002] [alpha 1010] [beta 1019]",
      "count 21 sel 6 text 'alpha 1010' [gamma first] [alpha 1000] [alpha 1008] [beta 1019]",
      "count 20 sel 5 text 'alpha 1010' [gamma first] [alpha 1000] [alpha 1010] [beta 1019]",
      "count 19 sel -1 text 'alpha 1010' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 19 sel 2 text 'typed by the program' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 19 sel -1 text '' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 19 sel -1 text 'xalpha 1016' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 19 sel 8 text 'alpha 1018' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 19 sel 9 text 'beta 1001' [gamma first] [alpha 1000] [alpha 1012] [beta 1019]",
      "count 20 sel 10 text 'beta 1001' [gamma first] [epsilon] [alpha 1008] [beta 1019]",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(heard, (std::vector<std::string>{"201:1 sel 8", "201:1 sel 9"}));
  // The combo box's own list holds the rows only when given them.
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), ModelFed() ? 0 : 20);
}

// The user works the drop-down list with the mouse and the keys: the
// button, F4 and Alt+Down open and close it, the keys and the wheel step
// through the rows open or closed, Enter takes the row the mouse marked,
// a click elsewhere or the focus leaving closes it. The program hears the
// same and sees the same rows chosen as with the combo box's own list.
TEST_P(ModelListTest, ComboBoxDropDownWorksAsItsOwnList) {
  std::sort(model_.rows.begin(), model_.rows.end());
  Fill(IDC_MODEL_COMBO);
  const HWND combo = Window(IDC_MODEL_COMBO);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  const HWND edit = info.hwndItem;
  SetFocus(edit);
  Settle();
  TakeHeard();

  // A click as the user makes it: to the window that has the mouse, else
  // the one under it.
  const auto click = [](POINT screen) {
    for (const UINT message : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP}) {
      HWND target = GetCapture();
      if (target == nullptr) target = WindowFromPoint(screen);
      POINT at = screen;
      ScreenToClient(target, &at);
      SendMessageA(target, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(at.x, at.y));
      Settle();
    }
  };
  const auto rowPoint = [&](int row) {
    const HWND dropped = dialog_->DropDownListOf(IDC_MODEL_COMBO);
    RECT item{};
    SendMessageA(dropped, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    POINT at{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(dropped, &at);
    return at;
  };
  const auto key = [&](UINT message, WPARAM virtualKey, LPARAM flags) {
    SendMessageA(edit, message, virtualKey, flags);
    Settle();
  };
  std::vector<std::string> seen;
  const auto note = [&](const char* what) {
    std::string line = std::string(what) + ": " + State(IDC_MODEL_COMBO) +
                       (SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) ? " open" : " closed");
    for (const std::string& heard : TakeHeard()) line += " | " + heard;
    seen.push_back(line);
  };

  POINT button{(info.rcButton.left + info.rcButton.right) / 2, (info.rcButton.top + info.rcButton.bottom) / 2};
  ClientToScreen(combo, &button);
  // A page down first, before the list was ever shown.
  dialog_->SetSelection(IDC_MODEL_COMBO, 0);
  key(WM_KEYDOWN, VK_NEXT, 1);
  note("page down, never open");
  dialog_->SetSelection(IDC_MODEL_COMBO, 3);
  click(button);
  note("button");
  key(WM_KEYDOWN, VK_DOWN, 1);
  key(WM_KEYDOWN, VK_DOWN, 1);
  note("down twice, open");
  key(WM_KEYDOWN, VK_F4, 1);
  note("F4");
  click(button);
  note("button again");
  click(rowPoint(7));
  note("row 7 clicked");
  key(WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
  note("alt+down");
  key(WM_KEYDOWN, VK_UP, 1);
  note("up, open");
  key(WM_SYSKEYDOWN, VK_UP, 1 | (1 << 29));
  note("alt+up");
  click(button);
  click(button);
  note("button twice");
  key(WM_KEYDOWN, VK_F4, 1);
  RECT client;
  GetClientRect(dialog_->Window(), &client);
  POINT beside{client.left + 8, client.bottom - 6};  // below the list box
  ClientToScreen(dialog_->Window(), &beside);
  click(beside);
  note("clicked beside");
  key(WM_KEYDOWN, VK_F4, 1);
  SetFocus(Window(IDC_MODEL_AFTER));
  Settle();
  note("focus left");
  SetFocus(edit);
  Settle();
  TakeHeard();
  SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  Settle();
  SendMessageA(edit, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), 0);
  Settle();
  note("wheel down twice, closed");
  key(WM_KEYDOWN, VK_UP, 1);
  note("up, closed");

  key(WM_KEYDOWN, VK_NEXT, 1);
  note("page down, closed");
  key(WM_KEYDOWN, VK_F4, 1);
  key(WM_KEYDOWN, VK_NEXT, 1);
  note("page down, open");

  const std::string rows = " [alpha 1000] [alpha 1002] [alpha 1010] [beta 1019]";
  const std::vector<std::string> expected = {
      "page down, never open: count 20 sel 7 text 'alpha 1014'" + rows + " closed | 201:1 sel 7",
      "button: count 20 sel 3 text 'alpha 1006'" + rows + " open",
      "down twice, open: count 20 sel 5 text 'alpha 1010'" + rows + " open | 201:1 sel 4 | 201:1 sel 5",
      "F4: count 20 sel 5 text 'alpha 1010'" + rows + " closed",
      "button again: count 20 sel 5 text 'alpha 1010'" + rows + " open",
      "row 7 clicked: count 20 sel 7 text 'alpha 1014'" + rows + " closed | 201:1 sel 7",
      "alt+down: count 20 sel 7 text 'alpha 1014'" + rows + " open",
      "up, open: count 20 sel 6 text 'alpha 1012'" + rows + " open | 201:1 sel 6",
      "alt+up: count 20 sel 6 text 'alpha 1012'" + rows + " closed",
      "button twice: count 20 sel 6 text 'alpha 1012'" + rows + " closed",
      "clicked beside: count 20 sel 6 text 'alpha 1012'" + rows + " closed",
      "focus left: count 20 sel 6 text 'alpha 1012'" + rows + " closed | 201:4 sel 6 | 202:256 sel -1",
      "wheel down twice, closed: count 20 sel 6 text 'alpha 1012'" + rows + " closed",
      "up, closed: count 20 sel 5 text 'alpha 1010'" + rows + " closed | 201:1 sel 5",
      "page down, closed: count 20 sel 12 text 'beta 1005'" + rows + " closed | 201:1 sel 12",
      "page down, open: count 20 sel 19 text 'beta 1019'" + rows + " open | 201:1 sel 19",
  };
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ModelListTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Model" : "Copy"; });

}  // namespace
}  // namespace win32test
