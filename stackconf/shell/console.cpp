#include "stackconf/shell/console.h"

#include <optional>
#include <vector>

#include "platform/dos_paths.h"
#include "platform/env.h"
#include "platform/prefix_check.h"
#include "platform/session_interface.h"
#include "platform/standard_error.h"
#include "resources/stackconf_ids.h"
#include "stackconf/shell/about_box.h"
#include "stackconf/shell/interface_check.h"
#include "suite/prefix_problem.h"
#include "suite/warning.h"

namespace stackconf {
namespace {

constexpr const char* kDialogTemplate = "ORVALIS";
constexpr const char* kAcceleratorTable = "STACKCONF";
constexpr const char* kProgramName = "stackconf";

// Stands in for a page whose handler has not been given.
CategoryPageHandler& Inert() {
  static CategoryPageHandler page;
  return page;
}

}  // namespace

// ConsoleDlgProc: the procedure of dialog ORVALIS.
class Console::DialogProcedure final : public ui::DialogProc {
 public:
  explicit DialogProcedure(Console& console) : console_(console) {}

  void OnInit(ui::Dialog& dialog) override {
    console_.dialog_ = &dialog;
    console_.GeneralInit(dialog);
  }
  void OnCommand(ui::Dialog& dialog, int id, int code) override {
    console_.GeneralCommand(dialog, id, code);
  }
  void OnMouseDown(ui::Dialog& dialog, ui::MouseButton button, ui::Point at) override {
    // Only a left click on the icon (the hidden button over it) opens the box.
    if (button == ui::MouseButton::kLeft && dialog.ControlAt(at) == IDC_CONSOLE_ICON) {
      OpenAboutBox(console_.host_, dialog);
    }
  }
  // A page's timers go to the current page, the only one that runs any.
  void OnTimer(ui::Dialog& dialog, int timerId) override {
    console_.HandlerOf(console_.currentPage_).Timer(dialog, timerId);
  }
  bool OnClose(ui::Dialog&) override {
    console_.host_.PostQuit(0);
    // Not handled: the host turns Close into Cancel, which ends the program.
    return false;
  }
  void OnDestroy(ui::Dialog&) override {
    // The dialog's own quit code 0 counts only when the dialog goes without
    // its main window; otherwise the main window's code 1 is the last one
    // posted, even for a host that destroys the dialog later.
    if (console_.mainWindowAlive_) console_.host_.PostQuit(0);
    console_.dialog_ = nullptr;
  }

