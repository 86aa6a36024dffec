/*
 * Drives the composer pages from a test and records what they hand to sending, commenting and
 * other components. ComposeTest installs its recorders as process-wide state in the constructor,
 * before the navigation is shown, and takes them out again in the destructor. A test opens a page
 * with open(), fills it with type(), pick() or the attach helpers, and lets queued work finish
 * with settle(). It then reads sent->posts, comments->bodies or pageRecord(). The page record is
 * one shared object, so it is cleared at both ends of a test.
 */
#pragma once
// The composer pages over the composer-input fixture: a signed-in user on Wi-Fi, a navigation
// whose root the composer is pushed on, a recorder in place of the send managers, a comment
// service the test answers, and stand-ins for the login and location components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "container/KQPComponentManager.h"
#include "platform/notify/Reachability.h"
#include "platform/photos/AssetsLibrary.h"
#include "platform/ui/NavigationController.h"
#include "social/interaction/CmtIrtServiceManager.h"
#include "social/microblog/compose/MicroBlogEditViewController.h"
#include "social/microblog/compose/MicroBlogShareEditViewController.h"
#include "social/microblog/composeinput/ComposeInputFixture.h"
#include "uikit/media/picker/QYVAssetsLibrary.h"
#include "uikit/media/video/QYVVideoRecordViewController.h"
#include "usercenter/sdk/UCMacToken.h"

// What reached the send managers.
struct SentPost {
  // Both send calls fill this one struct. An ordinary post leaves share empty, while a share puts
  // six strings there and leaves content empty.
  std::uint64_t orgId = 0, vOrgId = 0, state = 0;
  std::string content;
  std::optional<MicroblogGeographyInfo> geoInfo;
  // Just the number of attachments is kept, so a test cannot read their paths or kinds from here.
  std::size_t attachments = 0;
  std::optional<MicroblogVoteInfo> vote;
  std::string rootUserName;
  std::uint64_t rootUserID = 0;
  std::vector<MicroblogServiceInfo> circles;
  std::shared_ptr<UIMicroblogInfo> rootBlog;
  // Shares.
  std::vector<std::string> share;  // type, title, image id, web address, page address, typed text
};

struct RecordingSendTarget : MicroBlogEditSendTarget {
  std::vector<SentPost> posts;
  void sendWeiboWithEditorState(std::uint64_t orgId, std::uint64_t vOrgId, std::uint64_t state,
                                const std::string& content, const std::optional<MicroblogGeographyInfo>& geo,
                                const std::vector<MicroblogLocalAttachment>& attaches,
                                const std::optional<MicroblogVoteInfo>& vote, const std::string& rootUserName,
                                std::uint64_t rootUserID, const std::vector<MicroblogServiceInfo>& circles,
                                const std::shared_ptr<UIMicroblogInfo>& rootBlog) override {
    // The values are matched to SentPost by position, so a field added or moved there must be
    // added or moved here as well. The closing empty braces stand for share.
    posts.push_back({orgId,
                     vOrgId,
                     state,
                     content,
                     geo,
                     attaches.size(),
                     vote,
                     rootUserName,
                     rootUserID,
                     circles,
                     rootBlog,
                     {}});
  }
  void sendWeiboWithShareType(std::uint64_t orgId, std::uint64_t vOrgId, const std::string& type,
                              const std::string& title, const std::string& imageId, const std::string& webUrl,
                              const std::string& cmpUrl, const std::string& typed,
                              const std::vector<MicroblogServiceInfo>& circles,
                              const std::optional<MicroblogGeographyInfo>& geo) override {
    SentPost post;
    post.orgId = orgId;
    post.vOrgId = vOrgId;
    // The share call has no state argument, so the recorder fills in 5 itself. It marks the entry
    // and proves nothing about what the page passed.
    post.state = 5;
    post.geoInfo = geo;
    post.circles = circles;
    // The order here is the index a test uses: share[0] is the type, share[2] the image id and
    // share[5] the typed text.
    post.share = {type, title, imageId, webUrl, cmpUrl, typed};
    posts.push_back(std::move(post));
  }
};

// The comment service: records each body and answers as the test says, on the main queue.
struct FakeCommentService : CmtIrtCommentProtocol {
  std::vector<CmtIrtPostComment> bodies;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> scopes;
  bool fail = false;
  CmtIrtComment answer;

