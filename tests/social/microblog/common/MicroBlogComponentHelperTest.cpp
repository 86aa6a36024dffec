/*
 * Exercises the helper that the microblog screens share: skin lookups, error texts, analytics, web
 * pages, per-user files, drafts, settings and the favourite toggle. Calls to other components land
 * in the fixture's componentRecord, which the tests read back, and which also supplies the answers
 * to favourite requests. File tests depend on who is signed in, since most paths are built from
 * the current uid. The favourite tests replace the icon upload with a stub, start a toggle, and
 * run the main loop until the answer has reached the post.
 */
#include <sys/stat.h>

#include <fstream>

#include "foundation/audio/ZXUAudioPlayer.h"
#include "platform/files/AtomicFile.h"
#include "platform/notify/NotificationCenter.h"
#include "rest/VXRExtraErrorInfo.h"
#include "social/microblog/common/MicroBlogFavoriteToggle.h"
#include "social/microblog/common/MicroblogCommonFixture.h"
#include "social/microblog/common/UIMicroblogInfo.h"
#include "social/microblog/service/MicroblogNotificationNames.h"
#include "social/microblog/service/MicroblogNotificationObject.h"
#include "usercenter/sdk/UCEUserAvtarManager.h"

namespace {

using plat::Value;
using Helper = MicroBlogComponentHelper;

// The code and message travel inside the user info rather than in the error's own domain and
// number, so parseError has to unpack them from there.
plat::Error serverError(const std::string& code, const std::string& message = "server says") {
  auto info = std::make_shared<VXRExtraErrorInfo>();
  info->code = code;
  info->message = message;
  return plat::Error("com.jw.vqj.oqx.error.url.domain", 400,
                     Value::dictionary({{VXRURLStatusCodeNo2xxErrorKey, Value(info)}}));
}

// Tells a rewritten file from an untouched one, which the content can't do when the same text is
// saved twice. Returns 0 when the file can't be read by stat, so a caller must rule out 0 before
// comparing.
ino_t inode(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

using MicroblogHelperTest = MicroblogCommonTest;

TEST_F(MicroblogHelperTest, FontsCarryTheStepAndColoursComeFromTheMicroblogSkin) {
  // Both body fonts are read at the same step: character_3 and character_12 come out at 17 points
  // and differ only in weight.
  setFONT_LEVEL_INDEX(2);
  const auto regular = Helper::fontWithKey("character_3");
  ASSERT_TRUE(regular);
  EXPECT_EQ(regular->pointSize(), 17);
  EXPECT_FALSE(regular->isBold());
  const auto bold = Helper::fontWithKey("character_12");
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->pointSize(), 17);
  EXPECT_TRUE(bold->isBold());
  EXPECT_TRUE(Helper::fontWithKey("character_2")->isBold());
  // An unknown key gives no font at all, unlike a colour key, which has the default skin to fall
  // back on.
  EXPECT_FALSE(Helper::fontWithKey("character_99"));

  EXPECT_EQ(Helper::colorWithKey("color_3"), plat::Color(0x33 / 255.0, 0x66 / 255.0, 0xCC / 255.0));
  // A key the microblog skin lacks falls back to the default skin.
  EXPECT_EQ(Helper::colorWithKey("color_1"), plat::Color(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0));
  EXPECT_EQ(Helper::imageNamed("card_bkg").name(), "card_bkg");
}

TEST_F(MicroblogHelperTest, ParseErrorFollowsItsRules) {
  EXPECT_EQ(Helper::parseError(plat::Error("NSURLErrorDomain", -1009)), "no connection");
  EXPECT_EQ(Helper::parseError(plat::Error("NSURLErrorDomain", -1003)), "no connection");
  EXPECT_EQ(Helper::parseError(serverError("CS/OUT_OF_SERVICE", "down for repair")), "down for repair");
  // For this code parseError passes the server's message on, while showMicroblogError reports it
  // as unknown.
  EXPECT_EQ(Helper::parseError(serverError("MYPAGE/OUT_OF_SERVICE", "later")), "later");
  EXPECT_EQ(Helper::parseError(serverError("MBLOG/MICROBLOG_NOT_FOUND")), "post gone");
  EXPECT_EQ(Helper::parseError(serverError("MBLOG/NEW_CODE")), "unknown(MBLOG/NEW_CODE)");
  // A code holding a placeholder is inserted as it stands.
  EXPECT_EQ(Helper::parseError(serverError("X/%@")), "unknown(X/%@)");
  // Only this one system text is swapped for the bundle's wording; another description, such as
  // "disk full", passes through unchanged.
  EXPECT_EQ(
      Helper::parseError(plat::Error("d", 7, Value::dictionary({{"NSLocalizedDescription", "请求失败"}}))),
      "request failed");
  EXPECT_EQ(
      Helper::parseError(plat::Error("d", 7, Value::dictionary({{"NSLocalizedDescription", "disk full"}}))),
      "disk full");
}

TEST_F(MicroblogHelperTest, AnalyticsCarriesTheOperationAndTheUserAndBlankNamesSendNothing) {
  // The uid is read from the signed-in user and sent as a string, "1234", inside operate_param.
  signIn(1234);
  Helper::weiboBuriedpointWithOperateName("microblog_open");
  Helper::weiboBuriedpointWithOperateName("  ");
  Helper::weiboBuriedpointWithOperateName("");
  const auto heard = componentRecord().heard("analytics");
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].second,
            Value::dictionary({{"operate_name", "microblog_open"},
                               {"operate_param", Value::dictionary({{"user_id", "1234"}})}}));
}

