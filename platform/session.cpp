// What the session services of both builds share.
#include "platform/session.h"

namespace platform {

void RebootSystem(const TellUser& tell) {
  tell("The changes take effect after the computer is restarted.\n\n"
       "This program does not restart the computer: please restart it yourself.");
}

}  // namespace platform
