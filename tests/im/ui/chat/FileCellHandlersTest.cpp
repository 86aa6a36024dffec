/*
 * Taps file rows on an opened chat page and checks what follows: a download or pause call, a
 * preview, or an archive offered to other apps. Showing rows makes their cells ask for a download
 * state, which waits in cells->lookups until answerLookups replies; after ui->settle() a tap acts
 * on that state and leaves its trace in cells->calls(), the presented controller or the offered
 * paths. Person chats go through FileCellHandler, group chats through GroupFileCellHandler, which
 * also needs a session fetched for the group. The tests share the page member, which has to be
 * opened before the cell and preview helpers are used.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "ChatCellTestSupport.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/chat/FileCellHandler.h"
#include "im/ui/chat/GroupFileCellHandler.h"
#include "im/ui/shell/IMBundleManager.h"
#include "platform/files/Sandbox.h"
#include "platform/preview/PreviewController.h"
#include "platform/ui/SystemStrings.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so comparing the result with expected
// contents also fails when the file is missing.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both paths are resolved first, so ".." and links cannot disguise where a path leads, and the
// path need not exist. The added slash keeps a sibling out: /a/tmpx/f starts with /a/tmp but not
// with /a/tmp/.
bool inside(const std::string& path, const std::string& folder) {
  const auto canonicalFolder = fs::weakly_canonical(folder).string();
  return fs::weakly_canonical(path).string().starts_with(canonicalFolder + "/");
}

// Follows successor() from the page's first handler and returns the first link of the asked class,
// or null when the chain has none.
template <class Handler>
std::shared_ptr<Handler> handlerOf(const std::shared_ptr<MessageViewController>& page) {
  for (auto link = page->cellHandler(); link; link = link->successor())
    if (auto found = std::dynamic_pointer_cast<Handler>(link)) return found;
  return nullptr;
}

class FileCellHandlersTest : public ChatCellTest {
 protected:
  // The offered paths are kept behind static calls and outlive a page, so they are cleared before
  // and after each test; otherwise the counts below would include archives from an earlier one.
  void SetUp() override {
    ChatCellTest::SetUp();
    plat::DocumentInteractionController::reset();
  }
  void TearDown() override {
    plat::DocumentInteractionController::reset();
    ChatCellTest::TearDown();
  }
  std::shared_ptr<ChatFileCell> personCell(long row) {
    return std::dynamic_pointer_cast<ChatFileCell>(cellAt(page, row));
  }
  std::shared_ptr<GroupChatFileCell> groupCell(long row) {
    return std::dynamic_pointer_cast<GroupChatFileCell>(cellAt(page, row));
  }
  // Null both when nothing is presented and when the presented controller is of another class, so
  // a false result says only that no previewer is up.
  std::shared_ptr<plat::PreviewController> preview() const {
    return std::dynamic_pointer_cast<plat::PreviewController>(page->presentedViewController());
  }
  void openPerson() { page = open(MessageViewController::controllerWithConversation(person())); }
  // Adds the group only if neither the group list nor the conversations know it, so a test can
  // prepare its own group beforehand.
  void openGroup(std::uint64_t gid = 7) {
    if (!sdk->getGroupByGid(gid) && !sdk->getConversation("g" + std::to_string(gid)))
      sdk->addGroup(gid, "Team");
    page = open(
        MessageViewController::controllerWithConversation(sdk->getConversation("g" + std::to_string(gid))));
  }
  // Waits until the group handler's first fetch has delivered the stored session.
  void awaitSession(const std::shared_ptr<GroupFileCellHandler>& handler) {
    // A failed ASSERT here returns from this helper only; the calling test carries on. The wait
    // needs a session that equals storedSession, so a test sets storedSession before it opens the
    // page.
    ASSERT_TRUE(handler);
    ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
      return handler->session() && handler->session() == cells->storedSession;
    }));
    ui->settle();
  }

  std::shared_ptr<MessageViewController> page;
};

// ---- person chats

TEST_F(FileCellHandlersTest, APersonFileTapActsByTheStateItsCellShows) {
  openPerson();
  // The first case leaves the lookup unanswered, and the last casts 5 to the state and expects
  // that the tap adds no call. In between, everything but a running download starts one.
  const std::vector<std::pair<std::optional<CommonFileDownloadState>, std::string>> cases = {
      {std::nullopt, "download"},
      {CommonFileDownloadStateNone, "download"},
      {CommonFileDownloadStateDownloading, "pause"},
      {CommonFileDownloadStateFailed, "download"},
      {CommonFileDownloadStatePaused, "download"},
      {static_cast<CommonFileDownloadState>(5), ""},
  };
  int n = 0;
  for (const auto& [state, action] : cases) {
    // A fresh id for each case, d1 to d6, keeps a call left by an earlier case from satisfying the
    // expectation of a later one.
    const std::string id = "d" + std::to_string(++n);
    SCOPED_TRACE(id);
    const auto message = fileMessage("f2002", id, "notes.pdf");
    show(page, {message});
    const auto cell = personCell(0);
    ASSERT_TRUE(cell);
    ASSERT_EQ(cells->lookups.size(), 1u);
    EXPECT_EQ(cells->lookups[0].paths, (std::vector<std::string>{message->file->localPath}));
    // Without an answer the cell counts as not downloaded.
    if (state) cells->answerLookups(*state);
    // Drops the lookup, answered or not, so that the next case again finds exactly one.
    cells->lookups.clear();
    ui->settle();
    // Calls pile up over the cases, so the case without an action compares counts instead of
    // expecting an empty list.
    const auto before = cells->calls().size();
    // A running download is paused with the cancel button; in the other states the tap goes to the
    // file content itself.
    ASSERT_TRUE(ui->tap(state == CommonFileDownloadStateDownloading ? plat::ViewPtr(cell->cancelDownloadBtn())
                                                                    : cell->fileContentView()))
        << ui->describe();
    const auto calls = cells->calls();
    if (action.empty()) {
      EXPECT_EQ(calls.size(), before);
    } else if (action == "pause") {
      EXPECT_EQ(calls.back(), "pause " + id);
    } else {
      // Person files carry no session and no renewal.
      EXPECT_EQ(calls.back(), "download " + id + " session= path=" + message->file->localPath +
                                  " md5=0123456789abcdef0123456789abcdef bytes=" + "4096");
    }
  }
  // A file of another kind goes down the chain.
  auto text = from(2002, std::make_shared<IMSTextMessage>());
  // The text row's height must equal what the text cell computes for itself, which shows that the
  // file handler passed the message on. The file row after it has the fixed height 110.
  text->text = "hi";
  EXPECT_EQ(page->cellHandler()->cellHeightForMessage(text), ChatPlainTextCell::cellHeightForMsg(text));
  EXPECT_EQ(page->cellHandler()->cellHeightForMessage(fileMessage("f2002", "x", "a.pdf")), 110);
}

TEST_F(FileCellHandlersTest, ADownloadedFileOpensInThePreviewWhoseCopyGoesWhenItCloses) {
  openPerson();
  const auto message = fileMessage("f2002", "d1", "report.pdf", std::string("report v1"));
  show(page, {message});
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();
  const auto cell = personCell(0);
  EXPECT_EQ(cell->viewContactFileLabel()->text(),
            IMBundleManager::localizedText("BCTextFrame_lb_Text_ClickToView"));
  ASSERT_TRUE(ui->tap(cell->fileContentView())) << ui->describe();
  ui->runAnimations();
  ASSERT_TRUE(preview()) << ui->describe();
  EXPECT_EQ(preview()->shownContent(), std::optional<std::string>("report v1"));
  const auto handler = handlerOf<FileCellHandler>(page);
  // The path is saved while the preview is open, because after dismissal the test has to show that
  // this very file is gone while the downloaded one remains.
  const std::string copy = handler->tmpURL();
  EXPECT_TRUE(inside(copy, plat::Sandbox::temporary()));
  EXPECT_EQ(fs::path(copy).filename(), "report.pdf");
  page->dismissViewController(false);
  ui->runAnimations();
  EXPECT_FALSE(preview());
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(message->file->localPath));
}

// What a chat opens is the downloaded file itself, linked under its name and never copied (a
// 1 GB file opens at once); a file that is a link out of the app's folders, or a FIFO, is not
// read, and the previewer says the file cannot be previewed.
TEST_F(FileCellHandlersTest, AChatFileThatIsALinkOutOrAPipeOpensNothingAndALargeOneIsNotCopied) {
  openPerson();
  // This folder lies beside the sandbox root, not in it, so the test removes it itself at the end.
  const std::string outside = sandbox.root() + "-outside";
  fs::create_directories(outside);
  std::ofstream(outside + "/secret.txt") << "secret";
  const auto linked = fileMessage("f2002", "d1", "notes.txt", std::string());
  // The file made by fileMessage has to go first: neither a symbolic link nor a FIFO can be
  // created under a name that is taken.
  fs::remove(linked->file->localPath);
  fs::create_symlink(outside + "/secret.txt", linked->file->localPath);
  const auto pipe = fileMessage("f2002", "d2", "pipe.txt", std::string());
  fs::remove(pipe->file->localPath);
  ASSERT_EQ(::mkfifo(pipe->file->localPath.c_str(), 0600), 0);
  const auto large = fileMessage("f2002", "d3", "huge.log", std::string("start of a long log"));
  // Stretches the short log to 1 << 30 = 1,073,741,824 bytes. The added part reads as zeros, so
  // the text written above stays at the start.
  fs::resize_file(large->file->localPath, std::uintmax_t{1} << 30);
  show(page, {linked, pipe, large});
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();
  const auto handler = handlerOf<FileCellHandler>(page);
  // Row 0 is the link and row 1 the FIFO. Both are reported as downloaded, so the refusal comes at
  // opening and not from the state.
  for (long row : {0, 1}) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(ui->tap(personCell(row)->fileContentView())) << ui->describe();
    ui->runAnimations();
    ASSERT_TRUE(preview()) << ui->describe();
    EXPECT_FALSE(preview()->shownContent());
    EXPECT_EQ(preview()->shownKind(), plat::PreviewController::Kind::Unsupported);
    EXPECT_NE(ui->describe().find(plat::SystemStrings::text("This file cannot be previewed.")),
              std::string::npos)
        << ui->describe();
    // Looks through the whole described screen, so the linked file's text would be noticed outside
    // the previewer's content too.
    EXPECT_EQ(ui->describe().find("secret"), std::string::npos);
    EXPECT_FALSE(fs::exists(handler->tmpURL()));
    page->dismissViewController(false);
    ui->runAnimations();
  }
  ASSERT_TRUE(ui->tap(personCell(2)->fileContentView())) << ui->describe();
  ui->runAnimations();
  ASSERT_TRUE(preview());
  // The expected text is 19 characters long; only that start is compared because zeros follow it.
  EXPECT_EQ(preview()->shownContent()->substr(0, 19), "start of a long log");
  struct stat original {
  }, shown{};
  ASSERT_EQ(::stat(large->file->localPath.c_str(), &original), 0);
  ASSERT_EQ(::stat(handler->tmpURL().c_str(), &shown), 0);
  // Equal inode numbers mean that both paths name one file; a copy would have an inode of its own.
  EXPECT_EQ(shown.st_ino, original.st_ino) << "linked, not copied";
  page->dismissViewController(false);
  ui->runAnimations();
  EXPECT_TRUE(fs::exists(large->file->localPath));
  fs::remove_all(outside);
}

TEST_F(FileCellHandlersTest, AFileGoneFromItsPathIsFoundUnderItsEntryId) {
  openPerson();
  const auto message = fileMessage("f2002", "d9", "report.pdf");
  // The name is the entry id plus the extension of the message's file name: d9 and report.pdf give
  // d9.pdf. Nothing was written at the message's own localPath.
  const std::string kept = write(cells->folder + "/d9.pdf", "kept under the id");
  // A sender's entry id that would leave the folder names no copy.
  const auto escaping = fileMessage("f2002", "../d9", "report.pdf");
  show(page, {message, escaping});
  ASSERT_EQ(cells->lookups.size(), 2u);
  EXPECT_EQ(cells->lookups[0].paths, (std::vector<std::string>{kept}));
  // Joined the same way, ../d9 would point to d9.pdf beside the folder, so the lookup keeps the
  // message's own path instead.
  EXPECT_EQ(cells->lookups[1].paths, (std::vector<std::string>{escaping->file->localPath}));
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();
  ASSERT_TRUE(ui->tap(personCell(0)->fileContentView())) << ui->describe();
  ui->runAnimations();
  ASSERT_TRUE(preview());
  EXPECT_EQ(preview()->shownContent(), std::optional<std::string>("kept under the id"));
}

TEST_F(FileCellHandlersTest, EveryVisibleCellOfAnEntryFollowsItsDownloadButNotItsSizedVariants) {
  openPerson();
  // Rows 0 and 2 show the same entry d1 and row 1 shows d2, so one emitted state has to reach two
  // cells and leave the one between them alone.
  show(page, {fileMessage("f2002", "d1", "a.pdf"), fileMessage("f2002", "d2", "b.pdf"),
              fileMessage("f2002", "d1", "a.pdf")});
  cells->answerLookups(CommonFileDownloadStateNone);
  cells->emit("d1", CommonFileDownloadStateDownloading, 0.3);
  // The extra argument 160 marks a sized variant of d1. If it were taken for the file itself, the
  // rows would leave the pause label and their progress of 0.3.
  cells->emit("d1", CommonFileDownloadStateSucceeded, 1, 160);
  ui->settle();
  const std::string pause = IMBundleManager::localizedText("IMMessageViewController_ChatFile_Pause");
  for (const long row : {0L, 2L}) {
    EXPECT_EQ(personCell(row)->viewContactFileLabel()->text(), pause) << row;
    EXPECT_DOUBLE_EQ(personCell(row)->progressView()->progress(), 0.3);
  }
  EXPECT_EQ(personCell(1)->viewContactFileLabel()->text(),
            IMBundleManager::localizedText("IMMessageViewController_ChatFile_Download"));
  // A closed chat page stops following. A state told to an observer still held elsewhere (a
  // delivery on its way) reaches nothing of the handler that is gone.
  const auto observersBefore = cells->observers.size();
  ASSERT_GT(observersBefore, 0u);
  // The list holds weak references; locking one keeps this observer alive after its page has gone,
  // as a delivery under way would.
  const auto held = cells->observers.back().lock();
  ASSERT_TRUE(held);
  // The rows, the navigation stack and the test's own pointer can each keep parts of the page
  // alive, so all three are let go before the wait for fewer observers.
  show(page, {});
  navigation->popViewController(false);
  ui->runAnimations();
  page.reset();
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle,
                                    [&] { return cells->observers.size() < observersBefore; }));
  CommonFileInfo late;
  late.dentryId = "d1";
  late.downloadState = CommonFileDownloadStateSucceeded;
  // No expectation follows: the check is that this call returns although the handler behind the
  // observer is gone.
  held->onCommonFileDownloadStateChanged(late);
}

TEST_F(FileCellHandlersTest, OnlyALowerCaseZipIsOfferedToOtherAppsAndNamesCannotLeaveTheTemporaryFolder) {
  openPerson();
  // This message and the one with entry d3 share the name bundle.zip but differ in content, which
  // sets up a clash in the temporary folder.
  const auto zip = fileMessage("f2002", "d1", "bundle.zip", std::string("first"));
  const auto upper = fileMessage("f2002", "d2", "BUNDLE.ZIP", std::string("upper"));
  const auto again = fileMessage("f2002", "d3", "bundle.zip", std::string("second"));
  const auto escaping = fileMessage("f2002", "d4", "../../escape.txt", std::string("escaped"));
  show(page, {zip, upper, again, escaping});
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();

  ASSERT_TRUE(ui->tap(personCell(0)->fileContentView()));
  ASSERT_TRUE(ui->tap(personCell(2)->fileContentView()));
  // Both paths are read after the second tap. Had the second archive replaced the first at the
  // same path, offered[0] would read "second".
  const auto offered = plat::DocumentInteractionController::presentedPaths();
  ASSERT_EQ(offered.size(), 2u);
  // The archive offered earlier stays, and the second open shows its own file, not that one.
  EXPECT_EQ(readFile(offered[0]), "first");
  EXPECT_EQ(readFile(offered[1]), "second");
  EXPECT_FALSE(preview());

  ASSERT_TRUE(ui->tap(personCell(1)->fileContentView()));
  ui->runAnimations();
  ASSERT_TRUE(preview());
  EXPECT_EQ(preview()->shownContent(), std::optional<std::string>("upper"));
  page->dismissViewController(false);
  ui->runAnimations();

  ASSERT_TRUE(ui->tap(personCell(3)->fileContentView()));
  ui->runAnimations();
  ASSERT_TRUE(preview());
  const std::string copy = handlerOf<FileCellHandler>(page)->tmpURL();
  EXPECT_TRUE(inside(copy, plat::Sandbox::temporary()));
  // Of ../../escape.txt just the last component is kept, so the file opens under its plain name
  // inside the temporary folder.
  EXPECT_EQ(fs::path(copy).filename(), "escape.txt");
  EXPECT_EQ(preview()->shownContent(), std::optional<std::string>("escaped"));
}

TEST_F(FileCellHandlersTest, AnOwnUploadThatCompletedLooksItsStateUp) {
  openPerson();
  // The empty entry id stands for an upload that has no id yet; the message comes from the
  // signed-in user and is still being sent.
  auto message = fileMessage("f2002", "", "mine.pdf", std::string("sent"), kMe);
  message->status = IMSMessageStatusSending;
  message->file->setTransmitStatus(IMSFileTransferStateRunning);
  show(page, {message});
  // No entry id yet: no lookup, and a tap does nothing.
  EXPECT_TRUE(cells->lookups.empty());
  const auto cell = personCell(0);
  ui->tap(cell->fileContentView());
  EXPECT_TRUE(cells->calls().empty());
  message->file->dentryId = "d1";
  message->file->setTransmitStatus(IMSFileTransferStateDone);
  // Called directly, as at the end of a transfer. The id and the Done status are set beforehand
  // because the cell reads them here, and now it has an entry to look up.
  cell->showFileTransmiting(message, message->file);
  ASSERT_EQ(cells->lookups.size(), 1u);
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();
  EXPECT_EQ(cell->viewContactFileLabel()->text(),
            IMBundleManager::localizedText("BCTextFrame_lb_Text_ClickToView"));
}

// ---- group chats

TEST_F(FileCellHandlersTest, TheFirstGroupFileRowStartsOneSessionFetchEvenWithoutAnEntryId) {
  // Set before the page opens, so that the first fetch already finds a session to deliver.
  cells->storedSession = "s1";
  openGroup();
  auto uploading = fileMessage("g7", "", "mine.pdf", std::string("sent"), kMe);
  uploading->file->setTransmitStatus(IMSFileTransferStateRunning);
  show(page, {uploading, fileMessage("g7", "d2", "b.pdf"), fileMessage("g7", "d3", "c.pdf")});
  const auto handler = handlerOf<GroupFileCellHandler>(page);
  ASSERT_TRUE(handler);
  awaitSession(handler);
  const auto fetches = cells->permissions();
  // Three file rows lead to one fetch, not three, and it is no refresh. The queue check below
  // shows that it did not run on the main queue.
  ASSERT_EQ(fetches.size(), 1u);
  EXPECT_EQ(fetches[0].gid, 7u);
  EXPECT_FALSE(fetches[0].refresh);
  EXPECT_NE(fetches[0].queue, plat::DispatchQueue::main()->label());
  EXPECT_EQ(handler->session(), std::optional<std::string>("s1"));
  // The uploading row gets no lookup; the others look up their attachment's own path.
  ASSERT_EQ(cells->lookups.size(), 2u);
  EXPECT_EQ(cells->lookups[0].ids, (std::vector<std::string>{"d2"}));
}

TEST_F(FileCellHandlersTest, AGroupTapBeforeTheLookupDoesNothingAndAfterItDownloadsWithTheSession) {
  cells->storedSession = "s1";
  openGroup();
  const auto message = fileMessage("g7", "d2", "b.pdf");
  show(page, {message});
  const auto handler = handlerOf<GroupFileCellHandler>(page);
  awaitSession(handler);
  // Unlike in a person chat, where an unanswered row counts as not downloaded and a tap starts the
  // download, the group row waits for its state.
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  EXPECT_TRUE(cells->calls().empty());
  cells->answerLookups(CommonFileDownloadStateNone);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  ASSERT_EQ(cells->calls().size(), 1u);
  // The trailing "refresh" records that the download carries a renewal block. Downloads in person
  // chats end without it.
  EXPECT_EQ(cells->calls()[0], "download d2 session=s1 path=" + message->file->localPath +
                                   " md5=0123456789abcdef0123456789abcdef bytes=" + "4096" + " refresh");
  cells->emit("d2", CommonFileDownloadStateDownloading, 0.5);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->cancelDownloadBtn()));
  EXPECT_EQ(cells->calls().back(), "pause d2");
}

TEST_F(FileCellHandlersTest, AGroupTapWithoutASessionWaitsForTheFetchEvenWhenNoGroupIsFound) {
  // A group conversation whose group is in no local list.
  sdk->addGroup(9, "Gone");
  page = open(MessageViewController::controllerWithConversation(sdk->getConversation("g9")));
  ASSERT_TRUE(page);
  // Adds a conversation with group id 10 but no group 10, so the message names a group that cannot
  // be found, while the page itself is open on g9.
  sdk->addConversation("g10", 1)->setGroupId(10);
  const auto message = fileMessage("g10", "d2", "b.pdf");
  show(page, {message});
  const auto handler = handlerOf<GroupFileCellHandler>(page);
  // Waits until the main and global queues are both empty; otherwise a fetch still queued could
  // make the empty permission list below look right too early.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] {
    return plat::DispatchQueue::main()->pending() == 0 && plat::DispatchQueue::global()->pending() == 0;
  }));
  EXPECT_TRUE(cells->permissions().empty());
  cells->answerLookups(CommonFileDownloadStateFailed);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return !cells->calls().empty(); }));
  // The download still starts, with nothing after "session=", so a tap is not lost when no session
  // can be had.
  EXPECT_EQ(cells->calls()[0], "download d2 session= path=" + message->file->localPath +
                                   " md5=0123456789abcdef0123456789abcdef bytes=" + "4096" + " refresh");
  EXPECT_FALSE(handler->session());
}

TEST_F(FileCellHandlersTest, ARejectedGroupSessionIsRenewedOnTheDownloadersQueueAndKeptForLaterDownloads) {
  cells->storedSession = "s1";
  cells->renewedSession = "s2";
  openGroup();
  const auto message = fileMessage("g7", "d2", "b.pdf");
  show(page, {message});
  const auto handler = handlerOf<GroupFileCellHandler>(page);
  awaitSession(handler);
  cells->answerLookups(CommonFileDownloadStateNone);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  ASSERT_EQ(cells->refreshBlocks.size(), 1u);
  ASSERT_TRUE(cells->refreshBlocks[0]);

  // The block runs on a queue with the downloader's label, and the second fetch must report that
  // same label: the renewal does its work where it is called and returns "s2" directly.
  const auto taskQueue = plat::DispatchQueue::serial("CommonDowdloaderManager_TaskQueue");
  std::string renewed;
  taskQueue->sync([&] { renewed = cells->refreshBlocks[0]("d2", "s1", plat::Error("CS", 403)); });
  EXPECT_EQ(renewed, "s2");
  const auto fetches = cells->permissions();
  ASSERT_EQ(fetches.size(), 2u);
  EXPECT_TRUE(fetches[1].refresh);
  EXPECT_EQ(fetches[1].queue, "CommonDowdloaderManager_TaskQueue");
  // The block's return value is there at once, but the handler may take over the new session
  // later, so this is waited for before the next tap.
  ASSERT_TRUE(support::runMainUntil(support::Pump::Settle, [&] { return handler->session() == "s2"; }));

  // A failed state makes the row downloadable again, so the next tap shows which session the
  // handler kept: s2, not s1.
  cells->emit("d2", CommonFileDownloadStateFailed);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  EXPECT_EQ(cells->calls().back(), "download d2 session=s2 path=" + message->file->localPath +
                                       " md5=0123456789abcdef0123456789abcdef bytes=" + "4096" + " refresh");
}

TEST_F(FileCellHandlersTest, AGroupFolderArchiveEndingInZipIsOfferedAndOtherArchivesPreviewed) {
  cells->storedSession = "s1";
  openGroup();
  const auto zip =
      fileMessage("g7", "d1", "docs.zip", std::string("zip"), 2002, std::make_shared<IMSFolderMessage>());
  const auto rar =
      fileMessage("g7", "d2", "docs.rar", std::string("rar"), 2002, std::make_shared<IMSFolderMessage>());
  const auto gone = fileMessage("g7", "d3", "gone.pdf");
  show(page, {zip, rar, gone});
  awaitSession(handlerOf<GroupFileCellHandler>(page));
  // All three rows are told that their download succeeded, the one without a file too, so its
  // absence is noticed only when the row is opened.
  cells->answerLookups(CommonFileDownloadStateSucceeded);
  ui->settle();
  ASSERT_TRUE(ui->tap(groupCell(0)->fileContentView()));
  ASSERT_EQ(plat::DocumentInteractionController::presentedPaths().size(), 1u);
  EXPECT_EQ(readFile(plat::DocumentInteractionController::presentedPaths()[0]), "zip");
  // A downloaded file whose copy is gone opens nothing.
  ASSERT_TRUE(ui->tap(groupCell(2)->fileContentView()));
  ui->runAnimations();
  EXPECT_FALSE(preview());
  ASSERT_TRUE(ui->tap(groupCell(1)->fileContentView()));
  ui->runAnimations();
  ASSERT_TRUE(preview());
  EXPECT_EQ(preview()->shownContent(), std::optional<std::string>("rar"));
  // Still one path, the zip's, so the rar was previewed without being offered as well.
  EXPECT_EQ(plat::DocumentInteractionController::presentedPaths().size(), 1u);
}

}  // namespace
