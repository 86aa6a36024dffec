// The change-notification payload and the notification names.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/notify/NotificationCenter.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"

namespace {

using Ptr = MicroblogNotificationObject::Ptr;

// Which fields of a payload are set.
std::string setFields(const MicroblogNotificationObject& o) {
  // Names are joined in the order of the add calls below, so an expected text has to follow that
  // order: "microblogID,commentInfo", never the reverse.
  std::string fields;
  auto add = [&](bool set, const char* name) {
    if (set) fields += (fields.empty() ? "" : ",") + std::string(name);
  };
  // "Set" means different from the empty value: a non-empty text or list, a number other than 0, a
  // pointer that is not null. A field deliberately given its empty value would not be listed.
  add(!o.microblogID.empty(), "microblogID");
  add(o.microblogInfo.has_value(), "microblogInfo");
  add(o.commentNumber != 0, "commentNumber");
  add(!o.commentID.empty(), "commentID");
  add(o.commentInfo != nullptr, "commentInfo");
  add(!o.voteID.empty(), "voteID");
  add(!o.voteResults.empty(), "voteResults");
  add(o.microblogFavorite != nullptr, "microblogFavorite");
  return fields;
}

TEST(MicroblogNotificationObjectTest, EachInitialiserSetsOnlyItsFields) {
  MicroblogInfo post;
  post.microBlogID = "m";
  // The comment class is only declared here: a stand-in pointer that is never dereferenced.
  const auto owner = std::make_shared<int>(0);
  // This shared_ptr shares ownership with `owner` but stores another pointer type. When the last
  // reference goes, the int is freed and no destructor of CmtIrtComment is needed, which an only
  // declared class could not offer.
  const std::shared_ptr<CmtIrtComment> comment(owner, reinterpret_cast<CmtIrtComment*>(owner.get()));
  const auto favorite = std::make_shared<MicroblogFavorite>();
  // The table holds functions, not finished payloads. Several of them call initWithMID, where the
  // type of the second argument (comment, post or favourite) picks the overload and so the field
  // that is filled.
  const std::vector<std::pair<std::function<Ptr()>, std::string>> cases = {
      {[] { return MicroblogNotificationObject::initWithMID("m"); }, "microblogID"},
      {[&] { return MicroblogNotificationObject::initWithMicroblog(post); }, "microblogInfo"},
      {[&] { return MicroblogNotificationObject::initWithMID("m", comment); }, "microblogID,commentInfo"},
      {[] { return MicroblogNotificationObject::initWithMIDAndCid("m", "c"); }, "microblogID,commentID"},
      {[&] { return MicroblogNotificationObject::initWithMID("m", post); }, "microblogID,microblogInfo"},
      {[] { return MicroblogNotificationObject::initWithVoteID("v", {MicroblogVoteResult{}}); },
       "voteID,voteResults"},
      {[&] { return MicroblogNotificationObject::initWithMID("m", favorite); },
       "microblogID,microblogFavorite"},
  };
  // The temporary payload from make() lives until the end of the full expression, long enough for
  // setFields to read it through the reference.
  for (const auto& [make, expected] : cases)
    EXPECT_EQ(setFields(*make()), expected);

  // Observers receive the very objects: a favourite changed through the payload is the post's.
  const auto change = MicroblogNotificationObject::initWithMID("m", favorite);
  // A centre made for this test, so no observers registered elsewhere take part.
  const auto center = std::make_shared<plat::NotificationCenter>();
  center->addObserver(mb_notification::kAddFavorite, [](const plat::Notification& n) {
    n.object.as<MicroblogNotificationObject>()->microblogFavorite->favoriteID = 77;
  });
  // The observer has to run before post() returns, as the next line already checks its effect: the
  // 77 was written through the payload and is read through the test's own pointer.
  center->post(mb_notification::kAddFavorite, plat::Value(change));
  EXPECT_EQ(favorite->favoriteID, 77u);
  // Compares the two pointers by address only, so the comment object itself is not touched.
  EXPECT_EQ(MicroblogNotificationObject::initWithMID("m", comment)->commentInfo, comment);
}

TEST(MicroblogNotificationObjectTest, NamesAreTheSystemsOwn) {
  // The texts are written out because they follow no single pattern: "MicroBlogAddPraise",
  // "Microblog_Login_Success" and "kMicroBlogStopAdCellTimerScroll" differ in case, underscores
  // and prefix. A new constant is covered only once it gets a row here.
  const std::vector<std::pair<const char*, const char*>> names = {
      {mb_notification::kDeleteMicroBlog, "MicroBlogDeleteMicroBlog"},
      {mb_notification::kAddPraise, "MicroBlogAddPraise"},
      {mb_notification::kDeletePraise, "MicroBlogDeletePraise"},
      {mb_notification::kAddNewComment, "MicroBlogAddNewComment"},
      {mb_notification::kDeleteComment, "MicroBlogDeleteComment"},
      {mb_notification::kAddFavorite, "MicroBlogAddFavorite"},
      {mb_notification::kDeleteFavorite, "MicroBlogDeleteFavorite"},
      {mb_notification::kPostVoteSuccess, "MicroBlogPostVoteSuccess"},
      {mb_notification::kAddNewMicroBlog, "MicroBlogAddNewMicroBlog"},
      {mb_notification::kAddNewForward, "MicroBlogAddNewForward"},
      {mb_notification::kStopPlayAudio, "mb_microblog_notification_stop_play_audio"},
      {mb_notification::kChangeEditButtonStyle, "MicroblogChangeEditButtonStyle"},
      {mb_notification::kAllUnreadMessageBoxNumUpdated, "AllUnreadMessageBoxNumUpdated"},
      {mb_notification::kMessageBoxUnreadMessageNumUpdated, "MessageBoxUnreadMessageNumUpdated"},
      {mb_notification::kSelectAtResult, "MicroblogSelectAtResult"},
      {mb_notification::kSelectOrgSuccess, "microblog_select_org_success"},
      {mb_notification::kEditLBSLocation, "MicroblogEditLBSLocation"},
      {mb_notification::kLoginSuccess, "Microblog_Login_Success"},
      {mb_notification::kPersonAvatarChanged, "PersonAvatarChanged"},
      {mb_notification::kStartAdCellTimerScroll, "kMicroBlogStartAdCellTimerScroll"},
      {mb_notification::kStopAdCellTimerScroll, "kMicroBlogStopAdCellTimerScroll"},
  };
  // The constants are C strings, so EXPECT_STREQ compares their characters; EXPECT_EQ would
  // compare addresses.
  for (const auto& [constant, text] : names)
    EXPECT_STREQ(constant, text);
}

}  // namespace
