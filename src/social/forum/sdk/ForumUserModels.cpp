#include "social/forum/sdk/ForumUserModels.h"

namespace {
using forum_model::number;
using forum_model::text;
}  // namespace

const ZXUFieldTable<ForumImageSession>& ForumImageSession::fields() {
  using M = ForumImageSession;
  static const auto table = ZXUFieldTable<M>("ForumImageSession")
                                .field("uid", &M::uid, number())
                                .field("session", &M::session, text())
                                .required()
                                .field("path", &M::path, text());
  return table;
}

const ZXUFieldTable<ForumUnreadCounter>& ForumUnreadCounter::fields() {
  using M = ForumUnreadCounter;
  static const auto table = ZXUFieldTable<M>("ForumUnreadCounter")
                                .field("uid", &M::uid, number())
                                .required()
                                .field("thread_num", &M::threadNum, number());
  return table;
}
