/*
 * Drives a group's shared-file page from its list through download, preview, forwarding and
 * deletion, with the content service, the group permission and the downloads played by the test.
 * Answers are queued and local files written before the page opens, since opening it asks for the
 * permission, requests the list and fills the rows. Taps then start downloads that move only when
 * the test reports progress or completion, and the results are read from the row models and their
 * cells. The transfer manager, the download service, the permission provider and the cloud-disk
 * records are process-wide, so the fixture sets them up before a test.
 */
#include <filesystem>

#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/GroupShareCell.h"
#include "im/ui/chatsettings/GroupShareViewController.h"
#include "im/ui/chatsettings/IMGroupShareModel.h"
#include "im/ui/shell/CommonMethods.h"
#include "platform/base/ClassFactory.h"
#include "platform/files/Sandbox.h"
#include "platform/net/URLEncoding.h"
#include "rest/VXRExtraErrorInfo.h"

using namespace std::chrono_literals;

namespace {

// The container page test spells this id out in its address as groupId=77, so the two must change
// together. Id 5 is used there and in the service test as a group that was not added.
constexpr std::uint64_t kGid = 77;
// The permission provider hands this path out and the list request must carry it, which shows that
// the page lists the folder the permission names.
constexpr const char* kGroupFolder = "/group/77";

using Strings = std::vector<std::string>;

// The cloud-disk component: records the pages asked of it and answers with `answer`.
class GroupNetDisk : public EventListener {
 public:
  std::string className() const override { return "GroupNetDisk"; }
  // The page is recorded before the answer is given, and the answer comes within the call. A
  // caller may pass no result callback, hence the check.
  void goPage(const plat::Value&, const std::shared_ptr<KQPPageUri>& uri, KQPGoPageResult result) override {
    pages().push_back(uri->getPageUrl().value_or(""));
    if (result) result(answer());
  }
  // Static because the container creates the component from its class name and the tests hold no
  // instance to ask. The list outlives a test, so SetUp clears it.
  static Strings& pages() {
    static Strings opened;
    return opened;
  }
  // Returned by reference so that a test can assign the next answer before it presses the button.
  // SetUp puts it back to an empty value.
  static plat::Value& answer() {
    static plat::Value value;
    return value;
  }
};

// A group entry with its scope.
plat::Value groupEntry(const std::string& id, const std::string& name, std::uint64_t size,
                       const std::string& md5 = kMd5A, std::uint64_t updateAt = 0, std::uint32_t scope = 0) {
  auto value = entry(id, name, size, md5, kMe, "1", updateAt);
  value.set("scope", static_cast<unsigned long long>(scope));
  return value;
}

// The content service's refusal of a download's session.
plat::Error sessionRefused() {
  // The service's code travels in a body object inside the error's info, under
  // kVXRErrorResponseKey, and not in the domain or the 401 status. A test error without that body
  // would not carry the code.
  auto body = std::make_shared<VXRExtraErrorInfo>();
  body->code = "CS/SESSION_EXPIRED";
  plat::Value::Dictionary info;
  info[kVXRErrorResponseKey] = plat::Value(std::static_pointer_cast<plat::Object>(body));
  return plat::Error("VXRRestErrorDomain", 401, plat::Value(std::move(info)));
}

// Adds the group's permission, held downloads and the page itself to the common settings fixture.
// A test sets its answers, calls open(), and then works through the helpers, which let the main
// queue settle after an action.
class GroupShareViewControllerTest : public ChatSettingsTest {
 protected:
  void SetUp() override {
    ChatSettingsTest::SetUp();
    // The reset comes before the user id is set, so that the id lands on the manager this test
    // will use and no transfer of an earlier test is carried over.
    CommonFileTransmissionManager::resetSharedInstance();
    ICommonFileContentService::setShared(downloads);
    CommonFileTransmissionManager::sharedInstance().setCurrentUserId(kMe);
    GroupNetDisk::pages().clear();
    GroupNetDisk::answer() = plat::Value();
    // Sessions are numbered by the askings: the first gives "gs-1", the second "gs-2", so a test
    // can tell which asking a session came from. The refresh flag is noted under the lock that
    // permissions() takes as well.
    GroupSharePermission::setProvider([this](IMSGroupObject&, bool refresh) -> std::optional<plat::Value> {
      std::lock_guard lock(mutex);
      permissionCalls.push_back(refresh);
      if (!permissionGiven) return std::nullopt;
      return plat::Value::dictionary(
          {{"session", "gs-" + std::to_string(permissionCalls.size())}, {"path", kGroupFolder}});
    });
  }
  // The page is let go first, while the base fixture's objects still stand. The provider captures
  // this fixture and must be removed before the fixture is destroyed.
  void TearDown() override {
    page.reset();
    ChatSettingsTest::TearDown();
    GroupSharePermission::setProvider(nullptr);
    ICommonFileContentService::setShared(nullptr);
  }
  // The class has to be registered before the container starts, because the start description
  // refers to it only by name. Without the cloud disk the container starts with its usual
  // components.
  void startContainer(bool withNetDisk) {
    if (withNetDisk) {
      plat::ClassFactory::shared().registerClass<GroupNetDisk>("GroupNetDisk");
      startWith(R"({"namespace": "rar.od.irodov", "name": "netdisk"})", "GroupNetDisk");
    } else {
      start();
    }
    showSource();
  }
  // Opens the page (through the component's "group_share" page when asked) and waits for its list.
  void open(bool withGroup = true, bool withNetDisk = false) {
    startContainer(withNetDisk);
    const auto group = withGroup ? sdk->addGroup(kGid, "Team") : nullptr;
    page = GroupShareViewController::initWithGroup(group);
    navigation->pushViewController(page, false);
    ui->settle();
    // Without a group no list will arrive, so there is nothing to wait for. With one, the wait
    // ends when rows have come or no toast is left, which covers both a filled list and a missing
    // folder. A failed ASSERT here leaves only this helper, and the calling test goes on.
    if (withGroup) {
      ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
        return hudTexts(page->view()).empty() || !page->dataArray().empty();
      }));
    }
    settleAll();
  }
  std::shared_ptr<GroupShareCell> cell(long row) {
    return std::dynamic_pointer_cast<GroupShareCell>(page->tableView()->cellForRow({0, row}));
  }
  // An index beyond the list throws from at(), so tests assert the list's size before they read a
  // row.
  GroupShareModelPtr row(long index) { return page->dataArray().at(static_cast<std::size_t>(index)); }
  // Records a failure itself when the tap does not reach the row, so a caller may ignore the
  // result. Callers that cannot go on without the tap wrap it in ASSERT_TRUE.
  bool tapRow(long index) {
    const bool tapped = ui->selectRow(page->tableView(), 0, index);
    if (!tapped) ADD_FAILURE() << ui->lastFailure();
    settleAll();
    return tapped;
  }
  // Null when nothing is presented or when the presented page is of another kind, so it also
  // serves to check that no preview opened.
  std::shared_ptr<plat::PreviewController> previewer() const {
    return std::dynamic_pointer_cast<plat::PreviewController>(page->presentedViewController());
  }
  void settleAll() {
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  }
  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  std::vector<bool> permissions() {
    std::lock_guard lock(mutex);
    return permissionCalls;
  }
  // Later matches overwrite earlier ones, so the last list request on record is returned, or
  // nothing when the page never asked for a list.
  std::optional<LoopbackHttpRequest> lastList() const {
    std::optional<LoopbackHttpRequest> found;
    for (const auto& request : cs.requests())
      if (request.method == "GET" && request.path == "/v0.1/dentries") found = request;
    return found;
  }

  // Keeps the operations the page starts. Tests report progress through step() or call an
  // operation's completion, so a download stays half done for as long as a test needs it.
  std::shared_ptr<HeldDownloads> downloads = std::make_shared<HeldDownloads>();
  // The navigation controller holds the page too. To make a page really go, a test has to pop it
  // and reset this pointer.
  std::shared_ptr<GroupShareViewController> page;
  // One entry for an asking, holding its refresh flag. It is guarded by the mutex, so tests read
  // it through permissions().
  std::vector<bool> permissionCalls;
  bool permissionGiven = true;
};

