/*
 * Checks the helpers that the activity screens share: which text an error or a point in time
 * becomes, how the newest activity id is kept per user, how an avatar address is built, and when
 * the network tip appears. Expected wordings are mostly looked up through text(), so the tests pin
 * the choice of key and its arguments rather than a translation. The helpers depend on the
 * signed-in user, the stored settings and the reachability flag, so the order of steps within a
 * test matters. The last test needs none of this and compares the shipped language files with the
 * list of keys.
 */
#include <filesystem>
#include <fstream>

#include "platform/base/TextFormat.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/activity/ui/ACSingleton.h"
#include "social/activity/ui/ActivityComponentSettings.h"
#include "social/activity/ui/ActivityScreenFixture.h"
#include "social/activity/ui/NSDate+PrettyDate.h"
#include "support/LogCapture.h"
#include "support/ShippedTexts.h"

namespace {

// Wraps code and message in a VXRExtraErrorInfo under the key where parseError looks for a
// server's answer. The domain and status are the same in each case, so only code and message
// decide the text.
plat::Error serverError(const std::string& code, const std::string& message) {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                     plat::Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, plat::Value(info)}}));
}

class ActivityHelpersTest : public ActivityScreenTest {};

TEST_F(ActivityHelpersTest, ErrorTextsFollowTheirOrderAndAreNeverEmpty) {
  // Serves both for lost connections and as the last resort when nothing better can be said.
  const std::string noNetwork = text("Activity_Msg_NoNetwork");
  // The order the cases fix: a connection error gives the network text; a code with a text of its
  // own gives that text, whatever the message; ACT/OUT_OF_SERVICE shows the server's message;
  // another code is named inside the unknown-error text. A blank message or a foreign domain falls
  // back to the network text, so the user never sees an empty one.
  struct Case {
    plat::Error error;
    std::string shown;
  } const cases[] = {
      {plat::Error("NSURLErrorDomain", -1009), noNetwork},
      {plat::Error("NSURLErrorDomain", -1005), noNetwork},
      {plat::Error("NSURLErrorDomain", -1004), noNetwork},
      {serverError("ACT/ACTIVITY_NOT_FOUND", "x"), text("ACT/ACTIVITY_NOT_FOUND")},
      {serverError("ACT/OUT_OF_SERVICE", "活动维护中"), "活动维护中"},
      {serverError("ACT/NEW_CODE", "x"),
       plat::formatText(text("Activity_Msg_UnknownError"), {"ACT/NEW_CODE"})},
      {serverError("ACT/OUT_OF_SERVICE", " "), noNetwork},
      {plat::Error("Other", 3), noNetwork},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ActivityComponentHelper::parseError(c.error), c.shown) << c.error;
}

TEST_F(ActivityHelpersTest, RelativeTimesByTheSecondsBetween) {
  // A fixed reference keeps the cases independent of the clock. The expected clock times and dates
  // hold for the Shanghai time zone.
  const plat::Date reference{1456792215};  // 2016-03-01 08:30:15 in Shanghai
  auto minutes = [](int n) { return plat::formatText(text("actcomment_minis_ago"), {std::to_string(n)}); };
  auto hours = [](int n) { return plat::formatText(text("actcomment_hour_ago"), {std::to_string(n)}); };
  auto yesterday = [](const char* time) { return plat::formatText(text("actcomment_yesterday"), {time}); };
  // Each limit is tested on both sides. Units are cut, not rounded: 119 s is 1 minute and 7199 s
  // is 1 hour. "Yesterday" goes by elapsed seconds, from 86400 up to 172799, not by calendar day:
  // 86399 s before the reference is already 29 February, yet reads as 23 hours. 2016 is a leap
  // year, so 365 days back lands on 2015-03-02, and the earlier year brings the format with a
  // year.
  struct Case {
    double seconds;
    std::string shown;
  } const cases[] = {
      {59, text("actcomment_just_now")},
      {60, minutes(1)},
      {119, minutes(1)},
      {120, minutes(2)},
      {3599, minutes(59)},
      {3600, hours(1)},
      {7199, hours(1)},
      {7200, hours(2)},
      {86399, hours(23)},
      {86400, yesterday("08:30")},
      {172799, yesterday("08:30")},
      {172800, "02-28 08:30"},
      {365 * 86400.0, "2015-03-02"},
      {-600, text("actcomment_just_now")},
  };
  // Seconds count backwards from the reference, so -600 is a time ten minutes ahead, which reads
  // as "just now".
  for (const auto& c : cases)
    EXPECT_EQ(prettyDateWithReference(plat::Date{reference.secondsSince1970 - c.seconds}, reference), c.shown)
        << c.seconds << " s";
}

