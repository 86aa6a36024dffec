/*
 * Runs the chat's rich text and picture handlers inside an opened chat page and checks what a tap
 * on a link or picture brings up: a component page, a call sheet, the photo browser or nothing.
 * The fixture opens the page on one person's conversation, and the tests reach the handlers by
 * walking the page's handler chain. Opened component pages are recorded in a static list, and the
 * web image cache and listener registry are shared too, so set-up and tear-down clear what
 * outlives a test. A typical test fills cells->pictures, shows messages, triggers a tap, lets
 * animations run, then compares the handler's address arrays with the browser on top.
 */
#include "ChatCellTestSupport.h"
#include "container/KQPPageUri.h"
#include "im/sdk/conversation/IMSPictureCoupleFile.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/ui/chat/PictureCellHandler.h"
#include "im/ui/chat/RichTextCellHandler.h"
#include "platform/app/Application.h"
#include "platform/base/ClassFactory.h"
#include "platform/net/URLObject.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/richtext/QYVElement.h"

namespace {

// The attendance component (whose keywords link its pages) and another component, recording the
// pages opened on them.
class PageRecorder : public EventListener {
 public:
  std::string className() const override { return "PageRecorder"; }
  // An opened page without an address is recorded as an empty string, so the number of entries
  // still equals the number of openings.
  void goPage(const plat::Value& /*param*/, const std::shared_ptr<KQPPageUri>& uri) override {
    pages().push_back(uri->getPageUrl().value_or(""));
  }
  // The list is static because the listener is registered by class name and the tests hold no
  // instance to ask. It therefore survives from one test to the next unless cleared.
  static std::vector<std::string>& pages() {
    static std::vector<std::string> opened;
    return opened;
  }
};

using Strings = std::vector<std::string>;

class PhotoBrowsingCellHandlerTest : public ChatCellTest {
 protected:
  void SetUp() override {
    ChatCellTest::SetUp();
    PageRecorder::pages().clear();
    plat::WebImageManager::reset();
    // The class has to be known under this name before startWithAll, whose component entries refer
    // to it by that string.
    plat::ClassFactory::shared().registerClass<PageRecorder>("PageRecorder");
    startWithAll({{R"({"namespace": "com.jw.erp", "name": "atnd"})", "PageRecorder"},
                  {R"({"namespace": "t", "name": "pages"})", "PageRecorder"}});
    manager()->registerEvent("qrcode_decode_sync", "t.listener", "qrcode_decode_sync", true);
    page = open(MessageViewController::controllerWithConversation(person()));
  }
  void TearDown() override {
    PageRecorder::pages().clear();
    // The page goes before the base fixture is torn down, so that it does not outlive the
    // environment it was opened in.
    page.reset();
    plat::WebImageManager::reset();
    ChatCellTest::TearDown();
  }

