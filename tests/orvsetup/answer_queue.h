#pragma once
// The answers a test gives to the questions a fake asks, in order (true is
// Yes). A question with no answer left fails the test and is answered No.
#include <gtest/gtest.h>

#include <deque>
#include <string_view>

namespace orvsetup::testing {

struct AnswerQueue : std::deque<bool> {
  using std::deque<bool>::deque;
  using std::deque<bool>::operator=;

  bool Answer(std::string_view question) {
    if (empty()) {
      ADD_FAILURE() << "unexpected question: " << question;
      return false;
    }
    const bool yes = front();
    pop_front();
    return yes;
  }
};

}  // namespace orvsetup::testing
