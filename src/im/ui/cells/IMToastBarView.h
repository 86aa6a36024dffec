#pragma once
// The banner of the chat page that shows how many messages are not read while the first of them
// is out of view; a tap asks the delegate to bring that message into view.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class IMToastBarViewDelegate {
 public:
  virtual ~IMToastBarViewDelegate() = default;
  virtual void onToastBarViewClick() = 0;
};

class IMToastBarView : public plat::View {
 public:
  // Builds the label (the banner's width, 32 high) and the tap; the tap holds the view weakly.
  static std::shared_ptr<IMToastBarView> init();
  IMToastBarView();
  std::string className() const override { return "IMToastBarView"; }

  std::uint64_t unReadMsgCount() const { return unReadMsgCount_; }
  // The bundle's "chat_last_unread_msg" with the count, or "You have %@ messages not read".
  void setUnReadMsgCount(std::uint64_t count);
  void onClick();
  std::weak_ptr<IMToastBarViewDelegate> delegate;
  const std::shared_ptr<plat::Label>& unReadLabel() const { return unReadLabel_; }
  void layoutSubviews() override;

 private:
  std::uint64_t unReadMsgCount_ = 0;
  std::shared_ptr<plat::Label> unReadLabel_;
};