  void createComment(CmtIrtPostComment& comment, std::uint64_t orgId, std::uint64_t vOrgId,
                     cmtirt::Success<CmtIrtComment> success, cmtirt::Failure failure) override {
    // The body and its scope are recorded at once, before any answer, and share an index:
    // bodies[0] was sent with scopes[0].
    bodies.push_back(comment);
    scopes.emplace_back(orgId, vOrgId);
    // The outcome is fixed when the call arrives. Changing fail or answer afterwards affects the
    // next comment and not one whose reply is still queued, and the queued block does not need
    // this object to be alive.
    const bool failing = fail;
    const CmtIrtComment created = answer;
    plat::DispatchQueue::main()->async([failing, created, success, failure] {
      if (failing)
        failure(plat::Error("CmtIrt", 500, plat::Value::dictionary()));
      else
        success(created);
    });
  }
  // This call and the ones below drop their callbacks without running them, so a page that waits
  // for such an answer keeps waiting.
  void deleteComment(const std::string&, std::uint64_t, std::uint64_t, cmtirt::Success<CmtIrtComment>,
                     cmtirt::Failure) override {}
  void getCommentList(const std::string&, const std::string&, std::uint64_t, std::size_t, std::uint64_t,
                      std::uint64_t, cmtirt::Success<CmtIrtCommentList>, cmtirt::Failure) override {}
  void getReplyMeCommentList(const std::string&, std::uint64_t, std::size_t, std::uint64_t, std::uint64_t,
                             cmtirt::Success<CmtIrtCommentList>, cmtirt::Failure) override {}
  void reportsObject(const std::string&, const std::string&, std::uint32_t, const std::string&, std::uint64_t,
                     std::uint64_t, cmtirt::Success<CmtIrtCommentReportInfo>, cmtirt::Failure) override {}
  void getObjectCommentList(const std::string&, const std::vector<std::string>&, std::size_t, std::uint64_t,
                            std::uint64_t, cmtirt::Success<CommentListDictionary>, cmtirt::Failure) override {
  }
  void getQuickCommentList(const std::string&, std::size_t, std::size_t, std::uint64_t, std::uint64_t,
                           cmtirt::Success<CmtIrtQuickCommentList>, cmtirt::Failure) override {}
};

// The login and location components: record the pages asked of them.
struct PageRecord {
  std::vector<std::pair<std::string, plat::Value>> opened;  // goPage: address, parameter
  std::vector<std::string> asked;                           // getPage
  plat::ViewControllerPtr locationPage;
};
inline PageRecord& pageRecord() {
  static PageRecord record;
  return record;
}
class StandInPageComponent : public KQPComponentBase {
 public:
  using KQPComponentBase::goPage;
  // The using line above keeps the base class's other goPage overloads visible, which this
  // override would otherwise hide. An address without a url is recorded as an empty string.
  void goPage(const plat::Value& param, const std::shared_ptr<KQPPageUri>& uri) override {
    pageRecord().opened.emplace_back(uri->url().value_or(""), param);
  }
  std::shared_ptr<KQPPageWrapper> getPage(const std::shared_ptr<KQPPageUri>& uri) override {
    pageRecord().asked.push_back(uri->url().value_or(""));
    // The request is logged even when there is nothing to return. Until a test sets locationPage
    // the answer is null, and afterwards each call wraps that same controller.
    return pageRecord().locationPage ? std::make_shared<KQPPageWrapper>(pageRecord().locationPage) : nullptr;
  }
};

class ComposeTest : public ComposeInputTest {
 protected:
  explicit ComposeTest(bool withLocation = false) {
    pageRecord() = PageRecord();
    plat::AssetsLibrary::reset();
    QYVAssetsLibrary::resetDefaultAssetsLibrary();
    MicroBlogEditSendTarget::setCurrent(sent);
    CmtIrtServiceManager::currentManager()->setCommentService(comments);
    plat::Reachability::shared()->setStatus(plat::Reachability::Status::ReachableViaWiFi);
    plat::Reachability::shared()->startMonitoring();
    signInWithToken(7);
    // The cast result is used right away, so the container must hold a KQPComponentManager under
    // "cmp".
    components = std::dynamic_pointer_cast<KQPComponentManager>(container->getProtocol("cmp"));
    components->registerComponent(std::make_shared<StandInPageComponent>(), "com.jw.vqj.uc_component");
    if (withLocation)
      components->registerComponent(std::make_shared<StandInPageComponent>(),
                                    MicroBlogEditViewController::kLocationComponent);
    root = std::make_shared<plat::ViewController>();
    nav = ui.showInNavigation(root);
    ui.settle();
  }
  ~ComposeTest() override {
    nav.reset();
    window->setRootViewController(nullptr);
    plat::RunLoop::runUntilIdle();
    MicroBlogEditSendTarget::setCurrent(nullptr);
    CmtIrtServiceManager::resetShared();
    plat::Reachability::resetShared();
    plat::AssetsLibrary::reset();
    QYVAssetsLibrary::resetDefaultAssetsLibrary();
    pageRecord() = PageRecord();
  }

