#include "orvsetup/wizard/setup_main.h"

#include <string>
#include <utility>

#include "orvsetup/writers/answers_store.h"
#include "platform/prefix_check.h"
#include "suite/prefix_problem.h"

namespace orvsetup {

int SetupMain(ui::Host& host, FinishProcedure finish) {
  // A second start hands the focus to the open wizard and changes nothing.
  if (!host.ClaimSingleInstance(kProgramName)) return 1;
  // Every page's answers are kept in orvmain.ini in the Windows directory as
  // the page is left, so a prefix it cannot write is refused before the
  // wizard opens, with what is wrong in it, rather than on every Next.
  const platform::PrefixState prefix = platform::CheckWinePrefix();
  if (prefix.problem != platform::PrefixProblem::kNone) {
    std::string text = suite::DescribePrefixProblem(prefix);
    if (prefix.problem == platform::PrefixProblem::kReadOnly) text += " The wizard cannot save its answers there.";
    return suite::RefuseToStart(host, kWarningCaption, kProgramName, text);
  }
  // The main window's creation runs the whole wizard; when it has ended the
  // window closes and posts the quit message.
  RunWizardDialog(host, std::move(finish));
  host.PostQuit(0);
  return host.RunMessageLoop(nullptr, {});
}

}  // namespace orvsetup
