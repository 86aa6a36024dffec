/*
 * Sets up what a post row needs to be drawn without real accounts or a server, and builds the
 * posts, replies and unsent posts the tests show. ListPage passes its table's questions, with its
 * list wrapped in one plat::Value, to its chain of handlers. ServerPostsHandler answers from that
 * list as long as it finds a post and otherwise asks the next handler; heights come from a private
 * measuring row, visible rows from the table's reuse queue. PostListTest replaces process-wide
 * state in its constructor and clears it in its destructor. A page needs its cell handler before
 * its table is shown, since it calls the handler directly.
 */
#pragma once
// Post-list rows on the forum screen fixture: the fixture bundle's texts, a user lookup that
// knows a few people, a screen width a test may change, and a table page whose chain of cell
// handlers answers its table with the page's list.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "platform/app/Device.h"
#include "platform/ui/LocalizedStrings.h"
#include "platform/ui/TableView.h"
#include "social/forum/common/ForumBaseTableViewController.h"
#include "social/forum/common/ForumScreenFixture.h"
#include "social/forum/common/UIForumPostInfo.h"
#include "social/forum/common/UIForumSendingPostInfo.h"
#include "social/forum/postlist/ForumMutableList.h"
#include "social/forum/postlist/PostListBaseCellHandler.h"
#include "social/forum/postlist/PostListEmptyCell.h"
#include "social/forum/postlist/SectionPostCell.h"
#include "support/RunMainUntil.h"
#include "usercenter/sdk/UCCurrentUser.h"
#include "usercenter/sdk/UCEUserInfoCache.h"
#include "usercenter/sdk/UCManager.h"
#include "usercenter/sdk/UCManagerProtocol.h"
#include "usercenter/sdk/UCUser.h"
#include "usercenter/sdk/UCUserInterface.h"

// Answers the people it knows by uid; anybody else is not found.
class KnownPeople : public UCManagerProtocol {
 public:
  // Names the lookup by id as the method this manager supplies, which is the one overridden below.
  std::uint64_t injectMethodAvailable() const override { return kGetUserByIdMethod; }
  // An unknown uid gives null and a 404 in the error. A found user carries just the uid and the
  // nick name, and the second argument is ignored.
  std::shared_ptr<UCUser> getUserById(std::uint64_t uid, const std::string&, plat::Error* error) override {
    const auto found = names.find(uid);
    if (found == names.end()) {
      plat::setError(error, plat::Error("UCErrorDomain", 404));
      return nullptr;
    }
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    user->setNickName(found->second);
    return user;
  }
  // Public so that a test can change or add people; it must do so before the row that needs the
  // name is drawn.
  std::map<std::uint64_t, std::string> names;
};

// The section's post handler as the section home chains it: server posts in section rows with
// the bar's actions (once per created row, bound to section "s9" and YES), everything else to
// the next link.
class ServerPostsHandler : public PostListBaseCellHandler {
 public:
  // Used both to create a row and to dequeue one. The two must match, or no row would be found for
  // reuse.
  static constexpr const char* kIdentifier = "SectionPostCell";
  using PostListBaseCellHandler::PostListBaseCellHandler;

