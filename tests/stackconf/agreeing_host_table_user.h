#pragma once
// A user of the host table who is told nothing and says yes to every
// duplicate name: what the benchmarks and the fuzz target edit through.
#include <string>

#include "stackconf/pages/host_table.h"

namespace stackconf::testing {

class AgreeingHostTableUser : public HostTableUser {
 public:
  void RefuseHostName(NameRule) override {}
  void RefuseDuplicateAddress(const std::string&) override {}
  bool ConfirmDuplicateName(const std::string&) override { return true; }
  void RefuseLocalhostDelete() override {}
  void RefuseLineBreak() override {}
};

}  // namespace stackconf::testing