TEST_F(MicroblogHelperTest, WebPagesOpenInTheWebComponentWithTheEncodedAddress) {
  Helper::gotoWebPage("https://campus.example.com/a?b=1&c=d e", Value::dictionary(), false);
  Helper::gotoWebPage("https://campus.example.com/", Value::dictionary(), true);
  // Only http(s): other schemes never reach the web page component.
  Helper::gotoWebPage("javascript:alert(1)", Value::dictionary(), true);
  Helper::gotoWebPage("file:///etc/passwd", Value::dictionary(), true);
  // Held while the reference to pages is in use, because the record is shared with the component
  // callbacks that write it.
  std::lock_guard lock(componentRecord().mutex);
  const auto& pages = componentRecord().pages;
  ASSERT_EQ(pages.size(), 2u);
  // The address is itself a query value, so its own "?", "&" and "=" must be escaped. Otherwise
  // "&c=d e" would be read as a further parameter of the outer address. Passing false as the last
  // argument adds menu_ids=none; the second page, opened with true, lacks it.
  EXPECT_EQ(pages[0],
            "cmp://com.jw.vqj.webviewcomponent/web?wantLoadURL="
            "https%3A%2F%2Fcampus.example.com%2Fa%3Fb%3D1%26c%3Dd%20e&left_button=close&menu_ids=none");
  EXPECT_EQ(pages[1],
            "cmp://com.jw.vqj.webviewcomponent/"
            "web?wantLoadURL=https%3A%2F%2Fcampus.example.com%2F&left_button=close");
}

TEST_F(MicroblogHelperTest, PerUserFoldersAndFileNamesFromOutsideStayInTheirFolder) {
  signIn(42);
  const std::string folder = userFolder(42);
  EXPECT_EQ(Helper::audioDirectoryPath(), folder + "/audio");
  EXPECT_EQ(Helper::videoDirectoryPath(), folder + "/video");
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/audio"));
  EXPECT_TRUE(std::filesystem::is_directory(folder + "/video"));
  EXPECT_EQ(Helper::textBlogDraftsFilePath(), folder + "/plist/text_blog_drafts.plist");
  EXPECT_EQ(Helper::myThemeFilePath(), folder + "/plist/favoriteTheme.plist");
  EXPECT_EQ(Helper::getMaxIdFilePath(), folder + "/plist/microblog_max_id.plist");
  // The settings file lies under the documents folder and not under a user's folder, which is why
  // its values are shared between users.
  EXPECT_EQ(Helper::weiboSettingFilePath(), documents() + "/rar.od.irodov.weibo/plist/weiboSetting.plist");

  // The temporary names are made from the current time in whole seconds, so the clock is set first
  // and the expected name is printed from that same clock.
  setNow(2026, 3, 1, 8, 0, 0);
  const double seconds = plat::Date::now().secondsSince1970;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%.0f", seconds);
  EXPECT_EQ(Helper::tmpAudioPath(), folder + "/audio/" + expected + ".wav");
  EXPECT_EQ(Helper::tmpVideoPath(), folder + "/video/" + expected + ".mp4");

  EXPECT_EQ(Helper::wavFilePathByName("d-1"), folder + "/audio/d-1.wav");
  EXPECT_EQ(Helper::amrFilePathByName("d-1"), folder + "/audio/d-1.amr");
  EXPECT_EQ(Helper::videoPathByName("d-1"), folder + "/video/d-1.mp4");
  // These names would leave the folder, name the folder itself or be empty. The last one needs the
  // explicit length 3: built from the literal alone, the string would end at the NUL and become a
  // plain "a". A rejected name yields no path.
  for (const std::string& bad :
       std::vector<std::string>{"../x", "a/b", "", "..", ".", std::string("a\0b", 3)}) {
    EXPECT_FALSE(Helper::wavFilePathByName(bad)) << bad;
    EXPECT_FALSE(Helper::amrFilePathByName(bad)) << bad;
    EXPECT_FALSE(Helper::videoPathByName(bad)) << bad;
  }

  // Nobody signed in: the folder of uid 0.
  UCManager::setCurrentUser(nullptr);
  EXPECT_EQ(Helper::audioDirectoryPath(), userFolder(0) + "/audio");
}