TEST_F(ActivityHelpersTest, TheNewestIdRecordKeepsTheLargerValue) {
  // No file exists yet for this user, and that reads as "0".
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "0");
  const std::string path = ActivityComponentHelper::maxActivityIdRecordFilePath();
  // The user's id, 77, is a folder in the path, which is what keeps the records of different users
  // apart.
  EXPECT_NE(path.find("/rar.od.irodov.activity/77/plist/max_activity.plist"), std::string::npos) << path;

  ActivityComponentHelper::saveMaxActivityId(12);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "12");
  // 9 is smaller than 12 as a number but larger as text, so this also shows that the ids are
  // compared as numbers.
  ActivityComponentHelper::saveMaxActivityId(9);
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "12");
  ActivityComponentHelper::saveMaxActivityId(30);
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "30");

  // Another user has a record of their own; a record without "max_data" reads empty.
  signIn(78);
  // Signing in as 78 changes the path, and the 30 saved for user 77 is not seen.
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "0");
  std::ofstream(ActivityComponentHelper::maxActivityIdRecordFilePath())
      << plat::Value::dictionary({{"other", "1"}}).toPropertyList();
  // A missing file and a file without the key differ: the first reads "0", the second an empty
  // text.
  EXPECT_EQ(ActivityComponentHelper::getMaxActivityId(), "");
}

TEST_F(ActivityHelpersTest, TheAvatarPageNamesTheUserByTheTemplatesKind) {
  // The chat address takes the user as id together with type=1, while the personal page takes the
  // same user as uid.
  EXPECT_EQ(ActivityComponentHelper::outsidePageAddress("cmp://zad.av.uvariz.ed/chat", 7),
            "cmp://zad.av.uvariz.ed/chat?id=7&type=1");
  EXPECT_EQ(ActivityComponentHelper::outsidePageAddress("cmp://rar.od.irodov.me/personHome", 7),
            "cmp://rar.od.irodov.me/personHome?uid=7");

  LogCapture log;
  auto page = std::make_shared<plat::ViewController>();
  // The page to start from travels inside the context, under this key.
  const plat::Value context = plat::Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", plat::Value(page)}});
  ActivityComponentHelper::goOutsidePageWithContext(context, 7);  // no template configured
  // With a template set, the next two calls can fail only for their own reason: the first has user
  // 0, the second a context without a controller.
  ActivityComponentSettings::setAvatarUrlString("cmp://rar.od.irodov.me/personHome");
  ActivityComponentHelper::goOutsidePageWithContext(context, 0);
  ActivityComponentHelper::goOutsidePageWithContext(plat::Value::dictionary(), 7);
  std::size_t faults = 0;
  for (const auto& line : log.lines())
    faults += line.message.find(ActivityComponentHelper::kAvatarInputFault) != std::string::npos ? 1 : 0;
  // One fault for each of the three refused calls; none of them is dropped silently.
  EXPECT_EQ(faults, 3u);
}

TEST_F(ActivityHelpersTest, TheNetworkCheckShowsItsTipOnlyWhenAsked) {
  setReachable(false);
  // The argument decides only about the tip; the answer is false either way. The silent call comes
  // first, because a tip already on screen would spoil the check that none is shown.
  EXPECT_FALSE(ACSingleton::isNetworkAvaible(false));
  // Lets pending interface work finish, so that a tip on its way would be visible to the search
  // below.
  ui.settle();
  EXPECT_EQ(ui.describe().find(text("Activity_Msg_NoNetwork")), std::string::npos);
  EXPECT_FALSE(ACSingleton::isNetworkAvaible(true));
  ui.settle();
  EXPECT_NE(ui.describe().find(text("Activity_Msg_NoNetwork")), std::string::npos) << ui.describe();
  setReachable(true);
  EXPECT_TRUE(ACSingleton::isNetworkAvaible(true));
}

