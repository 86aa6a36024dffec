// A control whose request is out is taken until the answer: one intent, one request.
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RequestHold.h"

using namespace plat;

namespace {

TEST(RequestHold, AControlIsTakenUntilItsHoldIsReleasedOrGone) {
  const auto button = std::make_shared<Button>();
  int requests = 0;
  std::vector<std::function<void()>> answers;
  button->addTarget(
      [&](Control&) {
        const auto hold = RequestHold::take(button);
        if (!hold) return;
        ++requests;
        answers.push_back([hold] { hold.release(); });
      },
      kTouchUpInside);
  // Two taps, and the action once more by name, while the request is out: one request.
  button->sendActionsForControlEvents(kTouchUpInside);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(RequestHold::isHeld(*button));
  button->setEnabled(true);  // even a control enabled again by its page
  button->sendActionsForControlEvents(kTouchUpInside);
  EXPECT_EQ(requests, 1);
  answers.front()();
  EXPECT_TRUE(button->isEnabled());
  EXPECT_FALSE(RequestHold::isHeld(*button));
  // The next intent is a request of its own; a request whose answers are dropped unanswered
  // gives the control back too.
  button->sendActionsForControlEvents(kTouchUpInside);
  EXPECT_EQ(requests, 2);
  answers.clear();
  EXPECT_TRUE(button->isEnabled());
  // A control disabled before it was taken stays disabled after.
  button->setEnabled(false);
  RequestHold::take(button).release();
  EXPECT_FALSE(button->isEnabled());
}

TEST(RequestHold, ABarItemIsTakenWithItsView) {
  auto item = std::make_shared<BarButtonItem>("OK", BarButtonItem::Style::Plain, nullptr);
  const auto view = item->barView();
  auto hold = RequestHold::take(item);
  ASSERT_TRUE(hold);
  EXPECT_FALSE(RequestHold::take(item));
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(std::dynamic_pointer_cast<Control>(view)->isEnabled());
  hold = RequestHold();
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(std::dynamic_pointer_cast<Control>(view)->isEnabled());
  // An item freed while held leaves nothing held behind it.
  auto other = std::make_shared<BarButtonItem>("OK", BarButtonItem::Style::Plain, nullptr);
  auto kept = RequestHold::take(other);
  other.reset();
  kept.release();
  auto next = std::make_shared<BarButtonItem>("OK", BarButtonItem::Style::Plain, nullptr);
  EXPECT_TRUE(RequestHold::take(next));
}

}  // namespace
