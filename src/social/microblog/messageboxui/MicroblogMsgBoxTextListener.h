#pragma once
// Hands the taps on a message-box row's texts (topics, mentions, links) to the row's handler,
// which answers them as it does on a timeline.

#include <memory>

#include "social/microblog/postview/MicroblogWeiboTextView.h"

class MicroBlogBaseCellHandler;

class MicroblogMsgBoxTextListener : public MicroblogWeiboTextViewDelegate {
 public:
  explicit MicroblogMsgBoxTextListener(std::weak_ptr<MicroBlogBaseCellHandler> handler)
      : handler_(std::move(handler)) {}

  void onClickTopicLink(const std::shared_ptr<QYVTopicElement>& element) override;
  void onClickAtFriendLink(const std::shared_ptr<QYVAtFriendElement>& element) override;
  void onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) override;

 private:
  std::weak_ptr<MicroBlogBaseCellHandler> handler_;
};
