/*
 * Shows the page the way a caller would and collects what it reports back. SetUp puts up the plain
 * screen and starts listening for the success notice, then open configures a page and presents it.
 * Its close codes go to the delegate and its notices to the observer, both in order of arrival.
 * The helpers that look at or edit the page need open to have run.
 */
#pragma once
// The send-gift page presented over a plain screen, for an item the user owns `itemNum` of, to
// "Alice" (uid 10002); the page's close codes and the success notices are recorded.

#include <memory>
#include <vector>

#include "BackpackScreenFixture.h"
#include "platform/base/Text.h"
#include "platform/base/TextFormat.h"
#include "platform/notify/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "social/backpack/ui/BPSendGiftViewController.h"

struct CloseRecorder : BPSendGiftViewControllerDelegate {
  std::vector<long> codes;
  void onCloseSendGiftViewController(long code) override { codes.push_back(code); }
};

class SendGiftPageTest : public BackpackScreenTest {
 protected:
  void SetUp() override {
    presenter = ui.show(std::make_shared<plat::ViewController>());
    plat::NotificationCenter::defaultCenter()->addObserver(
        BPSendGiftViewController::kSendSuccessNotification,
        [this](const plat::Notification& n) { notices.push_back(n); });
  }

  // The wish is stored as the item type's sendMessage, not on the item itself.
  BPItem item(std::int64_t count = 3, std::string wish = "Happy day") {
    BPItem gift;
    gift.itemId = 5;
    gift.itemNum = count;
    gift.bpItemType = std::make_shared<BPItemType>();
    gift.bpItemType->title = "Rose";
    gift.bpItemType->sendMessage = std::move(wish);
    return gift;
  }

  // Everything is set before the page is presented, so it first appears with its final gift and
  // recipient. Running the animations lets it reach its resting place.
  std::shared_ptr<BPSendGiftViewController> open(BPItem gift) {
    page = std::make_shared<BPSendGiftViewController>();
    page->setDelegate(closes);
    page->setGift(std::move(gift));
    page->setSendToId(10002);
    page->setSendToName("Alice");
    page->setModalPresentationStyle(plat::ModalPresentationStyle::OverCurrentContext);
    presenter->presentViewController(page, false);
    ui.runAnimations();
    return page;
  }
  std::shared_ptr<BPSendGiftViewController> open() { return open(item()); }

  double contentTop() const { return page->contentView()->frame().origin.y; }
  // Sets the wish as the user's edit would leave it (the change handling runs).
  void editWish(const std::string& text, std::optional<std::size_t> caret = std::nullopt) {
    page->wishTextView()->setText(text);
    // The caret counts UTF-16 units and defaults to the end of the text: an "a" followed by one
    // emoji outside the basic plane gives 3, not 2.
    page->wishTextView()->setSelectedRange({caret.value_or(plat::text::utf16Length(text)), 0});
    // Called by hand so the page's change handling sees both the new text and the caret.
    page->textViewDidChange(*page->wishTextView());
  }

  std::shared_ptr<plat::ViewController> presenter;
  std::shared_ptr<BPSendGiftViewController> page;
  std::shared_ptr<CloseRecorder> closes = std::make_shared<CloseRecorder>();
  std::vector<plat::Notification> notices;
};