TEST_F(MicroblogHelperTest, TextDraftsAreWrittenOnlyWhenTheyChange) {
  signIn(7);
  const std::string path = Helper::textBlogDraftsFilePath();
  // A blank key or a missing text counts as success with nothing to do, and must not even create
  // the file.
  EXPECT_TRUE(Helper::saveTextBlogDraft("hello", " "));
  EXPECT_TRUE(Helper::saveTextBlogDraft(std::nullopt, "post"));
  EXPECT_FALSE(std::filesystem::exists(path));

  EXPECT_TRUE(Helper::saveTextBlogDraft("hello", "post"));
  // The inode is remembered to see whether a save touched the file. Saving the same text must keep
  // it, while a changed text must replace the file and so give another inode.
  const ino_t first = inode(path);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(Helper::saveTextBlogDraft("hello", "post"));
  EXPECT_EQ(inode(path), first) << "the same text is not written again";
  EXPECT_TRUE(Helper::saveTextBlogDraft("hello again", "post"));
  EXPECT_NE(inode(path), first);
  EXPECT_TRUE(Helper::saveTextBlogDraft("other", "forward"));

  EXPECT_EQ(Helper::getTextBlogDraftWithKey("post"), "hello again");
  EXPECT_EQ(Helper::getTextBlogDraftWithKey("forward"), "other");
  EXPECT_FALSE(Helper::getTextBlogDraftWithKey(""));
  // All text drafts of a user share one file under their keys, so clearing "post" has to write
  // back the rest and leave "forward" readable.
  EXPECT_TRUE(Helper::clearTextBlogDraftWithKey("post"));
  EXPECT_FALSE(Helper::getTextBlogDraftWithKey("post"));
  EXPECT_EQ(Helper::getTextBlogDraftWithKey("forward"), "other");

  // Comment drafts live in memory only.
  Helper::saveCommentDraft("nice", "comment-1");
  // An empty key stores nothing, and reading with an empty key finds nothing.
  Helper::saveCommentDraft("ignored", "");
  EXPECT_EQ(Helper::getCommentDraftWithKey("comment-1"), "nice");
  EXPECT_FALSE(Helper::getCommentDraftWithKey(""));
  Helper::clearCommentDraftWithKey("comment-1");
  EXPECT_FALSE(Helper::getCommentDraftWithKey("comment-1"));
  Helper::saveCommentDraft("again", "comment-2");
  Helper::removeAllCommentDrafts();
  EXPECT_FALSE(Helper::getCommentDraftWithKey("comment-2"));
}