TEST_F(GroupShareViewControllerTest, TheListComesFromTheGroupFolderAndSkipsFoldersAndIncompleteEntries) {
  // 2026-12-20 10:00 in Asia/Shanghai, in milliseconds.
  const std::uint64_t updated = 1797732000000ull + 123;
  auto folderEntry = groupEntry("f", "a folder", 0, "");
  auto noType = groupEntry("t", "untyped.txt", 1);
  noType.erase("type");
  auto noId = groupEntry("", "noid.txt", 1);
  // Five entries are answered and two rows must remain: the one without an MD5, the one without a
  // type and the one with an empty id fall out.
  answerList({groupEntry("d1", "Notes.TXT", 1536, kMd5A, updated), folderEntry, noType, noId,
              groupEntry("d2", "README", 1023, kMd5B)});
  open();

  EXPECT_EQ(page->navigationItem().title(), "GroupChatManageViewController_lb_Title_GroupSharing");
  const auto request = lastList();
  ASSERT_TRUE(request);
  EXPECT_EQ(request->param("path"), kGroupFolder);
  EXPECT_EQ(request->param("$orderby"), "updateAt desc");
  EXPECT_EQ(request->param("$limit"), "1000");
  EXPECT_EQ(page->currentSession(), "gs-1");
  // The braces make a list of one false, not an empty list: the page asked for the permission once
  // and did not demand a refresh.
  EXPECT_EQ(permissions(), std::vector<bool>{false});

  ASSERT_EQ(page->dataArray().size(), 2u);
  EXPECT_EQ(row(0)->dentryId, "d1");
  // 1536 bytes / 1024 = 1.5, written with two decimals, then four spaces and the day of the
  // update. The local name below is built from the MD5 and the lower-cased extension, not from
  // "Notes.TXT".
  EXPECT_EQ(row(0)->descString, "1.50KB    2026-12-20");
  EXPECT_EQ(row(0)->localPath, folder() + "/" + kMd5A + ".txt");
  EXPECT_EQ(row(0)->session, "gs-1");
  // A name without an extension: the MD5 and a point.
  EXPECT_EQ(row(1)->localPath, folder() + "/" + kMd5B + ".");
  // 1023 is one short of a kilobyte and stays in bytes without decimals. Only the first five
  // characters are compared, since the rest depends on the entry's update time of 0.
  EXPECT_EQ(row(1)->descString.substr(0, 5), "1023B");
  EXPECT_FALSE(page->tableView()->isHidden());
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 0);

  const auto shown = cell(0);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->nameLabel->text(), "Notes.TXT");
  EXPECT_EQ(shown->statusLabel->text(), "FileMessageCell_UnDownload");
  EXPECT_EQ(shown->statusImageView->image().name(), "state_undown.png");
  // The separator shows between rows and is hidden on the last one, here row 1 of two.
  EXPECT_FALSE(shown->lineView->isHidden());
  EXPECT_TRUE(cell(1)->lineView->isHidden());
}