  // With an empty list the next handler decides how many rows there are, which leaves room for a
  // row saying that there are no posts. Two posts give 2 and the next handler is not asked.
  long numberOfRowsInSection(plat::TableView& table, long section, const plat::Value& data) override {
    const auto& items = ForumMutableList::itemsOf(data);
    return items.empty() ? nextHandler()->numberOfRowsInSection(table, section, data) : long(items.size());
  }
  // Measures without replies because cellForRowAtIndexPath draws without replies. If the two
  // differed, the row's height would not fit what is drawn in it.
  double heightForRowAtIndexPath(plat::TableView& table, plat::IndexPath path,
                                 const plat::Value& data) override {
    if (const auto post = postAt(path, data)) return measure->calculateCellHeightWithPostInfo(post, {});
    return nextHandler()->heightForRowAtIndexPath(table, path, data);
  }
  plat::TableViewCellPtr cellForRowAtIndexPath(plat::TableView& table, plat::IndexPath path,
                                               const plat::Value& data) override {
    const auto post = postAt(path, data);
    if (!post) return nextHandler()->cellForRowAtIndexPath(table, path, data);
    auto cell = std::dynamic_pointer_cast<SectionPostCell>(table.dequeueReusableCell(kIdentifier));
    // A reused row keeps the actions it got when it was created. They are handed the post the row
    // shows at the time of the tap, so they need no new setup for each post.
    if (!cell) {
      cell = PostListBaseCell::create<SectionPostCell>(plat::TableViewCell::Style::Default, kIdentifier);
      praiseButtonClickInCell(*cell);
      firstCommentButtonClickInCell(*cell, "s9", true);
    }
    // Runs for reused rows too, which would otherwise keep the status of the post they showed
    // before.
    cell->changeStatusByFlag(post->postInfo.flag);
    cell->drawCellWithPostInfo(post, {}, false);
    return cell;
  }

 private:
  // Gives null for a row outside the list. The cast turns a negative row into a huge number, so
  // the one comparison covers both ends: with two posts, row 2 and row -1 both give null. The
  // section is not looked at.
  static std::shared_ptr<UIForumPostInfo> postAt(plat::IndexPath path, const plat::Value& data) {
    const auto& items = ForumMutableList::itemsOf(data);
    return std::size_t(path.row) < items.size() ? items[std::size_t(path.row)].as<UIForumPostInfo>()
                                                : nullptr;
  }
  // Belongs to no table, so measuring changes neither a visible row nor one waiting for reuse.
  std::shared_ptr<SectionPostCell> measure = PostListBaseCell::create<SectionPostCell>();
};

// A table page that asks its chain with its list (a ForumMutableList) for everything.
class ListPage : public ForumBaseTableViewController {
 public:
  std::string className() const override { return "ListPage"; }
  long numberOfSections(plat::TableView& table) override {
    return cellHandler()->numberOfSectionsInTableView(table, data);
  }
  long numberOfRows(plat::TableView& table, long section) override {
    return cellHandler()->numberOfRowsInSection(table, section, data);
  }
  plat::TableViewCellPtr cellForRow(plat::TableView& table, plat::IndexPath indexPath) override {
    return cellHandler()->cellForRowAtIndexPath(table, indexPath, data);
  }
  // Always holds a value here, because the chain returns a plain double.
  std::optional<double> heightForRow(plat::TableView& table, plat::IndexPath indexPath) override {
    return cellHandler()->heightForRowAtIndexPath(table, indexPath, data);
  }
  void didSelectRow(plat::TableView& table, plat::IndexPath indexPath) override {
    cellHandler()->didSelectRowAtIndexPath(table, indexPath, data);
  }

  std::shared_ptr<ForumMutableList> list = std::make_shared<ForumMutableList>();
  // Refers to the same object as `list`, so items added there are seen by the handlers. Pointing
  // `list` at another object would not change this value. It must stay declared after `list`, from
  // which it is initialised.
  plat::Value data{list};
};

// The section home's part in these rows: it takes the empty row's button.
class SectionHomePage : public ListPage, public PostListEmptyCellDelegate {
 public:
  // Counts the taps and opens no page, so a test can check that the button reached its delegate.
  void createButtonClick() override { ++creates; }
  int creates = 0;
};

// Frames computed from centres and sizes differ from their sums in the last bits.
#define EXPECT_RECT(actual, expected)                       \
  do {                                                      \
    const plat::Rect a_ = (actual), e_ = (expected);        \
    EXPECT_NEAR(a_.x(), e_.x(), 1e-9) << #actual;           \
    EXPECT_NEAR(a_.y(), e_.y(), 1e-9) << #actual;           \
    EXPECT_NEAR(a_.width(), e_.width(), 1e-9) << #actual;   \
    EXPECT_NEAR(a_.height(), e_.height(), 1e-9) << #actual; \
  } while (false)

