#include <filesystem>

#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/ui/chatsettings/ChatSettingsTestSupport.h"
#include "im/ui/chatsettings/IMGroupShareModel.h"
#include "im/ui/component/IMSUIHelpers.h"
#include "im/ui/groups/conference/ConferenceScreens.h"
#include "im/ui/groups/conference/FileSynergyCell.h"
#include "im/ui/groups/conference/FileSynergyViewController.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/image/Image.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/Window.h"
#include "support/ShippedTexts.h"

using namespace std::chrono_literals;

namespace {

constexpr const char* kConferenceFolder = "/conference/9";
constexpr const char* kConferenceConv = "conf-conv";
const std::string kMd5C = "cccccccccccccccccccccccccccccccc";
const std::string kMd5P = "dddddddddddddddddddddddddddddddd";

using Strings = std::vector<std::string>;

// Uploads answer a created entry with its inode MD5 (or fail by name); downloads are held.
class RecordingUploads : public HeldDownloads {
 public:
  struct Upload {
    std::string kind, md5, session, parentPath, name;
    std::uint32_t scope = 0;
    bool png = false;
  };
  std::optional<CommonFileDentry> quickUploadByMd5(const CommonFileDentry& target, const std::string& md5,
                                                   const std::string& session, std::uint32_t,
                                                   plat::Error* error) override {
    return record({"quick", md5, session, target.path, target.name, target.scope}, error);
  }
  std::optional<CommonFileDentry> uploadWithData(const CommonFileDentry& target, const plat::Data& data,
                                                 const plat::Value&, const std::string& session,
                                                 const CommonUploadProgressBlock&,
                                                 plat::Error* error) override {
    Upload upload{"data", "", session, target.path, target.name, target.scope};
    upload.png = data.size() > 8 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G';
    return record(upload, error);
  }
  std::vector<Upload> uploads() {
    std::lock_guard lock(mutex_);
    return uploads_;
  }
  // Uploads numbered from 1 that fail.
  std::set<std::size_t> failing;

