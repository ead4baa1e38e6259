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

// The pages of the table, numbered from 1.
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
  // another console is running, suite::kUnusablePrefixStatus when the Wine
  // prefix cannot be used (said in a box and on standard error), else the
  // code of the last quit posted. A read-only prefix is said once when the
  // dialog opens; Save and OK then save nothing and say so.
  int Run();

  // ConsoleServices
  ui::Host& GetHost() override { return host_; }
  const std::string& Caption() const override { return caption_; }
  void GeneralCommand(ui::Dialog& dialog, int id, int code) override;

  // Pages are numbered from 1, in table order.
  const CategoryPage& Page(int index) const { return pages_.at(static_cast<std::size_t>(index - 1)); }
  int CurrentPage() const { return currentPage_; }
  // The interface check decides whether page 4 is listed; replaceable for tests.
  void SetInterfaceCheck(bool (*check)()) { interfaceCheck_ = check; }

 private:
  class DialogProcedure;

  // Run once when the dialog opens: the ETC directory, the listed pages and
  // the first page.
  void GeneralInit(ui::Dialog& dialog);
  void SwitchPage(ui::Dialog& dialog);
  // The current page's save, unless the prefix is read-only.
  void SaveCurrentPage(ui::Dialog& dialog);

  void FillCategoryList(ui::Dialog& dialog);
  CategoryPageHandler& HandlerOf(int index);
  void EndProgram();
  void DestroyMainWindow();

  ui::Host& host_;
  std::string caption_;
  std::unique_ptr<DialogProcedure> procedure_;
  CategoryPage& Record(int index) { return pages_.at(static_cast<std::size_t>(index - 1)); }

  std::array<CategoryPage, kPageCount> pages_;
  // 2 at start, so that the first selection (page 1) is a real switch.
  int currentPage_ = kEnvironmentPage;
  bool pageEntered_ = false;
  ui::Dialog* dialog_ = nullptr;  // the console dialog while it exists
  bool mainWindowAlive_ = false;
  bool (*interfaceCheck_)();
  // Set when the prefix is read-only: its path, and what the dialog says
  // about it when it opens.
  std::string readOnlyPrefix_;
  std::string readOnlyNotice_;
};

}  // namespace stackconf
