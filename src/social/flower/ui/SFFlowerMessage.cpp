/*
 * Text counts only when a message exists and is not blank.
 */
#include "social/flower/ui/SFFlowerMessage.h"

#include "foundation/categories/ZXUStringHelper.h"

bool SFFlowerMessage::hasText() const {
  return message && !zxu_stringIsEmpty(message->textMessage);
}