 private:
  std::optional<CommonFileDentry> record(Upload upload, plat::Error* error) {
    std::lock_guard lock(mutex_);
    uploads_.push_back(upload);
    if (failing.count(uploads_.size())) {
      if (error) *error = plat::Error("CS", 500);
      return std::nullopt;
    }
    CommonFileDentry created;
    created.dentryId = "new-" + std::to_string(uploads_.size());
    created.name = upload.name.empty() ? "picture" : upload.name;
    created.extra = plat::Value::dictionary({{"inode", plat::Value::dictionary({{"md5", kMd5P}})}});
    return created;
  }
  std::mutex mutex_;
  std::vector<Upload> uploads_;
};

class FileSynergyViewControllerTest : public ChatSettingsTest {
 protected:
  void SetUp() override {
    ChatSettingsTest::SetUp();
    CommonFileTransmissionManager::resetSharedInstance();
    ICommonFileContentService::setShared(uploads);
    CommonFileTransmissionManager::sharedInstance().setCurrentUserId(kMe);
    ConferenceSessionDao::setConferenceHost(8, conference.baseUrl());
    conference.get("/api/conferences/9/cs_sessions", [](const LoopbackHttpRequest&, LoopbackHttpResponse& r) {
      r.contentType = "application/json";
      r.body = plat::Value::dictionary({{"session", "conf-session"}, {"path", kConferenceFolder}}).toJSON();
    });
    conference.post("/api/conferences/actions/convert",
                    [this](const LoopbackHttpRequest&, LoopbackHttpResponse& r) {
                      std::lock_guard lock(mutex);
                      r.contentType = "application/json";
                      r.status = convertAnswer.first;
                      r.body = convertAnswer.second;
                    });
    GroupSharePermission::setProvider([](IMSGroupObject&, bool) -> std::optional<plat::Value> {
      return plat::Value::dictionary({{"session", "group-session"}, {"path", "/group/77"}});
    });
    installConferenceScreens();
  }
  void TearDown() override {
    pages.clear();
    ChatSettingsTest::TearDown();
    GroupSharePermission::setProvider(nullptr);
    ICommonFileContentService::setShared(nullptr);
    ConferenceSessionDao::setConferenceHost(8, "");
  }
  // Opens the conference page (through the component's "cnf_file" page) of a group chat.
  std::shared_ptr<FileSynergyViewController> open(std::int64_t chatType = 1) {
    start();
    showSource();
    if (chatType == 1)
      sdk->addGroup(77, "Team");
    else
      sdk->addConversation("chat", chatType);
    const std::string convId = chatType == 1 ? "g77" : "chat";
    auto made = IMScreens::shared().fileSynergyViewController(convId, "9", 0, nullptr, kConferenceConv);
    auto page = std::dynamic_pointer_cast<FileSynergyViewController>(made);
    EXPECT_TRUE(page);
    pages.push_back(page);
    navigation->pushViewController(page, false);
    ui->settle();
    waitForList(page);
    return page;
  }
  void waitForList(const std::shared_ptr<FileSynergyViewController>& page) {
    EXPECT_TRUE(waitFor([&] { return hudTexts(page->view()).empty() || !page->dataArray().empty(); }));
    settleAll();
  }
  std::shared_ptr<FileSynergyCell> cell(const std::shared_ptr<FileSynergyViewController>& page, long row) {
    return std::dynamic_pointer_cast<FileSynergyCell>(page->tableView()->cellForRow({0, row}));
  }
  static Strings names(const std::shared_ptr<FileSynergyViewController>& page) {
    Strings out;
    for (const auto& row : page->dataArray())
      out.push_back(row->fileName);
    return out;
  }
  void settleAll() {
    EXPECT_TRUE(support::runMainUntil(support::Pump::Settle, support::nothingLeftToRun));
  }
  bool waitFor(const std::function<bool()>& done) {
    return support::runMainUntil(support::Pump::Settle, done);
  }
  // The document-sync notices sent so far, as their bodies.
  std::vector<plat::Value> notices() {
    drainSerialQueue();
    std::vector<plat::Value> out;
    for (const auto& sent : sdk->sentMessages()) {
      const auto* custom = dynamic_cast<IMSCustomMessage*>(sent.message.get());
      if (!custom || custom->contentType() != "docsync/json") continue;
      // The message's content is its header block, then the JSON body.
      const auto start = custom->content.find('{');
      auto body = plat::Value::fromJSON(start == std::string::npos ? "" : custom->content.substr(start));
      body.set("sentTo", sent.convId);
      out.push_back(body);
    }
    return out;
  }
  static plat::Value notice(const std::string& cmd, const std::string& id, const std::string& md5,
                            const std::string& name) {
    return plat::Value::dictionary({{"cmd", cmd},
                                    {"convid", kConferenceConv},
                                    {"cid", "9"},
                                    {"seqno", 1},
                                    {"files", plat::Value(plat::Value::Array{plat::Value::dictionary(
                                                  {{"dentryid", id}, {"md5", md5}, {"filename", name}})})},
                                    {"sentTo", kConferenceConv}});
  }
  std::size_t lists() const { return requestCount("GET", "/v0.1/dentries"); }
  std::vector<LoopbackHttpRequest> deletes() const {
    std::vector<LoopbackHttpRequest> out;
    for (const auto& request : cs.requests())
      if (request.method == "DELETE") out.push_back(request);
    return out;
  }
  void conferenceFolder() {
    sdk->addConversation(kConferenceConv, 2);
    answerList(
        {entry("a", "a.docx", 10, kMd5A, kMe, "1", 5000), entry("b", "b.pdf", 20, kMd5B, kMe, "1", 1000),
         entry("c", "c.TXT", 30, kMd5C, kMe, "1", 9000), entry("d", "d.png", 40, kMd5P, kMe, "1", 3000)});
  }

  LoopbackHttpServer conference;
  std::shared_ptr<RecordingUploads> uploads = std::make_shared<RecordingUploads>();
  std::pair<int, std::string> convertAnswer{200, "{}"};
  std::vector<std::shared_ptr<FileSynergyViewController>> pages;
};

TEST_F(FileSynergyViewControllerTest, TheConferenceFolderListsPresentableKindsNewestFirstWithTheirButtons) {
  conferenceFolder();
  const auto page = open();
  EXPECT_EQ(page->navigationItem().title(), "会议云盘");
  EXPECT_EQ(page->currentSession(), "conf-session");
  EXPECT_EQ(page->currentPath(), kConferenceFolder);
  EXPECT_EQ(names(page), (Strings{"c.TXT", "d.png", "b.pdf"}));
  EXPECT_FALSE(page->tableView()->isHidden());
  Strings titles;
  for (long row = 0; row < 3; ++row)
    titles.push_back(cell(page, row)->chooseButton->currentTitle());
  EXPECT_EQ(titles, (Strings{"转pdf", "演示", "演示"}));
  ASSERT_TRUE(page->addButton());
  EXPECT_EQ(page->addButton()->currentTitle(), "添加文件");
  EXPECT_EQ(page->tableView()->frame().maxY(), page->addButton()->frame().origin.y);
  for (const auto& row : page->dataArray())
    EXPECT_FALSE(row->selected);

  // The list asks the folder the conference service named, with its session.
  std::optional<LoopbackHttpRequest> list;
  for (const auto& request : cs.requests())
    if (request.method == "GET" && request.path == "/v0.1/dentries") list = request;
  ASSERT_TRUE(list);
  EXPECT_NE(list->target.find("session=conf-session"), std::string::npos) << list->target;
}

TEST_F(FileSynergyViewControllerTest, TappingRowsMovesAndClearsTheSelection) {
  conferenceFolder();
  const auto page = open();
  ASSERT_EQ(page->dataArray().size(), 3u);
  const auto first = page->dataArray()[0], second = page->dataArray()[1];
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 0));
  EXPECT_EQ(page->selectedModel(), first);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1));
  EXPECT_EQ(page->selectedModel(), second);
  EXPECT_FALSE(first->selected);
  EXPECT_TRUE(second->selected);
  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 1));
  EXPECT_FALSE(page->selectedModel());
  EXPECT_FALSE(second->selected);
}