// The unit changes exactly at a power of 1024: 1023 still reads in bytes, while 1024 reads
// "1.00KB". Bytes are whole numbers; larger units have two decimals.
TEST_F(GroupShareViewControllerTest, SizeTexts) {
  const std::vector<std::pair<std::uint64_t, std::string>> cases = {
      {0, "0B"},        {1023, "1023B"},     {1024, "1.00KB"},
      {1536, "1.50KB"}, {1048576, "1.00MB"}, {1073741824, "1.00GB"}};
  for (const auto& [bytes, text] : cases)
    EXPECT_EQ(GroupShareViewController::convertByteToString(bytes), text);
}

TEST_F(GroupShareViewControllerTest, LocalPathsComeOnlyFromAnMd5AndASafeExtension) {
  EXPECT_EQ(GroupShareModel::localPathFor("/f", kMd5A, "pdf"), "/f/" + kMd5A + ".pdf");
  EXPECT_EQ(GroupShareModel::localPathFor("/f", kMd5A, ""), "/f/" + kMd5A + ".");
  // The MD5 and the extension come from the server's entry and become part of a file path, so
  // anything but a plain hash gives no path. The last sample has the right 32 characters but ends
  // in Z, which is no hex digit.
  for (const std::string md5 : {"", "../../etc/passwd", "0123456789abcdef0123456789abcdeZ"})
    EXPECT_FALSE(GroupShareModel::localPathFor("/f", md5, "txt")) << md5;
  for (const std::string ext : {"/x", "a\\b", ".."})
    EXPECT_FALSE(GroupShareModel::localPathFor("/f", kMd5A, ext)) << ext;
  // Only the part after the last point counts, in lower case: "a.B.ZIP" gives "zip". A name
  // without a point gives an empty extension.
  EXPECT_EQ(GroupShareModel::lowerExtension("a.B.ZIP"), "zip");
  EXPECT_EQ(GroupShareModel::lowerExtension("README"), "");

  // An entry naming no safe file is listed but never downloaded anywhere.
  answerList({groupEntry("bad", "x.txt", 1, "../../../escape")});
  open();
  ASSERT_EQ(page->dataArray().size(), 1u);
  EXPECT_EQ(row(0)->localPath, "");
  tapRow(0);
  EXPECT_TRUE(downloads->operations.empty());
}

