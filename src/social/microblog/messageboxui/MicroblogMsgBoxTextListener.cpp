/*
 * Forwards taps on topics, mentions and links in a row's text to the cell handler.
 */
#include "social/microblog/messageboxui/MicroblogMsgBoxTextListener.h"

#include "social/microblog/common/MicroBlogBaseCellHandler.h"

void MicroblogMsgBoxTextListener::onClickTopicLink(const std::shared_ptr<QYVTopicElement>& element) {
  // The handler is held weakly; locking it keeps it alive for the call, and a tap without handler
  // or element does nothing.
  if (const auto h = handler_.lock(); h && element)
    h->topicDidClick(element->topic, element->GUID, element->linkString);
}

void MicroblogMsgBoxTextListener::onClickAtFriendLink(const std::shared_ptr<QYVAtFriendElement>& element) {
  if (const auto h = handler_.lock(); h && element) h->atFriendDidClick(element->friendId);
}

void MicroblogMsgBoxTextListener::onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) {
  if (const auto h = handler_.lock(); h && element) h->urlLinkDidClick(element->linkText);
}
