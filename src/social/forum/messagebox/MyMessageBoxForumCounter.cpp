/*
 * Sends one asynchronous GET and reduces its JSON answer to a single count.
 */
#include "social/forum/messagebox/MyMessageBoxForumCounter.h"

void MyMessageBoxForumCounter::getUnreadCounter(std::function<void(std::uint32_t threadNum)> success,
                                                forum::Failure failure) const {
  sendAsync(
      Verb::Get, Request{kTimeKey, "counters/unread"}, plat::Value(),
      [success = std::move(success), failure](const plat::Value& json) {
        const plat::Value& threadNum = json["thread_num"];
        // An answer of {"thread_num": 5} gives 5 and {} gives 0, but {"thread_num": "5"} fails,
        // since text is not taken as a number. The failure callback serves both this case and
        // sendAsync, hence its copy in the lambda.
        if (!(json.isNull() || json.isDictionary()) || !(threadNum.isNull() || threadNum.isNumber())) {
          if (failure)
            failure(plat::Error::withDescription(forum_model::kErrorDomain,
                                                 forum_model::kErrorInvalidJSONDictionary,
                                                 "the unread counter does not read"));
          return;
        }
        if (success)
          success(threadNum.isNull() ? 0 : static_cast<std::uint32_t>(threadNum.unsignedLongLongValue()));
      },
      failure);
}
