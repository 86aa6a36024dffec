// Post, forward and comment texts as other users wrote them: the microblog's markup of smileys,
// topics, mentions and links, parsed whole (short post and long article) and pass by pass, and
// user names made safe to set into it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "social/microblog/common/MicroBlogCommonMethods.h"
#include "social/microblog/common/MicroblogPostText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  (void)MicroBlogCommonMethods::parseWeiboTopicMessage(text, false, "circle", "12");
  (void)MicroBlogCommonMethods::parseWeiboTopicMessage(text, true, "", "");
  (void)MicroBlogCommonMethods::separateFaceElements(text);
  (void)MicroBlogCommonMethods::separateTopicElements(text, "circle", "12");
  (void)MicroBlogCommonMethods::separateAtElements(text);
  (void)MicroBlogCommonMethods::separateUrlLinkElements(text);
  (void)MicroblogPostText::markupSafeName(text);
  (void)MicroBlogCommonMethods::transformTime(text);
  return 0;
}