TEST_F(FileSynergyViewControllerTest, PresentingAPdfHandsTheRowToTheConference) {
  conferenceFolder();
  const auto page = open();
  ASSERT_TRUE(ui->tap(cell(page, 2)->chooseButton));
  settleAll();
  const auto events = EventListener::received("syncMessageSelectFile");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param, plat::Value::dictionary({{"dentryid", "b"},
                                                      {"md5", kMd5B},
                                                      {"filename", "b.pdf"},
                                                      {"localpath", folder() + "/" + kMd5B + ".pdf"}}));
  EXPECT_EQ(conference.requestCount(), 1u);  // the session only: nothing converted
}

TEST_F(FileSynergyViewControllerTest, ConvertingDeletesTheOriginalOnlyAfterASoundAnswer) {
  conferenceFolder();
  const auto page = open();
  const std::size_t listsBefore = lists();

  // An answer that names no converted file keeps the original.
  convertAnswer = {200, R"({"name": "c.pdf", "md5": ")" + kMd5A + "\"}"};
  ASSERT_TRUE(ui->tap(cell(page, 0)->chooseButton));
  ASSERT_TRUE(waitFor([&] { return hudTexts(page->view()) == Strings{"转码失败"}; }));
  EXPECT_TRUE(deletes().empty());
  time.advance(1500ms);
  settleAll();

  convertAnswer = {500, R"({"code": "CONF/ERROR", "message": "no"})"};
  ASSERT_TRUE(ui->tap(cell(page, 0)->chooseButton));
  ASSERT_TRUE(waitFor([&] { return hudTexts(page->view()) == Strings{"转码失败"}; }));
  EXPECT_TRUE(deletes().empty());
  time.advance(1500ms);
  settleAll();

  convertAnswer = {200, R"({"name": "c.PDF", "md5": ")" + kMd5A + R"(", "dentry_id": "c-pdf"})"};
  ASSERT_TRUE(ui->tap(cell(page, 0)->chooseButton));
  ASSERT_TRUE(waitFor([&] { return !EventListener::received("syncMessageSelectFile").empty(); }));
  std::optional<LoopbackHttpRequest> convert;
  for (const auto& request : conference.requests())
    if (request.method == "POST") convert = request;
  ASSERT_TRUE(convert);
  EXPECT_EQ(plat::Value::fromJSON(convert->body),
            plat::Value::dictionary(
                {{"conference_id", "9"}, {"dentry_id", "c"}, {"md5", kMd5C}, {"name", "c.TXT"}}));
  ASSERT_EQ(deletes().size(), 1u);
  EXPECT_NE(deletes()[0].path.find("/c"), std::string::npos);
  EXPECT_EQ(EventListener::received("syncMessageSelectFile")[0].param,
            plat::Value::dictionary({{"dentryid", "c-pdf"},
                                     {"md5", kMd5A},
                                     {"filename", "c.PDF"},
                                     {"localpath", folder() + "/" + kMd5A + ".pdf"}}));
  EXPECT_EQ(notices(), (std::vector<plat::Value>{notice("addfiles_notify", "c-pdf", kMd5A, "c.PDF")}));
  EXPECT_TRUE(waitFor([&] { return lists() > listsBefore; }));
}