  template <class T>
  std::shared_ptr<T> handler() const {
    // Follows the successor links from the page's first handler and returns the first one of type
    // T, or null when the chain has none. Tests get the page's own handler this way, so arrays
    // filled by a tap can be read from it afterwards.
    for (auto h = page->cellHandler(); h; h = h->successor())
      if (auto found = std::dynamic_pointer_cast<T>(h)) return found;
    return nullptr;
  }
  // A picture pair: each side a web address ("" none), or a file on the device with `local`.
  std::shared_ptr<IMSPictureCoupleFile> couple(IMSMessage* owner, const std::string& thumb,
                                               const std::string& origin, bool local = false) {
    auto pair = std::make_shared<IMSPictureCoupleFile>(owner);
    pair->thumbPicture->url = thumb;
    pair->originPicture->url = origin;
    if (local) {
      // The counter is raised here and reused on the next line, so both files of a pair share a
      // number: the first local pair is t1.jpg and o1.jpg, the next t2.jpg and o2.jpg.
      pair->thumbPicture->localPath = write(cells->folder + "/t" + std::to_string(++files) + ".jpg", "jpeg");
      pair->originPicture->localPath = write(cells->folder + "/o" + std::to_string(files) + ".jpg", "jpeg");
    }
    return pair;
  }
  // A picture message of the chat sent at `seconds`, showing the pictures at "http://p/<id>".
  std::shared_ptr<IMSPictureMessage> picture(std::uint64_t id, std::uint32_t seconds, bool valid = true) {
    auto message = from(2002, std::make_shared<IMSPictureMessage>());
    message->conversationId = "f2002";
    message->dbId = id;
    message->msgId = id;
    message->time = messageTime(seconds);
    message->status = IMSMessageStatusDone;
    const std::string base = "http://p/" + std::to_string(id);
    // An invalid picture keeps a good full-size address and has a bad thumbnail one, so a refusal
    // to show it can be put down to the thumbnail alone.
    message->pictureCoupleFile =
        valid ? couple(message.get(), base + "t", base) : couple(message.get(), "not an address", base);
    return message;
  }
  // The seconds sit in the upper 32 bits with zeros below: 100 becomes 429496729600. The value is
  // widened before the shift, because shifting a 32-bit number by 32 is undefined.
  static std::uint64_t messageTime(std::uint32_t seconds) { return std::uint64_t{seconds} << 32; }
  static Strings addresses(const std::vector<plat::Value>& urls) {
    Strings texts;
    // An entry without an address becomes "?" instead of being skipped, so positions stay
    // comparable with the expected list.
    for (const auto& url : urls)
      texts.push_back(plat::URLObject::urlFrom(url).value_or("?"));
    return texts;
  }
  // Null whenever the controller on top is something other than a photo browser, which is how the
  // tests check that nothing opened or that the browser has closed.
  std::shared_ptr<QYVMultiPhotoController> browser() const {
    return std::dynamic_pointer_cast<QYVMultiPhotoController>(navigation->topViewController());
  }
  // The buttons of the sheet on top.
  Strings sheetButtons() const {
    const auto alert = ui->currentAlert();
    return alert ? alert->buttons : Strings{};
  }

  std::shared_ptr<MessageViewController> page;
  int files = 0;
};

// ---- links in the text

TEST_F(PhotoBrowsingCellHandlerTest, AKeywordOpensItsPageAndOtherStringsOfferACall) {
  const auto message = from(2002, std::make_shared<IMSTextMessage>());
  message->text = "请假 13800000000";
  show(page, {IMSMessage::Ptr(message)});
  const auto cell = std::dynamic_pointer_cast<ChatRichTextCell>(cellAt(page, 0));
  ASSERT_TRUE(cell);
  const auto links = std::dynamic_pointer_cast<ChatRichTextCellDelegate>(cell->delegate());
  // The cell's delegate is the very handler found in the page's chain, so clicking through it
  // takes the route of a real cell.
  ASSERT_EQ(std::dynamic_pointer_cast<RichTextCellHandler>(links), handler<RichTextCellHandler>());

  links->linkButtonDidClick(message, QYVLinkElement::elementWithLinkString("请假"));
  ui->settle();
  // The host part, com.jw.erp.atnd, is the namespace and name of the first component registered in
  // SetUp, which is why the recorder sees this page.
  EXPECT_EQ(PageRecorder::pages(), (Strings{"cmp://com.jw.erp.atnd/atndForm?type=59"}));
  EXPECT_FALSE(ui->currentAlert());

  // Not a keyword: a call is offered, whatever the string looks like, and it stays one address.
  links->linkButtonDidClick(message, QYVLinkElement::elementWithLinkString("138 0000&x"));
  const auto sheet = ui->currentAlert();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->title, "IM/MAY_BE_PHONE_NUMBER");
  EXPECT_EQ(sheet->buttons, (Strings{"Common_msg_Call", "Common_msg_Cancel"}));
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Call"));
  // The space becomes %20 and the ampersand %26, so the whole link string stays inside the single
  // tel address.
  EXPECT_EQ(plat::Application::shared().openedURLs(), (Strings{"tel:138%200000%26x"}));
  // Still the one page from the keyword: the second link added none.
  EXPECT_EQ(PageRecorder::pages().size(), 1u);
}