TEST(ActivityShippedTexts, EveryKeyTheScreensReadHasATextInEachLanguage) {
  // The placeholders each formatted text takes, in order: actListCell_time has two %@,
  // userlistview_current_join_members two %d. Each key here also stands in the list below.
  const std::map<std::string, std::vector<std::string>> formats = {
      {"Activity_Msg_UnknownError", {"%@"}},
      {"actcomment_minis_ago", {"%d"}},
      {"actcomment_hour_ago", {"%d"}},
      {"actcomment_yesterday", {"%@"}},
      {"actListCell_time", {"%@", "%@"}},
      {"actListCell_person", {"%d"}},
      {"actMember_join_act_duration", {"%@"}},
      {"userlistview_not_limit", {"%d"}},
      {"userlistview_current_join_members", {"%d", "%d"}},
      {"actDetail_sign_in_time", {"%@"}},
      {"actDetail_sign_out_time", {"%@"}},
      {"actDetail_sign_in_place", {"%@"}},
      {"actDetail_sign_out_place", {"%@"}},
      {"actDetail_service_duratioin", {"%@"}},
  };
  // The keys the screens read.
  const std::vector<std::string> keys = {
      "Activity_Msg_NoNetwork",
      "Activity_Msg_UnknownError",
      "actcomment_just_now",
      "actcomment_minis_ago",
      "actcomment_hour_ago",
      "actcomment_yesterday",
      "actcomment_current_year_date_format",
      "actcomment_year_date_format",
      "actListCell_time",
      "actListCell_person",
      "actListCell_no_limit",
      "actList_status_notstart",
      "actList_status_begin",
      "actList_status_end",
      "actlist_nav_title",
      "actlist_nav_right_btn",
      "actlist_search_placeholder",
      "actlist_search_prompt",
      "actlist_search_state",
      "actlist_not_has_activity",
      "actlist_area_all",
      "actlist_myactivity_nav_title",
      "actlist_hisactivity_nav_title",
      "commentview_docomment",
      "commentview_do_submit",
      "commentview_text_placeholder",
      "commentview_content_too_long",
      "commentview_latest_comment",
      "commentview_do_no_comments",
      "actComment_nav_title",
      "actComment_content_empty",
      "actComment_success",
      "actComment_fail",
      "actComment_report",
      "actComment_report_finish",
      "actPhoto_cancel",
      "actMember_nav_title",
      "actMember_been_sign_in",
      "actMember_been_sign_out",
      "actMember_been_sign_in_and_out",
      "actMember_join_act_duration",
      "userlistview_join_members",
      "userlistview_not_limit",
      "userlistview_current_join_members",
      "userlistview_no_member",
      "activityphotoview_title",
      "activityphotoview_no_photos",
      "actDetail_nav_title",
      "actDetail_no_location_info",
      "actDetail_edit_apply_form",
      "actDetail_edit_apply_form_success",
      "actDetail_apply_success",
      "actDetail_cancel_applying",
      "actDetail_bottom_btn_apply",
      "actDetail_bottom_btn_not_in_apply_time",
      "actDetail_bottom_btn_activity_end",
      "actDetail_bottom_btn_not_pass_verify",
      "actDetail_bottom_btn_pass",
      "actDetail_bottom_btn_sign_in",
      "actDetail_bottom_btn_been_sign_out",
      "actDetail_bottom_btn_sign_out",
      "actDetail_bottom_btn_apply_verify_not_pass",
      "actDetail_bottom_btn_been_quit",
      "actDetail_bottom_btn_data_exception",
      "actDetail_alert_title_location_not_in",
      "actDetail_alert_title_not_obtain_location",
      "actDetail_alert_content_is_open_location",
      "actDetail_alert_content_is_open_location_and_contact_admin",
      "actDetail_alert_content_location_not_in_prompt",
      "actDetail_alert_content_location_not_in_prompt_sign_out",
      "actmy_no_activity_yet",
      "actDetail_alert_btn_close",
      "actDetail_alert_btn_walk_wrong",
      "actDetail_alert_btn_yes",
      "actDetail_alert_btn_force_sign_in",
      "actDetail_alert_btn_force_sign_out",
      "actDetail_sign_in_success",
      "actDetail_sign_out_success",
      "actDetail_sign_in_time",
      "actDetail_sign_out_time",
      "actDetail_sign_in_place",
      "actDetail_sign_out_place",
      "actDetail_service_duratioin",
      "actDetail_unknown_time",
      "actDetail_sure",
      "actMap_unknown_address",
      "actPhoto_is_deleting_photo",
      "actApplyForm_nav_title",
      "actApplyForm_edit_nav_title",
      "actApplyForm_loading_failed",
      "actMap_nav_title",
      "actMap_i_in_here",
      "actMap_act_place",
      "actPhoto_nav_title",
      "actPhoto_nav_right_btn",
      "actPhoto_no_upload_rights",
      "actPhoto_is_uploading",
  };
  // Only listed keys are checked, so a key newly read by a screen has to be added above, and to
  // the formats as well if its text takes arguments.
  campus::test::expectShippedTexts("ActivityComponentBundle.bundle", keys, formats, "ActivityLanguage");
}

}  // namespace