TEST_F(FileSynergyViewControllerTest, ImportingFromTheGroupFolderQuickUploadsIntoTheConferenceFolder) {
  conferenceFolder();
  const auto page = open();
  {
    std::lock_guard lock(mutex);
    listAnswers.clear();
  }
  answerList(
      {entry("g1", "plan.docx", 10, kMd5A, kMe, "1", 1), entry("g2", "talk.ppt", 20, kMd5B, kMe, "1", 2)});
  ASSERT_TRUE(ui->tap(page->addButton()));
  const auto sheet = ui->currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->buttons, (Strings{"添加文件", "添加图片", "取消"}));
  ASSERT_TRUE(ui->pressAlertButton("添加文件"));
  ui->settle();

  const auto picker = std::dynamic_pointer_cast<FileSynergyViewController>(navigation->topViewController());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->synergyType(), FileSynergyViewController::kGroupShare);
  waitForList(picker);
  EXPECT_EQ(picker->navigationItem().title(), "GroupChatManageViewController_lb_Title_GroupSharing");
  EXPECT_EQ(picker->currentSession(), "group-session");
  EXPECT_EQ(names(picker), (Strings{"talk.ppt"}));
  EXPECT_FALSE(picker->addButton());
  EXPECT_FALSE(picker->canEditRow(*picker->tableView(), {0, 0}));
  EXPECT_EQ(cell(picker, 0)->chooseButton->currentTitle(), "导入");

  const std::size_t listsBefore = lists();
  ASSERT_TRUE(ui->tap(cell(picker, 0)->chooseButton));
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), page);
  ASSERT_TRUE(waitFor([&] { return lists() > listsBefore; }));
  const auto sent = uploads->uploads();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, "quick");
  EXPECT_EQ(sent[0].md5, kMd5B);
  EXPECT_EQ(sent[0].session, "conf-session");
  EXPECT_EQ(sent[0].parentPath, kConferenceFolder);
  EXPECT_EQ(sent[0].name, "talk.ppt");
  EXPECT_EQ(sent[0].scope, 1u);
  EXPECT_EQ(notices(), (std::vector<plat::Value>{notice("addfiles_notify", "new-1", kMd5P, "talk.ppt")}));
}

TEST_F(FileSynergyViewControllerTest, ThePickerKindFollowsTheChatType) {
  // A person chat imports from its exchanged files; other chats import from nowhere.
  conferenceFolder();
  const auto person = open(0);
  person->rightItem();
  ui->settle();
  const auto picker = std::dynamic_pointer_cast<FileSynergyViewController>(navigation->topViewController());
  ASSERT_TRUE(picker && picker != person);
  EXPECT_EQ(picker->synergyType(), FileSynergyViewController::kPersonFiles);
  EXPECT_EQ(picker->navigationItem().title(), "IMContactFileViewController_Title");
  waitForList(picker);
  EXPECT_EQ(picker->currentSession().rfind("s-", 0), 0u);
  EXPECT_EQ(picker->currentPath(), kFolderPath);

  navigation->popViewController(false);
  const auto other = FileSynergyViewController::initWithConvId(kConferenceConv, "9", 0, nullptr);
  navigation->pushViewController(other, false);
  ui->settle();
  other->rightItem();
  ui->settle();
  EXPECT_EQ(navigation->topViewController(), other);
}

TEST_F(FileSynergyViewControllerTest, PicturesUploadAsPngAndEachSuccessIsAnnounced) {
  conferenceFolder();
  const auto page = open();
  // Two pictures; the first upload fails.
  const auto picturePath = [&](const std::string& name) {
    const std::string path = sandbox.path("photos/" + name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const auto png = plat::Image::fromPixels(4, 4, plat::Data(4 * 4 * 4, 0x80)).encodePNG();
    writeFile(path, std::string(reinterpret_cast<const char*>(png.data()), png.size()));
    return path;
  };
  QYVAssetList assets = {
      std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://a", picturePath("one.png")),
      std::make_shared<plat::Asset>(plat::AssetType::Photo, "assets-library://b", picturePath("two.png"))};
  uploads->failing = {1};
  const std::size_t listsBefore = lists();
  page->didSelectAssets(nullptr, assets);
  EXPECT_EQ(hudTexts(page->view()), Strings{"正在上传图片..."});
  ASSERT_TRUE(waitFor([&] { return lists() > listsBefore && hudTexts(page->view()).empty(); }));
  const auto sent = uploads->uploads();
  ASSERT_EQ(sent.size(), 2u);
  for (const auto& upload : sent) {
    EXPECT_EQ(upload.kind, "data");
    EXPECT_TRUE(upload.png);
    EXPECT_EQ(upload.scope, 1u);
    EXPECT_EQ(upload.parentPath, kConferenceFolder);
  }
  EXPECT_EQ(sent[0].name, "one.png");
  EXPECT_EQ(sent[1].name, "two.png");
  EXPECT_EQ(notices(), (std::vector<plat::Value>{notice("addfiles_notify", "new-2", kMd5P, "two.png")}));
}

TEST_F(FileSynergyViewControllerTest, DeletingAnnouncesTheRemovedFileOnlyOnSuccess) {
  conferenceFolder();
  const auto page = open();
  deleteAnswers = {{403, FakeContentService::errorBody("CS/ACCESS_DENIED")}, {200, "{}"}};
  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 1});
  ASSERT_TRUE(waitFor([&] {
    return hudTexts(page->view()) ==
           Strings{IMBundleManager::localizedText("GroupShareViewController_delete_limit")};
  }));
  EXPECT_EQ(page->dataArray().size(), 3u);
  EXPECT_TRUE(notices().empty());

  page->commitEditingStyle(*page->tableView(), plat::TableViewCell::EditingStyle::Delete, {0, 1});
  ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 2u; }));
  EXPECT_EQ(names(page), (Strings{"c.TXT", "b.pdf"}));
  EXPECT_EQ(notices(), (std::vector<plat::Value>{notice("delfiles_notify", "d", kMd5P, "d.png")}));
}