TEST_F(PhotoBrowsingCellHandlerTest, AnAddressIsTrimmedAndEscapedExactlyOnce) {
  // Existing escapes are decoded before escaping again: %41 turns into A, which needs no escape.
  // Together with the next line this shows that a normalized address passes through unchanged.
  EXPECT_EQ(RichTextCellHandler::normalizedAddress(" http://a/%41 "), "http://a/A");
  EXPECT_EQ(RichTextCellHandler::normalizedAddress("http://a/A"), "http://a/A");
  // The tab is trimmed and the space escaped, while the escaped Chinese character comes back as it
  // was. Escaping without decoding first would have given %25E4 and so on.
  EXPECT_EQ(RichTextCellHandler::normalizedAddress("\thttp://a/b c?q=%E4%B8%AD"),
            "http://a/b%20c?q=%E4%B8%AD");
  // A percent sign with no hex digits after it is no escape, so it is kept as a literal character
  // and becomes %25.
  EXPECT_EQ(RichTextCellHandler::normalizedAddress("http://a/100%"), "http://a/100%25");

  const auto message = from(2002, std::make_shared<IMSTextMessage>());
  message->text = "see it";
  show(page, {IMSMessage::Ptr(message)});
  const auto rich = handler<RichTextCellHandler>();
  // One link arrives already escaped and the next with a raw space; both must lead to the same
  // address. The student number link after them must add no page, hence two entries at the end.
  rich->linkButtonDidClick(message, QYVLinkElement::elementWithLinkText(" cmp://t.pages/show%20me "));
  rich->linkButtonDidClick(message, QYVLinkElement::elementWithLinkText("cmp://t.pages/show me"));
  rich->linkButtonDidClick(message, QYVLinkElement::elementWithLinkStudentNumber("2020001"));
  ui->settle();
  EXPECT_EQ(PageRecorder::pages(), (Strings{"cmp://t.pages/show%20me", "cmp://t.pages/show%20me"}));
}

TEST_F(PhotoBrowsingCellHandlerTest, ARichMessagePictureBrowsesThatMessagesPicturesOnly) {
  auto message = from(2002, std::make_shared<IMSRichMessage>());
  message->conversationId = "f2002";
  const auto first = couple(message.get(), "http://r/1t", "http://r/1");
  const auto broken = couple(message.get(), "", "http://r/2");
  const auto third = couple(message.get(), "http://r/3t", "");
  // The third picture has no full-size web address but does have a full-size file, which is enough
  // for it to be browsed.
  third->originPicture->localPath = write(cells->folder + "/r3.jpg", "jpeg");
  message->items = {std::string("look "), first, broken, std::string(" and "), third};
  cells->pictures = {picture(9, 100)};  // the conversation's other pictures stay out
  show(page, {IMSMessage::Ptr(message)});
  const auto rich = handler<RichTextCellHandler>();

  // A picture that cannot be shown opens nothing.
  rich->imageViewDidClick(message, broken);
  EXPECT_FALSE(browser());
  rich->imageViewDidClick(message, third);
  ui->runAnimations();
  const auto shown = browser();
  ASSERT_TRUE(shown);
  // The broken picture is missing from each array, so the arrays stay parallel. For the third
  // picture the real address is its local file, while imageUrlArray falls back to the thumbnail's
  // web address.
  EXPECT_EQ(addresses(rich->realUrlArray), (Strings{"http://r/1", "file://" + cells->folder + "/r3.jpg"}));
  EXPECT_EQ(addresses(rich->thumUrlArray), (Strings{"http://r/1t", "http://r/3t"}));
  EXPECT_EQ(rich->imageUrlArray, (Strings{"http://r/1", "http://r/3t"}));
  // The index counts the pictures that can be shown, not the message's items: the third picture is
  // item 4 of the message but entry 1 here.
  EXPECT_EQ(shown->photoIndex(), 1);
  EXPECT_FALSE(shown->showViewAllPictureButtonFlag());
  EXPECT_EQ(shown->actionDelegate(), rich);

  // A single tap closes the browser.
  rich->singleClickForQYVMultiPhotoController(1);
  ui->runAnimations();
  EXPECT_FALSE(browser());

  // Without any picture entry nothing opens.
  auto plain = from(2002, std::make_shared<IMSRichMessage>());
  plain->items = {std::string("words only")};
  // The picture passed in is a good one from the other message, so the refusal comes from this
  // message having no pictures of its own.
  rich->imageViewDidClick(plain, first);
  EXPECT_FALSE(browser());
}