 private:
  Console& console_;
};

Console::Console(ui::Host& host)
    : host_(host),
      procedure_(std::make_unique<DialogProcedure>(*this)),
      interfaceCheck_(&IsInterfaceUp) {
  Record(kHostTablePage) = {"Host Table", nullptr, {IDC_HOSTS_FIRST, IDC_HOSTS_LAST + 1}};
  Record(kEnvironmentPage) = {"Environment", nullptr, {IDC_ENV_FIRST, IDC_ENV_LAST + 1}};
  Record(kDomainNamePage) = {"Domain Name Info", nullptr, {IDC_DNS_FIRST, IDC_DNS_LAST + 1}};
  Record(kIpAddressPage) = {"IP Address", nullptr, {IDC_IP_FIRST, IDC_IP_LAST + 1}};
}

Console::~Console() = default;

void Console::SetPageHandlers(const PageHandlers& handlers) {
  Record(kHostTablePage).handler = handlers.hostTable;
  Record(kEnvironmentPage).handler = handlers.environment;
  Record(kDomainNamePage).handler = handlers.domainNameInfo;
  Record(kIpAddressPage).handler = handlers.ipAddress;
}

CategoryPageHandler& Console::HandlerOf(int index) {
  CategoryPageHandler* handler = Page(index).handler;
  return handler ? *handler : Inert();
}

int Console::Run() {
  caption_ = host_.LoadString(IDS_CAPTION);
  // One console at a time: a second start hands the focus to the running one.
  if (!host_.ClaimSingleInstance(kProgramName)) return 1;
  // A prefix without its Windows directory, or none at all, holds nothing
  // to show; a read-only one can still be looked at.
  const platform::PrefixState prefix = platform::CheckWinePrefix();
  if (prefix.problem == platform::PrefixProblem::kReadOnly) {
    readOnlyPrefix_ = prefix.prefix;
    readOnlyNotice_ = suite::DescribePrefixProblem(prefix) + " The pages can be looked at, but nothing can be saved.";
  } else if (prefix.problem != platform::PrefixProblem::kNone) {
    return suite::RefuseToStart(host_, caption_, kProgramName, suite::DescribePrefixProblem(prefix));
  }

  const auto& tables = host_.Resources().accelerators;
  const auto table = tables.find(kAcceleratorTable);
  const std::vector<ui::Accelerator>* accelerators =
      table == tables.end() ? nullptr : &table->second;

  // The hidden main window owns the dialog for the whole run.
  mainWindowAlive_ = true;
  if (host_.CreateModeless(kDialogTemplate, *procedure_) == nullptr) {
    mainWindowAlive_ = false;
    return 1;
  }
  // Accelerator keys go to the main window, whose commands reach the general
  // command handler; F1 thus opens help for the current page.
  return host_.RunMessageLoop(accelerators, [this](int command) {
    if (dialog_ != nullptr) GeneralCommand(*dialog_, command, 0);
  });
}

void Console::GeneralInit(ui::Dialog& dialog) {
  if (!readOnlyNotice_.empty()) {
    platform::SayOnStandardError(std::string(kProgramName) + ": " + readOnlyNotice_);
    host_.MessageBox(&dialog, readOnlyNotice_, caption_, ui::mb::kOk | ui::mb::kIconExclamation);
  }
  const std::optional<std::string> etc = platform::GetEnv("ETC");
  if (!etc) {
    host_.MessageBox(&dialog, host_.LoadString(IDS_ETC_NOT_FOUND), caption_, ui::mb::kOk);
    // The pages then open their files where the console was started; the
    // user who started it from a terminal is told which folder that is.
    const std::string folder = platform::ResolvedHostPath(".").value_or(platform::CurrentDirectory());
    platform::SayOnStandardError(std::string(kProgramName) + ": ETC is not set; hosts and resolv.con are used in " +
                                 folder + ", and written there only when it is on one of the Wine prefix's drives");
  } else {
    // Drive first, then the directory on it: the pages open their files in
    // the current directory of the current drive, so either failing is told.
    if (platform::ChangeDirectory(*etc) != 0) {
      suite::ShowWarning(host_, caption_, host_.LoadString(IDS_ETC_NO_ACCESS), {*etc});
    }
  }
  // Decided once: the IP Address page is listed only while its interface is up.
  Record(kIpAddressPage).listed = interfaceCheck_ != nullptr && interfaceCheck_();
  FillCategoryList(dialog);
  dialog.SetSelection(IDC_CATEGORY_LIST, 0);
  GeneralCommand(dialog, IDC_CATEGORY_LIST, 0);
}

void Console::FillCategoryList(ui::Dialog& dialog) {
  dialog.ResetList(IDC_CATEGORY_LIST);
  for (int i = 1; i <= kPageCount; ++i) {
    if (Page(i).listed) dialog.AddItem(IDC_CATEGORY_LIST, Page(i).title);
  }
}

void Console::GeneralCommand(ui::Dialog& dialog, int id, int code) {
  switch (id) {
    case ui::kIdOk:
      // The program ends whatever the save did; the save has shown its own
      // message when it refused or failed.
      SaveCurrentPage(dialog);
      EndProgram();
      break;
    case ui::kIdCancel:
      EndProgram();
      break;
    case IDC_LOAD:
      HandlerOf(currentPage_).Load(dialog);
      break;
    case IDC_SAVE:
      SaveCurrentPage(dialog);
      break;
    case IDC_HELP_BUTTON:
      host_.GetSession().ShowHelp(kHelpFile, Page(currentPage_).title);
      break;
    case IDC_CATEGORY_LIST:
      SwitchPage(dialog);
      break;
    default:
      HandlerOf(currentPage_).Command(dialog, id, code);
      break;
  }
}

void Console::SaveCurrentPage(ui::Dialog& dialog) {
  if (readOnlyPrefix_.empty()) {
    HandlerOf(currentPage_).Save(dialog);
    return;
  }
  host_.MessageBox(&dialog, "Nothing was saved: the Wine prefix " + readOnlyPrefix_ + " is read-only.", caption_,
                   ui::mb::kOk | ui::mb::kIconExclamation);
}

void Console::SwitchPage(ui::Dialog& dialog) {
  const int previous = currentPage_;
  const int selection = dialog.GetSelection(IDC_CATEGORY_LIST);
  // No selection names no page.
  if (selection < 0) return;
  int index = selection + 1;
  // Disabled pages have no list entry: each one up to the chosen entry
  // moves the index on by one.
  for (int i = 1; i <= index && i <= kPageCount; ++i) {
    if (!Page(i).listed) ++index;
  }
  if (index > kPageCount || index == previous) return;

  // The start value of the current page was never entered, so never left.
  if (pageEntered_) HandlerOf(previous).Leave(dialog);
  // The cover hides the page area while the controls change under it.
  dialog.Show(IDC_PAGE_COVER, true);
  Page(index).controls.SetVisible(dialog, true);
  Page(previous).controls.SetVisible(dialog, false);
  dialog.Show(IDC_PAGE_COVER, false);
  currentPage_ = index;
  pageEntered_ = true;
  HandlerOf(index).Init(dialog);
}

void Console::EndProgram() {
  host_.PostQuit(0);
  DestroyMainWindow();
}

void Console::DestroyMainWindow() {
  if (!mainWindowAlive_) return;
  mainWindowAlive_ = false;
  // Destroying the main window first destroys the dialog it owns, then the
  // main window's own destruction posts quit code 1. The last code posted is
  // the exit status, so ending the console by OK, Cancel or Close exits with
  // status 1 (the 0 that OK and Cancel post first is superseded).
  if (dialog_ != nullptr) dialog_->Destroy();
  host_.PostQuit(1);
}

}  // namespace stackconf