// The setup is done in the constructor and not in SetUp, so it is complete before a derived
// fixture initialises its members, some of which are posts built with the helpers below.
class PostListTest : public ForumScreenTest {
 protected:
  static constexpr std::uint64_t kAuthor = 1002;

  PostListTest() {
    // Appends, so the texts already in the file stay. The temporary stream is closed at the end of
    // this statement, which puts the new lines on disk before the cache of loaded strings is
    // cleared.
    std::ofstream(f.resources() + "/ForumComponentBundle.bundle/en.lproj/Localizable.strings", std::ios::app)
        << "\"ForumCommon.TopPostTag\" = \"置顶\";\n\"ForumCommon.FinePostTag\" = \"精华\";\n"
           "\"PostInfoSubCell.sending\" = \"S\";\n\"PostInfoSubCell.resend2\" = \"R\";\n"
           "\"ForumCommon.URLTip\" = \"Link\";\n\"SectionPostCellHandler.NoPostTip\" = \"No posts yet\";\n"
           "\"SeciontPostCellHandler.ButtonTitle\" = \"Write one\";\n";
    plat::LocalizedStrings::clearCache();
    // The user cache and the user interface are shared by the whole process, so both are emptied
    // before the test's own people are injected. A name remembered from an earlier test could
    // otherwise turn up in a row.
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
    people->names = {{kAuthor, "Ann"}};
    UCManager::injectManager(people);
  }
  ~PostListTest() override {
    UCManager::injectManager(nullptr);
    UCManager::setCurrentUser(nullptr);
    UCEUserInfoCache::resetSharedForTesting();
    UCUserInterface::resetForTesting();
  }

  // Main screen of the width (points), with or without the tall 640 x 1136 pixel mode.
  static void setScreen(double width, double height = kHeight, double scale = 2) {
    // Starts from the current facts so that everything except width, height and scale stays as it
    // was.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    facts.screenHeight = height;
    facts.screenScale = scale;
    plat::Device::set(facts);
  }
  // The current user has a uid and nothing else; the destructor signs it out again.
  static void signIn(std::uint64_t uid) {
    auto user = std::make_shared<UCUser>();
    user->setUid(uid);
    auto current = std::make_shared<UCCurrentUser>();
    current->setUser(user);
    UCManager::setCurrentUser(current);
  }
  static std::shared_ptr<UIForumPostInfo> post(const std::string& id, const std::string& summary,
                                               const std::string& images = "", std::uint32_t flag = 0) {
    ForumPostInfo model;
    model.uuid = id;
    model.uid = kAuthor;
    model.summary = summary;
    // Without images the field stays unset, which is not the same as holding an empty string.
    if (!images.empty()) model.imageList = images;
    model.flag = flag;
    model.activeAt = "2026-12-27T10:00:00.000+0800";
    return UIForumPostInfo::initUIForumPostInfo(model);
  }
  static std::shared_ptr<UIForumThreadInfo> reply(const std::string& article, std::uint64_t uid = kAuthor,
                                                  const std::string& images = "") {
    ForumThreadInfo thread;
    thread.article = article;
    thread.uid = uid;
    if (!images.empty()) thread.imageList = images;
    return UIForumThreadInfo::initWithForumThreadInfo(thread);
  }
  // Filled by hand, so the parsed document has to be made here from the same text as contentText.
  static std::shared_ptr<UIForumSendingPostInfo> sending(const std::string& text, bool failed) {
    auto local = std::make_shared<UIForumSendingPostInfo>();
    local->uid = kAuthor;
    local->contentText = text;
    local->document = forum_ui::parsedDocument(text);
    local->isFailed = failed;
    return local;
  }
  // Lets the look-ups answer until `done` holds (bounded).
  static bool until(const std::function<bool()>& done) {
    // Gives false when the time runs out first, so callers wrap it in ASSERT_TRUE.
    return support::runMainUntil(support::Pump::Settle, done);
  }

  // The user manager is given this same object, so later changes to its names take effect without
  // injecting it again.
  std::shared_ptr<KnownPeople> people = std::make_shared<KnownPeople>();
};