TEST_F(GroupShareViewControllerTest, AnEmptyLocalFileIsDeletedAndAFullOneReadsDownloaded) {
  answerList({groupEntry("e", "empty.txt", 5), groupEntry("full", "full.txt", 4, kMd5B)});
  // Both files are in place before the page opens, because the row statuses are read right after
  // loading, with no tap between. A file of zero bytes counts as not downloaded and is removed;
  // one with content counts as downloaded.
  writeFile(folder() + "/" + kMd5A + ".txt", "");
  writeFile(folder() + "/" + kMd5B + ".txt", "full");
  open();
  ASSERT_EQ(page->dataArray().size(), 2u);
  EXPECT_EQ(row(0)->status(), GroupShareModel::kNotDownloaded);
  EXPECT_FALSE(std::filesystem::exists(folder() + "/" + kMd5A + ".txt"));
  EXPECT_EQ(row(1)->status(), GroupShareModel::kDownloaded);
  EXPECT_EQ(cell(1)->statusImageView->image().name(), "state_downloaded.png");
  EXPECT_EQ(cell(1)->statusLabel->text(), "GroupShareModel_already_loaded");
}

TEST_F(GroupShareViewControllerTest, TransferStatesMapToRowStatusesAndOthersKeepIt) {
  // Pairs of transfer state and expected row status. States 0 to 4 give the state plus one; 5 and
  // -1 are outside the known range and leave the status of 3 that the model starts with.
  const std::vector<std::pair<int, std::int64_t>> table = {{0, 1}, {1, 2}, {2, 3}, {3, 4},
                                                           {4, 5}, {5, 3}, {-1, 3}};
  for (const auto& [state, expected] : table) {
    GroupShareModel model;
    model.setStatus(GroupShareModel::kDownloaded);
    int notices = 0;
    auto token = std::make_shared<int>(0);
    model.addObserver(token, "status", plat::kObserveNew, [&](const plat::KeyValueChange&) { ++notices; });
    CommonFileInfo record;
    record.downloadState = static_cast<CommonFileDownloadState>(state);
    record.downloadProgress = 0.25;
    GroupShareViewController::configGroupShareModelState(model, record);
    EXPECT_EQ(model.status(), expected) << state;
    EXPECT_DOUBLE_EQ(model.downloadProgress, 0.25);
    // State 2 maps to the status the model already has, so the value alone would not show that it
    // was set; the single notice does. Unknown states give no notice, though their progress is
    // still copied.
    EXPECT_EQ(notices, state >= 0 && state <= 4 ? 1 : 0) << state;
    model.removeObserver(token.get());
  }
}