TEST_F(FileSynergyViewControllerTest, NoticesNeedEveryFieldAndIncomingNoticesReload) {
  conferenceFolder();
  const auto page = open();
  page->setConferenceConvId("");
  page->sendAddFileNotify("x", kMd5A, "x.pdf");
  page->setConferenceConvId(kConferenceConv);
  page->sendAddFileNotify("", kMd5A, "x.pdf");
  page->sendDelFileNotify("x", "", "x.pdf");
  EXPECT_TRUE(notices().empty());

  for (const char* name :
       {FileSynergyViewController::kAddFilesNotify, FileSynergyViewController::kDelFilesNotify}) {
    const std::size_t before = lists();
    plat::NotificationCenter::defaultCenter()->post(name);
    EXPECT_TRUE(waitFor([&] { return lists() > before; })) << name;
    waitForList(page);
  }
}

TEST_F(FileSynergyViewControllerTest, AMissingFolderLeavesTheGreyLabelAndOtherErrorsShowTheirText) {
  sdk->addConversation(kConferenceConv, 2);
  answerListError("CS/DENTRY_NOT_FOUND", 404);
  const auto page = open();
  EXPECT_TRUE(page->tableView()->isHidden());
  EXPECT_TRUE(hudTexts(page->view()).empty());
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  EXPECT_FALSE(page->noDataLabel()->isHidden());

  {
    std::lock_guard lock(mutex);
    listAnswers.clear();
  }
  answerListError("CS/INTERNAL", 500);
  page->netRequestFileData();
  ASSERT_TRUE(waitFor([&] {
    return !hudTexts(page->view()).empty() &&
           hudTexts(page->view()) !=
               Strings{IMBundleManager::localizedText("GroupShareViewController_update_data")};
  }));
  EXPECT_EQ(page->emptyView()->alpha(), 0);
  time.advance(1s);
  settleAll();
  EXPECT_EQ(page->emptyView()->alpha(), 1);
}

TEST_F(FileSynergyViewControllerTest, TheSelectedFileIsChosenOnceItsDownloadSucceeds) {
  conferenceFolder();
  const auto page = open();
  CommonFileInfo report;
  report.dentryId = "b";
  report.downloadState = CommonFileDownloadStateSucceeded;
  // Not selected: the row only follows the report.
  page->onCommonFileDownloadStateChanged(report);
  EXPECT_EQ(page->dataArray()[2]->status(), GroupShareModel::kDownloaded);
  EXPECT_TRUE(EventListener::received("syncMessageSelectFile").empty());

  ASSERT_TRUE(ui->selectRow(page->tableView(), 0, 2));
  report.downloadState = CommonFileDownloadStateDownloading;
  page->onCommonFileDownloadStateChanged(report);
  EXPECT_TRUE(EventListener::received("syncMessageSelectFile").empty());
  report.downloadState = CommonFileDownloadStateSucceeded;
  page->onCommonFileDownloadStateChanged(report);
  const auto events = EventListener::received("syncMessageSelectFile");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].param["dentryid"].stringValue(), "b");
}

TEST(FileSynergyShippedTexts, EveryKeyTheConferencePagesReadHasATextInEachLanguage) {
  campus::test::expectShippedTexts(
      "IMSComponentBundle.bundle",
      {"GroupChatManageViewController_lb_Title_GroupSharing", "IMContactFileViewController_Title",
       "GroupShareViewController_update_data", "GroupShareViewController_deleting",
       "GroupShareViewController_delete_limit", "PublicAccountListViewController_no_the_public_data"});
}

}  // namespace