// ---- the picture handler

TEST_F(PhotoBrowsingCellHandlerTest, ATappedPictureBrowsesTheConversationOldestFirstAndLeavesBadOnesOut) {
  const auto oldest = picture(1, 100), bad = picture(2, 150, false), middle = picture(3, 200),
             newest = picture(4, 300);
  // Listed out of order on purpose: the arrays expected below run 1, 3, 4, which cannot come from
  // just copying this list.
  cells->pictures = {newest, oldest, bad, middle};
  show(page,
       {IMSMessage::Ptr(oldest), IMSMessage::Ptr(bad), IMSMessage::Ptr(middle), IMSMessage::Ptr(newest)});

  // A picture whose thumbnail has no valid address does not open.
  const auto badCell = std::dynamic_pointer_cast<ChatPictureCell>(cellAt(page, 1));
  ASSERT_TRUE(badCell);
  badCell->imageDidClick();
  ui->runAnimations();
  EXPECT_FALSE(browser());

  const auto cell = std::dynamic_pointer_cast<ChatPictureCell>(cellAt(page, 2));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui->tap(cell->tabButton())) << ui->lastFailure();
  ui->runAnimations();
  const auto shown = browser();
  ASSERT_TRUE(shown) << ui->describe();
  const auto pictures = handler<PictureCellHandler>();
  EXPECT_EQ(addresses(pictures->realUrlArray), (Strings{"http://p/1", "http://p/3", "http://p/4"}));
  EXPECT_EQ(addresses(pictures->thumUrlArray), (Strings{"http://p/1t", "http://p/3t", "http://p/4t"}));
  EXPECT_EQ(pictures->imageUrlArray, (Strings{"http://p/1", "http://p/3", "http://p/4"}));
  // The position is taken after the bad picture is dropped. Message 3 is entry 1 among 1, 3, 4;
  // counting the bad one would give 2 and open the wrong picture.
  EXPECT_EQ(shown->photoIndex(), 1);
  // Set for a conversation's pictures, whereas browsing a single rich message leaves this flag
  // off.
  EXPECT_TRUE(shown->showViewAllPictureButtonFlag());
  EXPECT_EQ(shown->numberOfPhotos(), 3);
  // The picture fills the screen without the bar; closed, the chat has its bar and back button.
  EXPECT_TRUE(navigation->isNavigationBarHidden());

  // The browser's close callback pops it.
  pictures->closeQYVMultiPhotoController(*shown);
  ui->runAnimations();
  EXPECT_FALSE(browser());
  EXPECT_FALSE(navigation->isNavigationBarHidden()) << "the chat is left without its bar";

  // A full-size picture without a valid address does not open either.
  const auto noOrigin = picture(5, 400);
  // The thumbnail address stays valid here, so this covers the full-size check separately from the
  // thumbnail check above.
  noOrigin->pictureCoupleFile->originPicture->url = "";
  pictures->chatImageDidClick(noOrigin, nullptr);
  EXPECT_FALSE(browser());
}