TEST_F(MicroblogHelperTest, StoredValuesArePerUserButTheSettingsFileIsShared) {
  // Missing files read as nothing, 0 and NO.
  signIn(1);
  EXPECT_FALSE(Helper::microblogMaxId());
  EXPECT_EQ(Helper::getFontIndex(), 0);
  EXPECT_FALSE(Helper::getHotListGuideState());

  // Larger than 32 bits can hold, so a narrowing anywhere on the way to the file or back would
  // change the number. It is stored and returned as a string.
  Helper::saveMicroblogMaxId(9'000'000'001ULL);
  EXPECT_TRUE(Helper::saveTextBlogDraft("one's draft", "post"));
  Helper::saveFontSizeWithIndex(-2);
  Helper::saveHotListGuideStatu(true);
  EXPECT_EQ(Helper::microblogMaxId(), "9000000001");
  const Value stored = Value::fromPropertyList(*plat::AtomicFile::read(Helper::getMaxIdFilePath()));
  EXPECT_EQ(stored, Value::dictionary({{"max_id", "9000000001"}}));
  // The index is kept as a string and the flag as a boolean, in one dictionary. The exact
  // comparison holds the stored form in place for settings files already on disk.
  const Value settings = Value::fromPropertyList(*plat::AtomicFile::read(Helper::weiboSettingFilePath()));
  EXPECT_EQ(settings, Value::dictionary({{"font_index", "-2"}, {"hot_list_guide_show", true}}));

  signIn(2);
  // The second user has neither a max id nor a draft, yet sees the font index and the guide flag
  // the first user saved.
  EXPECT_FALSE(Helper::microblogMaxId());
  EXPECT_FALSE(Helper::getTextBlogDraftWithKey("post"));
  EXPECT_EQ(Helper::getFontIndex(), -2);
  EXPECT_TRUE(Helper::getHotListGuideState());
  // Written as user 2 and read back as user 1 below. The write must change only its own key, so
  // the index of -2 has to survive it.
  Helper::saveHotListGuideStatu(false);

  signIn(1);
  EXPECT_EQ(Helper::getTextBlogDraftWithKey("post"), "one's draft");
  EXPECT_FALSE(Helper::getHotListGuideState());
  EXPECT_EQ(Helper::getFontIndex(), -2) << "one key written leaves the other";

  // An unreadable file reads as nothing and is replaced by the next write.
  std::ofstream(Helper::getMaxIdFilePath()) << "not a plist";
  EXPECT_FALSE(Helper::microblogMaxId());
  Helper::saveMicroblogMaxId(5);
  EXPECT_EQ(Helper::microblogMaxId(), "5");
}

TEST_F(MicroblogHelperTest, StoppingAudioStopsThePlayerAndTellsTheAudioViews) {
  int told = 0;
  [[maybe_unused]] auto token = plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kStopPlayAudio, [&](const plat::Notification&) { ++told; });
  // With no player running the call posts nothing, so the count stays 0. stopDownloadAudio posts
  // the notification once even then.
  Helper::stopPlayAudio();  // nothing plays
  EXPECT_EQ(told, 0);
  Helper::stopDownloadAudio();
  EXPECT_EQ(told, 1);
}

// ---- favourites

class MicroblogFavoriteTest : public MicroblogCommonTest {
 protected:
  // Prepares a signed-in user 500 and a post by user 77. The post id holds a space and an
  // ampersand on purpose, so that an escaped id and a raw one look different in the expected
  // values.
  MicroblogFavoriteTest() {
    signIn(500);
    post->microblog.microBlogID = "p 1&2";
    post->microblog.userID = 77;
    post->microblog.content = "a post";
    post->orgId = 3;
    post->vOrgId = 4;
    // The stub logs what it is asked to upload and either answers with a fixed id or fails,
    // depending on uploadFails. It reads that flag when called, so a test can change it between
    // two toggles. The lock covers the log, as the call need not come on the main thread.
    Helper::setFavoriteIconUpload([this](const plat::Image& icon, std::uint64_t uid, std::uint64_t orgId,
                                         std::uint64_t vOrgId,
                                         plat::Error* error) -> std::optional<std::string> {
      std::lock_guard lock(componentRecord().mutex);
      uploads.push_back(icon.name() + "/" + std::to_string(uid) + "/" + std::to_string(orgId) + "/" +
                        std::to_string(vOrgId));
      if (uploadFails) {
        if (error) *error = plat::Error("ContentServiceErrorDomain", 1);
        return std::nullopt;
      }
      return std::string("md5-of-icon");
    });
    // Both notices go into one list with their name in front, which lets a test check kind and
    // order together. The notice must also carry the same favourite record as the post, so that
    // listeners see the state just set.
    for (const char* name : {mb_notification::kAddFavorite, mb_notification::kDeleteFavorite})
      tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
          name, [this, name](const plat::Notification& n) {
            notices.push_back(std::string(name) + ":" +
                              n.object.as<MicroblogNotificationObject>()->microblogID);
            EXPECT_EQ(n.object.as<MicroblogNotificationObject>()->microblogFavorite, post->microblogFavorite);
          }));
  }
  // The upload stub captures this fixture, so it is removed before the members it uses are
  // destroyed.
  ~MicroblogFavoriteTest() override { Helper::setFavoriteIconUpload(nullptr); }

  // Waits until the favourites component was asked `events` times in all and its answer has
  // reached the post (`done`).
  void settle(std::size_t events, const std::function<bool()>& done) {
    // Counts requests over the whole test, not since the last call, so a second toggle waits for
    // 2. Analytics events are left out because a toggle sends one of those as well. The lock is
    // taken inside the check only, leaving the record free while the main loop runs.
    ASSERT_TRUE(support::runMainUntil([&] {
      std::lock_guard lock(componentRecord().mutex);
      std::size_t n = 0;
      for (const auto& e : componentRecord().events)
        n += e.first != "analytics";
      return n >= events;
    }));
    // A separate wait, because being asked and having the answer applied to the post are two
    // moments. A failed assertion here leaves only this helper, not the test that called it.
    ASSERT_TRUE(support::runMainUntil(done));
  }
  std::vector<std::string> operations() {
    std::vector<std::string> out;
    for (const auto& e : componentRecord().heard("analytics"))
      out.push_back(*e.second["operate_name"].asString());
    return out;
  }

  std::shared_ptr<UIMicroblogInfo> post = std::make_shared<UIMicroblogInfo>();
  std::vector<std::string> uploads;
  bool uploadFails = false;
  std::vector<std::string> notices;
  // Declared last and therefore destroyed first, before notices and post, which the observers'
  // callbacks use.
  std::vector<plat::NotificationCenter::Token> tokens;
};

