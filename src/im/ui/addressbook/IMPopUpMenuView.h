#pragma once
// The IM "+" pop-up menu as the contact pages drive it: built once with its entry flags, shown
// over the page's window, and closed by a second show while it is open. The menu's entries and
// the pages they open belong to the recent-chat list; this is the least of it the address book
// needs until that menu lands.

#include <memory>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

class IMPopUpMenuView : public plat::View {
 public:
  static constexpr unsigned kAddFriends = 0x01;
  static constexpr unsigned kStartGroupChat = 0x02;
  static constexpr unsigned kAddPublicAccount = 0x04;
  static constexpr unsigned kFileAssistant = 0x08;
  static constexpr unsigned kScan = 0x10;
  static constexpr unsigned kFeedbackReport = 0x20;
  static constexpr unsigned kSearchGroups = 0x40;

  IMPopUpMenuView() = default;
  std::string className() const override { return "IMPopUpMenuView"; }

  // setType:isImage:controller:
  void setType(unsigned type, bool isImage, const std::shared_ptr<plat::ViewController>& controller);
  // Shows the menu over the view's window; closes it when it is shown already.
  void showPopUpMenuInView(const std::shared_ptr<plat::View>& view);
  bool isShown() const { return superview() != nullptr; }
  unsigned type() const { return type_; }
  bool isImage() const { return isImage_; }

 private:
  unsigned type_ = 0;
  bool isImage_ = false;
  std::weak_ptr<plat::ViewController> controller_;
};