  // A signed-in user with a token, as sending needs.
  static void signInWithToken(std::uint64_t uid) {
    // The sign-in has to come first, because the token is set on the current user.
    signIn(uid);
    auto token = std::make_shared<UCMacToken>();
    token->setAccessToken("access-1");
    token->setMacKey("mac-key-1");
    UCManager::getCurrentUser()->setMacToken(token);
  }
  // Pushes the page and lets it appear.
  template <class T>
  std::shared_ptr<T> open(std::shared_ptr<T> page) {
    // Unlike settle(), this does not move the clock, so timers a page starts on appearing may
    // still be pending when it returns.
    nav->pushViewController(page, false);
    ui.settle();
    ui.runAnimations();
    return page;
  }
  // Leaves with the back button's action and lets the pop finish.
  void leave(const std::shared_ptr<MicroBlogEditViewController>& page) {
    page->goBack();
    settle();
  }
  // Two rounds are needed: the first finishes what is already queued, the clock then moves 300 ms
  // so that delayed work falls due, and the second finishes what that work started.
  void settle() {
    ui.settle();
    ui.runAnimations();
    time.advance(std::chrono::milliseconds(300));
    ui.settle();
    ui.runAnimations();
  }
  bool isShown(const plat::ViewControllerPtr& page) const { return nav->topViewController() == page; }

  // Types into the page's text view as a person does.
  void type(const std::shared_ptr<MicroBlogEditViewController>& page, const std::string& value) {
    // The text view needs the focus before keystrokes can reach it. A failed ASSERT leaves this
    // helper alone, so the calling test carries on after it.
    page->inputAreaView()->becomeFirstResponder();
    ASSERT_TRUE(ui.type(page->inputAreaView(), value)) << ui.lastFailure();
  }
  // Writes real PNG files into the saved photos folder and hands them to the decorator as the
  // picker would. With count 2 on a fresh fixture it makes p0.png, 4 by 4 from 64 bytes, and
  // p1.png, 5 by 4 from 80 bytes. A count of 0 still delivers an empty list.
  void pick(const std::shared_ptr<MicroBlogEditViewController>& page, int count) {
    const auto folder =
        std::filesystem::path(plat::AssetsLibrary::rootPath()) / plat::AssetsLibrary::kSavedPhotosFolder;
    std::filesystem::create_directories(folder);
    QYVAssetList list;
    for (int i = 0; i < count; ++i) {
      // The number runs on across calls, so a second pick gets new names and does not overwrite
      // the files of the first.
      const std::string name = "p" + std::to_string(serial_++) + ".png";
      const auto path = (folder / name).string();
      const plat::Data png =
          plat::Image::fromPixels(4 + i, 4, plat::Data(static_cast<std::size_t>(16 * (4 + i)), 100))
              .encodePNG();
      // The stream is a temporary that closes at the end of this statement, so the file is
      // complete on disk before the asset refers to it.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
      list.push_back(std::make_shared<plat::Asset>(
          plat::AssetType::Photo,
          plat::AssetsLibrary::assetURLFor(plat::AssetsLibrary::kSavedPhotosFolder, name), path));
    }
    page->microBlogEditDecorator()->didSelectAssets(nullptr, list, false);
  }
  // Calls the decorator's end-of-recording callback directly. The path is just a name here, as the
  // helper writes no file to it.
  void attachAudio(const std::shared_ptr<MicroBlogEditViewController>& page) {
    auto audio = std::make_shared<MicroblogAudio>();
    audio->filePath = documents() + "/a.wav";
    audio->duration = 4000;
    page->microBlogEditDecorator()->microblogEditRecordViewDidEndRecord(audio);
  }
  void attachVideo(const std::shared_ptr<MicroBlogEditViewController>& page) {
    ZXUVideo video;
    video.filePath = documents() + "/v.mp4";
    // The callback takes the recorder by reference, so one has to exist, though it is never shown.
    auto recorder = std::make_shared<QYVVideoRecordViewController>();
    page->microBlogEditDecorator()->videoRecordViewControllerDidFinishRecording(*recorder, video);
  }

  static MicroblogInfo post(const std::string& id, std::uint64_t author) {
    MicroblogInfo info;
    info.microBlogID = id;
    info.userID = author;
    info.commentNumber = 4;
    return info;
  }

  // These two are created by their initialisers, before the constructor body installs them. The
  // fixture shares ownership, so a test can still read them after a page is gone.
  std::shared_ptr<RecordingSendTarget> sent = std::make_shared<RecordingSendTarget>();
  std::shared_ptr<FakeCommentService> comments = std::make_shared<FakeCommentService>();
  std::shared_ptr<KQPComponentManager> components;
  plat::ViewControllerPtr root;
  std::shared_ptr<plat::NavigationController> nav;
  int serial_ = 0;
};
