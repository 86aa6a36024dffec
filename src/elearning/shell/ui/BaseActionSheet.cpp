/*
 * Builds an action sheet that listens for a release notification and dismisses itself when it
 * arrives. The factory does the registration, the notification leads to releaseSelf, and both
 * releaseSelf and the destructor take the registration back.
 */
#include "elearning/shell/ui/BaseActionSheet.h"

#include "platform/notify/NotificationCenter.h"

// Sheets have to come from here to react to the notification: the constructor registers nothing,
// since no shared_ptr to the sheet exists yet at that point.
std::shared_ptr<BaseActionSheet> BaseActionSheet::create(std::string title,
                                                         std::weak_ptr<plat::AlertViewDelegate> delegate,
                                                         std::string cancelButtonTitle,
                                                         std::string destructiveButtonTitle,
                                                         std::vector<std::string> otherButtonTitles) {
  auto sheet =
      std::make_shared<BaseActionSheet>(std::move(title), std::move(cancelButtonTitle),
                                        std::move(destructiveButtonTitle), std::move(otherButtonTitles));
  sheet->setDelegate(std::move(delegate));
  // The stored callback holds the sheet weakly, so the callback itself does not keep it alive; the
  // lock then holds it for the length of releaseSelf.
  const std::weak_ptr<BaseActionSheet> weakSheet = sheet;
  plat::NotificationCenter::defaultCenter()->addObserver(sheet, kReleaseNotification,
                                                         [weakSheet](const auto&) {
                                                           if (const auto s = weakSheet.lock())
                                                             s->releaseSelf();
                                                         });
  return sheet;
}

BaseActionSheet::BaseActionSheet(std::string title, std::string cancelButtonTitle,
                                 std::string destructiveButtonTitle,
                                 std::vector<std::string> otherButtonTitles)
    : plat::ActionSheet(std::move(title), std::move(cancelButtonTitle), std::move(destructiveButtonTitle),
                        std::move(otherButtonTitles)) {}

// Covers a sheet that ends without the notification ever being posted.
BaseActionSheet::~BaseActionSheet() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
}

// The observer goes first, so a further post during or after the dismissal does not dismiss the
// sheet a second time.
void BaseActionSheet::releaseSelf() {
  plat::NotificationCenter::defaultCenter()->removeObserver(this);
  // Dismissing takes the sheet off its window, which is all the leaving of a superview there is.
  dismissWithClickedButtonIndex(1, false);
}