TEST_F(GroupShareViewControllerTest, TapsDownloadPauseAndResumeAndTheRingFollowsTheReports) {
  const std::string md5 = "a2fa6e889729f2fd3ede5f13a4902f6f";  // of "the notes"
  answerList({groupEntry("d1", "notes.txt", 100, md5), groupEntry("pub", "open.txt", 1, kMd5B, 0, 1)});
  open();
  // The same cell is kept through the whole test, so the checks show that reports update the
  // visible cell in place.
  const auto shown = cell(0);
  ASSERT_TRUE(tapRow(0));
  ASSERT_EQ(downloads->operations.size(), 1u);
  EXPECT_EQ(downloads->operations[0]->target, folder() + "/" + md5 + ".txt");
  EXPECT_EQ(row(0)->status(), GroupShareModel::kDownloading);
  EXPECT_FALSE(shown->downloadingView->isHidden());
  EXPECT_TRUE(shown->statusImageView->isHidden());
  EXPECT_EQ(shown->downloadingBackgroundView->image().name(), "imcommonFile_downloading_bg.png");
  // 50 of 100 bytes must bring the ring to 0.5.
  downloads->step(50, 100);
  settleAll();
  EXPECT_DOUBLE_EQ(shown->progressView->progress(), 0.5);

  // A tap on a downloading row pauses it. The next tap resumes by starting a second operation, so
  // from there on the test has to work with operations[1].
  ASSERT_TRUE(tapRow(0));
  EXPECT_EQ(row(0)->status(), GroupShareModel::kPaused);
  EXPECT_EQ(shown->statusLabel->text(), "IMContactFileViewController_File_Pausing");
  EXPECT_EQ(shown->downloadingBackgroundView->image().name(), "imcommonFile_downpausing_bg.png");

  ASSERT_TRUE(tapRow(0));
  ASSERT_EQ(downloads->operations.size(), 2u);
  // The file must lie at the target before success is reported, as a real download would leave it.
  // The status is then waited for, since the row need not change within the completion call.
  writeFile(downloads->operations[1]->target, "the notes");
  downloads->operations[1]->executing = false;
  downloads->operations[1]->completion(true, plat::Error());
  ASSERT_TRUE(waitFor([&] { return row(0)->status() == GroupShareModel::kDownloaded; }));
  EXPECT_TRUE(shown->downloadingView->isHidden());

  // The session goes with the group's download URL, and a scope-1 entry goes without one.
  EXPECT_NE(downloads->operations[1]->url.find("dentryId=d1"), std::string::npos);
  ASSERT_TRUE(tapRow(1));
  ASSERT_EQ(downloads->operations.size(), 3u);
}

TEST_F(GroupShareViewControllerTest, ARefusedSessionIsRefreshedFromTheGroupAndKept) {
  answerList({groupEntry("d1", "notes.txt", 100)});
  open();
  ASSERT_TRUE(tapRow(0));
  ASSERT_EQ(downloads->operations.size(), 1u);
  EXPECT_EQ(permissions(), std::vector<bool>{false});
  downloads->operations[0]->executing = false;
  downloads->operations[0]->completion(false, sessionRefused());
  // The second asking must carry the refresh flag, otherwise the provider could hand back the
  // refused session. The new session is waited for separately, because the page can store it only
  // after the provider has returned.
  ASSERT_TRUE(waitFor([&] { return permissions().size() == 2; }));
  EXPECT_TRUE(permissions()[1]);
  EXPECT_TRUE(waitFor([&] { return page->currentSession() == "gs-2"; }));
}

