#pragma once
// The banner of the chat page that counts the messages unread above the visible rows; a tap asks
// its delegate to bring the first of them into view.

#include <memory>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class IMToastBarViewDelegate {
 public:
  virtual ~IMToastBarViewDelegate() = default;
  virtual void onToastBarViewClick() = 0;
};

class IMToastBarView : public plat::View {
 public:
  static constexpr const char* kTextKey = "chat_last_unread_msg";
  static constexpr const char* kFallbackFormat = "You have %@ messages not read";
  static constexpr double kLabelHeight = 32;

  IMToastBarView();
  std::string className() const override { return "IMToastBarView"; }

  unsigned long unReadMsgCount() const { return unReadMsgCount_; }
  // Stores the count and shows its text.
  void setUnReadMsgCount(unsigned long count);
  std::shared_ptr<IMToastBarViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<IMToastBarViewDelegate> delegate) { delegate_ = std::move(delegate); }
  const std::shared_ptr<plat::Label>& unReadLabel();
  void onClick();
  void layoutSubviews() override;

 private:
  unsigned long unReadMsgCount_ = 0;
  std::weak_ptr<IMToastBarViewDelegate> delegate_;
  std::shared_ptr<plat::Label> unReadLabel_;
  bool tapInstalled_ = false;
};