TEST_F(PhotoBrowsingCellHandlerTest, TheLongPressSheetOffersTheQRItemOnlyForAnImageInMemory) {
  // Sets the decoder's reply in advance: until it is changed further down, any image handed over
  // counts as holding a code.
  EventListener::answer("qrcode_decode_sync", plat::Value::dictionary({{"result", true}}));
  cells->pictures = {picture(1, 100), picture(2, 200)};
  show(page, {IMSMessage::Ptr(cells->pictures[0]), IMSMessage::Ptr(cells->pictures[1])});
  const auto pictures = handler<PictureCellHandler>();
  pictures->chatImageDidClick(cells->pictures[0], nullptr);
  ui->runAnimations();
  ASSERT_TRUE(browser());
  const Strings plain{"PictureCellHandler_Sava_to_Image", "PictureCellHandler_Open_in_Safari",
                      "Common_msg_Cancel"};

  // Nothing in memory: save, open, cancel.
  pictures->longPressForQYVMultiPhotoController(0);
  EXPECT_EQ(sheetButtons(), plain);
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));
  // With no image in memory the decoder is not even asked, although its prepared answer would have
  // been yes.
  EXPECT_TRUE(EventListener::received("qrcode_decode_sync").empty());

  // The full-size picture in memory holds a code.
  const auto image = plat::Image::fromPixels(4, 4, plat::Data(4 * 4 * 4, 200));
  plat::WebImageManager::sharedManager()->storeImage(image, "http://p/1", false);
  pictures->longPressForQYVMultiPhotoController(0);
  EXPECT_EQ(sheetButtons(), (Strings{"PictureCellHandler_Sava_to_Image", "PictureCellHandler_Open_in_Safari",
                                     "PictureCellHandler_Extract_QR_Code", "Common_msg_Cancel"}));
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));

  // Gone from memory, the same page remembers it; another page does not.
  plat::WebImageManager::sharedManager()->clearMemory();
  pictures->longPressForQYVMultiPhotoController(0);
  // Four buttons mean the QR item is still there: the plain sheet has three.
  EXPECT_EQ(sheetButtons().size(), 4u);
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));
  pictures->longPressForQYVMultiPhotoController(1);
  EXPECT_EQ(sheetButtons(), plain);
  ASSERT_TRUE(ui->pressAlertButton("Common_msg_Cancel"));

  // An image without a code: the plain three.
  EventListener::answer("qrcode_decode_sync", plat::Value::dictionary({{"result", false}}));
  // This image is stored under the second picture's thumbnail address, while the earlier one used
  // a full-size address.
  plat::WebImageManager::sharedManager()->storeImage(image, "http://p/2t", false);
  pictures->longPressForQYVMultiPhotoController(1);
  // The sheet is left open here because the next step presses one of its buttons.
  EXPECT_EQ(sheetButtons(), plain);

  // Opening the address goes to the system browser.
  ASSERT_TRUE(ui->pressAlertButton("PictureCellHandler_Open_in_Safari"));
  // Page 1 is the second picture, and its full-size address is opened, not the thumbnail's.
  EXPECT_EQ(plat::Application::shared().openedURLs(), (Strings{"http://p/2"}));
}

TEST_F(PhotoBrowsingCellHandlerTest, APictureWithoutAddressCannotBeOpenedInTheBrowser) {
  auto local = from(2002, std::make_shared<IMSPictureMessage>());
  local->conversationId = "f2002";
  local->dbId = local->msgId = 1;
  // Both web addresses are empty and both files exist, so the picture can be browsed but has
  // nothing to hand to a system browser.
  local->pictureCoupleFile = couple(local.get(), "", "", true);
  cells->pictures = {local};
  show(page, {IMSMessage::Ptr(local)});
  const auto pictures = handler<PictureCellHandler>();
  pictures->chatImageDidClick(local, nullptr);
  ui->runAnimations();
  const auto shown = browser();
  ASSERT_TRUE(shown);
  // The picture keeps its place with an empty address, so the page index still finds the matching
  // entry.
  EXPECT_EQ(pictures->imageUrlArray, (Strings{""}));
  pictures->longPressForQYVMultiPhotoController(0);
  ASSERT_TRUE(ui->pressAlertButton("PictureCellHandler_Open_in_Safari"));
  ui->settle();
  // The button is offered even without an address; pressing it shows this message in the browser's
  // own view and opens nothing.
  EXPECT_EQ(hudTexts(shown->view()), (Strings{"PictureCellHandler_Image_Url_Empty"}));
  EXPECT_TRUE(plat::Application::shared().openedURLs().empty());
}

}  // namespace
