#pragma once
// The wizard's resource script as the program will embed it, parsed once for
// the test program.
#include <gtest/gtest.h>

#include <optional>

#include "ui/embedded_files.h"
#include "ui/resource_script.h"

namespace orvsetup::testing {

inline const ui::ResourceScript& WizardScript() {
  static const std::optional<ui::ResourceScript> parsed = [] {
    const auto rc = ui::EmbeddedFile("orvsetup.rc");
    EXPECT_TRUE(rc.has_value()) << "orvsetup.rc is not embedded";
    ui::ParseError error;
    auto script = ui::ParseResourceScript(rc.value_or(""), "orvsetup.rc", &error, ui::EmbeddedFile);
    EXPECT_TRUE(script.has_value()) << error.ToString();
    return script;
  }();
  static const ui::ResourceScript empty;
  return parsed ? *parsed : empty;
}

}  // namespace orvsetup::testing