TEST_F(GroupShareViewControllerTest, StoredStatesAreMergedForTheFullFileOnly) {
  answerList({groupEntry("d1", "a.txt", 100), groupEntry("d2", "b.png", 100, kMd5B)});
  open();
  ASSERT_TRUE(tapRow(0));
  downloads->step(30, 100);
  settleAll();
  // The page goes; a new one reads the running download's state from the manager.
  navigation->popViewController(false);
  page.reset();
  settleAll();
  page = GroupShareViewController::initWithGroup(sdk->addGroup(kGid, "Team"));
  navigation->pushViewController(page, false);
  ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 2; }));
  settleAll();
  EXPECT_EQ(row(0)->status(), GroupShareModel::kDownloading);
  EXPECT_EQ(row(1)->status(), GroupShareModel::kNotDownloaded);

  // Reports of a thumbnail size or another file leave the rows alone.
  CommonFileInfo thumb;
  thumb.dentryId = "d2";
  // The same file at size 160 is a thumbnail, so its success must not mark the row as downloaded.
  // With size 0, meaning the full file, the same report does.
  thumb.size = 160;
  thumb.downloadState = CommonFileDownloadStateSucceeded;
  page->onCommonFileDownloadStateChanged(thumb);
  EXPECT_EQ(row(1)->status(), GroupShareModel::kNotDownloaded);
  thumb.size = 0;
  page->onCommonFileDownloadStateChanged(thumb);
  EXPECT_EQ(row(1)->status(), GroupShareModel::kDownloaded);
}

TEST_F(GroupShareViewControllerTest, AMissingFolderShowsTheEmptyViewAtOnceOtherErrorsAfterASecond) {
  answerListError("CS/DENTRY_NOT_FOUND", 404);
  open();
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 1);
  EXPECT_TRUE(page->tableView()->isHidden());
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_EQ(page->emptyView()->lbTitle->text(), "GroupShareViewController_Empty_List");
  EXPECT_EQ(page->emptyView()->imageView->image().name(), "general_not_icon_group");

  // The old answer is cleared first, so that the second page cannot be given the missing-folder
  // error again.
  listAnswers.clear();
  answerListError("CS/SESSION_FORBIDDEN");
  page.reset();
  navigation->popViewController(false);
  page = GroupShareViewController::initWithGroup(sdk->addGroup(kGid, "Team"));
  navigation->pushViewController(page, false);
  // The askings add up over both pages, so two means that the second page has asked as well. The
  // toast must have changed from the loading text to the error, and the size check keeps [0] from
  // reading an empty list.
  ASSERT_TRUE(waitFor([&] {
    return permissions().size() == 2 && hudTexts(page->view()).size() == 1 &&
           hudTexts(page->view())[0] != "GroupShareViewController_update_data";
  }));
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 0);
  // The test clock stands still until it is moved, so the empty view can be checked just before
  // and just after the one-second delay.
  time.advance(1s);
  settleAll();
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 1);
}

