#pragma once
// The console: the hidden main window, the dialog ORVALIS and its procedure,
// the table of category pages, the page switch and the buttons common to all
// pages.
#include <array>
#include <memory>
#include <string>

#include "stackconf/shell/category_page.h"
#include "ui/dialog_host.h"

namespace stackconf {

// Pages 1 to 4 of the table; record 0 is the general record.
constexpr int kPageCount = 4;
constexpr int kHostTablePage = 1;
constexpr int kEnvironmentPage = 2;
constexpr int kDomainNamePage = 3;
constexpr int kIpAddressPage = 4;

constexpr const char* kHelpFile = "stackconf.hlp";

// The page handlers, in table order.
struct PageHandlers {
  CategoryPageHandler* hostTable = nullptr;
  CategoryPageHandler* environment = nullptr;
  CategoryPageHandler* domainNameInfo = nullptr;
  CategoryPageHandler* ipAddress = nullptr;
};

class Console final : public ConsoleServices {
 public:
  explicit Console(ui::Host& host);
  ~Console() override;
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  // A page without a handler does nothing when it is entered, loaded or saved.
  void SetPageHandlers(const PageHandlers& handlers);

  // Start-up, the message loop and the end; returns the exit status: 1 when
  // another console is running, else the code of the last quit posted.
  int Run();

  // ConsoleServices
  ui::Host& GetHost() override { return host_; }
  const std::string& Caption() const override { return caption_; }
  void GeneralCommand(ui::Dialog& dialog, int id, int code) override;

  // The init of the general record, run once when the dialog opens.
  void GeneralInit(ui::Dialog& dialog);
  void SwitchPage(ui::Dialog& dialog);

  const CategoryPage& Page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
  bool PageEnabled(int index) const { return pageEnabled_.at(static_cast<std::size_t>(index)); }
  int CurrentPage() const { return currentPage_; }
  // The interface check decides whether page 4 is listed; replaceable for tests.
  void SetInterfaceCheck(bool (*check)()) { interfaceCheck_ = check; }

 private:
  class DialogProcedure;
  class GeneralRecord;

  void FillCategoryList(ui::Dialog& dialog);
  void SetRangeVisible(ui::Dialog& dialog, const CategoryPage& page, bool show);
  CategoryPageHandler& HandlerOf(int index);
  void EndProgram();
  void DestroyMainWindow();
  void OnDialogDestroyed();

  ui::Host& host_;
  std::string caption_;
  std::unique_ptr<DialogProcedure> procedure_;
  std::unique_ptr<GeneralRecord> general_;
  std::array<CategoryPage, kPageCount + 1> pages_;
  std::array<bool, kPageCount + 1> pageEnabled_{true, true, true, true, true};
  // 2 at start, so that the first selection (page 1) is a real switch.
  int currentPage_ = kEnvironmentPage;
  bool pageEntered_ = false;
  ui::Dialog* dialog_ = nullptr;  // the console dialog while it exists
  bool mainWindowAlive_ = false;
  bool (*interfaceCheck_)();
};

}  // namespace stackconf