TEST_F(MicroblogFavoriteTest, SavingSendsTheFavouriteAndKeepsTheAnsweredId) {
  // Has to be in place before the toggle, since the component replies with whatever is stored here
  // when it is asked.
  componentRecord().saveAnswer =
      Value::dictionary({{"result", 1}, {"fav_id", 77}});  // answers [{"result": 1, "fav_id": 77}]
  Helper::favoriateMicroblog(post, "Author");
  // The star changes before any answer arrives, so the card can react at once; the id and the
  // notice follow only after the reply.
  EXPECT_TRUE(post->microblogFavorite->isFavorited) << "set at once";
  settle(1, [&] { return !notices.empty(); });
  const auto saved = componentRecord().heard("save");
  ASSERT_EQ(saved.size(), 1u);
  const Value& param = saved[0].second;
  EXPECT_EQ(param["title"], Value("Author"));
  EXPECT_EQ(param["icon"], Value(UCEUserAvtarManager::getAvatarURLWithUid(77, 80).value_or("")));
  // The id is escaped inside the link, "p 1&2" becoming "p%201%262", but joined raw in source_id.
  // The icon appears as the id returned by the upload, so the upload must finish before the save
  // is sent.
  EXPECT_EQ(param["content"],
            Value::dictionary({{"link", "cmp://rar.od.irodov.weibo/weiboDetailPage?id=p%201%262"},
                               {"text", "a post"},
                               {"image", Value::dictionary({{"md5", "md5-of-icon"}})}}));
  EXPECT_EQ(param["content_type"], Value("LINK"));
  EXPECT_EQ(param["source"], Value("微博"));
  EXPECT_EQ(param["source_id"], Value("rar.od.irodov.weibop 1&2"));
  // The count rules out additional fields, which the checks of single keys wouldn't notice.
  EXPECT_EQ(param.size(), 6u);
  // The upload runs under the signed-in user 500, not the post's author, with the post's two
  // organisation ids behind it.
  EXPECT_EQ(uploads, std::vector<std::string>{"social_system_icon_group/500/3/4"});
  // This 77 is the fav_id from the answer; the author's uid merely has the same value. It must be
  // kept, as the removal below has nothing else to name the favourite by.
  EXPECT_EQ(post->microblogFavorite->favoriteID, 77u);
  EXPECT_EQ(notices, std::vector<std::string>{"MicroBlogAddFavorite:p 1&2"});

  componentRecord().deleteAnswer = Value::dictionary({{"result", 1}});
  // The same call now removes, because the post is already marked. The kept id goes out as fav_id
  // and is reset to 0 once the removal is confirmed.
  Helper::favoriateMicroblog(post, "Author");
  EXPECT_FALSE(post->microblogFavorite->isFavorited);
  settle(2, [&] { return notices.size() == 2; });
  const auto removed = componentRecord().heard("delete");
  ASSERT_EQ(removed.size(), 1u);
  EXPECT_EQ(removed[0].second, Value::dictionary({{"fav_id", 77}}));
  EXPECT_EQ(post->microblogFavorite->favoriteID, 0u);
  EXPECT_EQ(notices,
            (std::vector<std::string>{"MicroBlogAddFavorite:p 1&2", "MicroBlogDeleteFavorite:p 1&2"}));
  EXPECT_EQ(operations(), (std::vector<std::string>{"microblog_favorite_microblog",
                                                    "microblog_cancel_favorite_microblog"}));
}