// Having no group is treated like a failed load: the empty view follows after a second, but
// neither the permission nor the list is asked for.
TEST_F(GroupShareViewControllerTest, WithoutAGroupTheToastShowsAndNothingIsRequested) {
  open(false);
  EXPECT_EQ(requestCount("GET", "/v0.1/dentries"), 0u);
  EXPECT_TRUE(permissions().empty());
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 0);
  time.advance(1s);
  settleAll();
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(GroupShareViewControllerTest,
       ZipExactlyOpensTheOpenInMenuOtherFilesThePreviewWhoseCopyGoesOnDismissal) {
  // The choice depends on the exact spelling in the entry's name: "archive.zip" opens the menu,
  // "archive.ZIP" the preview, although both local files end in ".zip".
  answerList({groupEntry("z1", "archive.zip", 1), groupEntry("z2", "archive.ZIP", 1, kMd5B)});
  writeFile(folder() + "/" + kMd5A + ".zip", "lower");
  // The extension of the local file is lower-cased; the copy keeps the uploader's name.
  writeFile(folder() + "/" + kMd5B + ".zip", "upper");
  open();
  ASSERT_TRUE(tapRow(0));
  ASSERT_TRUE(page->document());
  EXPECT_TRUE(page->document()->isMenuShown());
  EXPECT_EQ(readFile(page->document()->path()), "lower");
  EXPECT_FALSE(previewer());

  ASSERT_TRUE(tapRow(1));
  ASSERT_TRUE(previewer());
  EXPECT_EQ(previewer()->shownContent(), "upper");
  // The path is taken while the preview is open, so that the temporary copy can still be looked
  // for after the dismissal.
  const std::string copy = page->previewPath();
  EXPECT_NE(copy.find(plat::Sandbox::temporary()), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(copy));
  page->dismissViewController(false);
  settleAll();
  EXPECT_FALSE(std::filesystem::exists(copy));
}

TEST_F(GroupShareViewControllerTest, ASwipeDeletesTheFileAndARefusalKeepsTheRow) {
  answerList({groupEntry("d1", "a.txt", 1), groupEntry("d2", "b.txt", 1, kMd5B)});
  writeFile(folder() + "/" + kMd5A + ".txt", "a");
  // The answers are used in order: the first swipe is refused and the second accepted. Both go to
  // d1, which is why two DELETE requests are counted for it below.
  deleteAnswers = {{403, FakeContentService::errorBody("CS/ACCESS_DENIED")}, {200, "{}"}};
  open();
  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  ASSERT_TRUE(
      waitFor([&] { return hudTexts(page->view()) == Strings{"GroupShareViewController_delete_limit"}; }));
  EXPECT_EQ(page->dataArray().size(), 2u);
  EXPECT_TRUE(std::filesystem::exists(folder() + "/" + kMd5A + ".txt"));

  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 1; }));
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries/d1"), 2u);
  EXPECT_FALSE(std::filesystem::exists(folder() + "/" + kMd5A + ".txt"));
  EXPECT_EQ(page->tableView()->numberOfRows(0), 1);
  EXPECT_FALSE(page->tableView()->isHidden());

  // Row 0 is now d2, as d1 has gone. With the last row deleted the table hides at once, while the
  // empty view is still transparent.
  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 0});
  ASSERT_TRUE(waitFor([&] { return page->dataArray().empty(); }));
  EXPECT_TRUE(page->tableView()->isHidden());
  EXPECT_DOUBLE_EQ(page->emptyView()->alpha(), 0);
}

TEST_F(GroupShareViewControllerTest, TheServiceDeletesFromTheGroupFolderOrAnswersGroupNotFound) {
  startContainer(false);
  sdk->addGroup(kGid, "Team");
  deleteAnswers = {{200, "{}"}};
  // An empty optional means no answer yet, while an Error that converts to false means the
  // deletion succeeded.
  std::optional<plat::Error> answer;
  IMGroupShareModel::sharedIntance().deleteGroupShareFileWithGroupId(
      kGid, "d9", [&](const plat::Error& error) {
        EXPECT_TRUE(plat::DispatchQueue::main()->isCurrent());
        answer = error;
      });
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_FALSE(*answer);
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries/d9"), 1u);

  // Without the reset the next wait would end at once on the earlier answer. Group 5 is unknown,
  // so the error comes back without a request and the DELETE count stays at one.
  answer.reset();
  IMGroupShareModel::sharedIntance().deleteGroupShareFileWithGroupId(
      5, "d9", [&](const plat::Error& error) { answer = error; });
  ASSERT_TRUE(waitFor([&] { return answer.has_value(); }));
  EXPECT_TRUE(isEqualToErrorCode(*answer, "IMSDK/GROUP_NOT_FOUND"));
  EXPECT_EQ(requestCount("DELETE", "/v0.1/dentries/d9"), 1u);
}