TEST_F(MicroblogFavoriteTest, ABlankTextSendsTheComponentTitle) {
  // A space and a line break count as blank, so the saved text falls back to the title "微博".
  post->microblog.content = " \n";
  componentRecord().saveAnswer = Value::dictionary({{"result", 1}, {"fav_id", 5}});
  Helper::favoriateMicroblog(post, "Author");
  settle(1, [&] { return !notices.empty(); });
  EXPECT_EQ(componentRecord().heard("save")[0].second["content"]["text"], Value("微博"));
}

// A refusal puts the star and the count the caller changed back and is said aloud: the screens
// showing the post hear it (to redraw its card) and a toast tells why.
TEST_F(MicroblogFavoriteTest, EveryFailedSaveOrDeleteRestoresTheStarAndItsCountAloud) {
  std::vector<std::string> refused;
  tokens.push_back(plat::NotificationCenter::defaultCenter()->addObserver(
      mb_notification::kFavoriteRefused, [&](const plat::Notification& n) {
        refused.push_back(n.object.as<MicroblogNotificationObject>()->microblogID);
      }));
  // The upload fails: the favourites component is not asked.
  uploadFails = true;
  // The caller raises the number before the toggle and passes 1 as the change it made. When the
  // upload fails, that change is taken back: 1 - 1 = 0.
  post->microblogFavorite->favoriteNum = 1;  // as the card shows it once tapped
  mb_favoriteMicroblogWithCount(post, "Author", 1);
  EXPECT_TRUE(post->microblogFavorite->isFavorited);
  ASSERT_TRUE(support::runMainUntil([&] { return !post->microblogFavorite->isFavorited; }));
  EXPECT_EQ(post->microblogFavorite->favoriteNum, 0u);
  EXPECT_EQ(refused, std::vector<std::string>{"p 1&2"});
  EXPECT_TRUE(componentRecord().heard("save").empty());

  // The component gives no answer, then one without a result.
  uploadFails = false;
  // Neither an empty answer nor one with a fav_id but no result counts as saved. In particular,
  // the 9 must not be kept as the favourite's id.
  for (const Value& answer : {Value(), Value::dictionary({{"fav_id", 9}})}) {
    componentRecord().saveAnswer = answer;
    // Taken before the toggle, so settle waits for the new request and isn't satisfied by the
    // previous round's.
    const std::size_t before = componentRecord().heard("save").size();
    Helper::favoriateMicroblog(post, "Author");
    settle(before + 1, [&] { return !post->microblogFavorite->isFavorited; });
    EXPECT_FALSE(post->microblogFavorite->isFavorited) << answer.description();
    EXPECT_EQ(post->microblogFavorite->favoriteID, 0u);
  }

  // A saved favourite whose removal is not confirmed stays saved.
  post->microblogFavorite->isFavorited = true;
  post->microblogFavorite->favoriteID = 31;
  Helper::favoriateMicroblog(post, "Author");
  EXPECT_FALSE(post->microblogFavorite->isFavorited);
  // Two saves were sent in the loop and one delete now, which makes 3; the failed upload never
  // became a request.
  settle(3, [&] { return post->microblogFavorite->isFavorited; });
  EXPECT_TRUE(post->microblogFavorite->isFavorited);
  EXPECT_EQ(post->microblogFavorite->favoriteID, 31u);
  EXPECT_TRUE(notices.empty());
  // One refusal for the upload, two for the unusable save answers and one for the unconfirmed
  // removal. No success notice may go out for any of them.
  EXPECT_EQ(refused.size(), 4u);
}

}  // namespace