// Started without the cloud-disk component, the sheet offers only cancel and forward; the next
// test checks the third button.
TEST_F(GroupShareViewControllerTest, TheLongPressSheetHasTwoButtonsOrThreeWithTheCloudDisk) {
  answerList({groupEntry("d1", "a.txt", 1)});
  open();
  ASSERT_TRUE(ui->longPress(cell(0)->contentView())) << ui->lastFailure();
  settleAll();
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->buttons,
            (Strings{"Common_msg_Cancel", "TASMWeiboEditorViewController_define_kForwardTitle"}));
}

TEST_F(GroupShareViewControllerTest, SavingToTheCloudDiskEncodesEveryValueAndShowsTheResult) {
  // The name holds characters that have a meaning in an address. Unescaped, "&" would end the name
  // value and "#" the query, so they must arrive as %26 and %23, "=" as %3D and the space as %20.
  answerList({groupEntry("d1", "a&b#c=d e.txt", 2048)});
  GroupNetDisk::answer() = plat::Value::dictionary({{"result", 1}});
  open(true, true);
  ASSERT_TRUE(ui->longPress(cell(0)->contentView())) << ui->lastFailure();
  settleAll();
  auto alert = ui->currentAlert();
  ASSERT_TRUE(alert);
  ASSERT_EQ(alert->buttons.size(), 3u);
  EXPECT_EQ(alert->buttons[2], "MessageCellMenu_SaveToNetDisk");
  ASSERT_TRUE(ui->pressAlertButton(2));
  settleAll();
  ASSERT_EQ(GroupNetDisk::pages().size(), 1u);
  EXPECT_EQ(GroupNetDisk::pages()[0],
            "cmp://rar.od.irodov.netdisk/netdisk_save?name=a%26b%23c%3Dd%20e.txt&md5=" + kMd5A);
  EXPECT_EQ(hudTexts(page->view()), Strings{"MessageCellMenu_SaveNetDisk_Success"});

  // Only a changed result separates this round from the first: 1 shows the success toast, 0 the
  // failure toast. The sheet is opened through the page's own method this time, not by a press on
  // the cell.
  GroupNetDisk::answer() = plat::Value::dictionary({{"result", 0}});
  page->cellLongPressAction(row(0));
  settleAll();
  ASSERT_TRUE(ui->pressAlertButton(2));
  settleAll();
  EXPECT_EQ(hudTexts(page->view()), Strings{"MessageCellMenu_SaveNetDisk_Failed"});

  // The forward address carries the local path, escaped like the name, and the size as the raw
  // 2048 bytes, not as the text shown in the row.
  const auto forward = GroupShareViewController::transmitAddress(*row(0));
  EXPECT_EQ(forward, "cmp://zad.av.uvariz.ed/netdisk_select_list?localPath=" +
                         plat::percentEscape(row(0)->localPath, "-._~") + "&size=2048&md5=" + kMd5A +
                         "&name=a%26b%23c%3Dd%20e.txt");
}

// An unknown group id must still give the page, only with a null group, so group() has to be
// checked before use. The trace names the address that failed.
TEST_F(GroupShareViewControllerTest, TheContainerPageIsThisPageWithOrWithoutAGroup) {
  startContainer(false);
  sdk->addGroup(kGid, "Team");
  for (const auto& [address, found] :
       std::vector<std::pair<std::string, bool>>{{"cmp://zad.av.uvariz.ed/group_share?groupId=77", true},
                                                 {"cmp://zad.av.uvariz.ed/group_share?groupId=5", false}}) {
    SCOPED_TRACE(address);
    const auto wrapper = KQPWendel::instance()->getPage(KQPPageUri::pageURIWithURL(address));
    ASSERT_TRUE(wrapper);
    const auto shown = std::dynamic_pointer_cast<GroupShareViewController>(wrapper->getController());
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->group() != nullptr, found);
  }
}

}  // namespace
