/*
 * Checks which actions a message offers in its long-press menu and how a cell shows that menu and
 * passes a pick on. Each test starts the container first, because the optional components and the
 * IM properties decide part of the result. It then builds messages with message() and either
 * compares getMenuTypeMask with a table or puts a cell on a page through shownCell() and presses
 * it. What comes out is read in two places: the delegate's journal for the actions that reached
 * it, and analytics() for the reported events. The last test is about layout instead: the side of
 * the bubble and its greatest width.
 */
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/conversation/IMSCustomMessage.h"
#include "im/sdk/conversation/IMSFileMessage.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSSystemMessage.h"
#include "im/sdk/conversation/IMSTextMessage.h"
#include "im/sdk/conversation/IMSURI.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "im/ui/cells/ChatPlainTextCell.h"
#include "im/ui/cells/IMSMessage+Cell.h"
#include "im/ui/component/ComponentTestSupport.h"
#include "platform/app/Device.h"
#include "platform/ui/MenuController.h"
#include "platform/ui/ViewController.h"

namespace {

using Actions = std::vector<std::string>;

// A delegate that implements the menu actions of `answered` and records them.
class MenuDelegate : public MessageCellDelegate {
 public:
  // The mask only tells the cell which actions the delegate claims to answer. The overrides below
  // record whatever its bits are, so an entry missing from the journal means that the cell held
  // the call back.
  explicit MenuDelegate(std::uint64_t answered) : answered_(answered) {}
  std::uint64_t menuActionsAnswered() const override { return answered_; }
  void menuItemCopy(MessageCell&) override { journal.push_back("copy"); }
  void menuItemForward(MessageCell&) override { journal.push_back("forward"); }
  void menuItemCollection(MessageCell&) override { journal.push_back("collect"); }
  void menuItemRecall(MessageCell&) override { journal.push_back("recall"); }
  void menuItemDelete(MessageCell&) override { journal.push_back("delete"); }
  // In call order and never cleared, so a later check in the same test has to list the earlier
  // actions too.
  std::vector<std::string> journal;

 private:
  std::uint64_t answered_;
};

// The same number as in the conversation "f2002" and its contact URI, so that message() with its
// defaults makes a message received from that person.
constexpr std::uint64_t kPeer = 2002;

// Starts nothing by itself: a test calls startWith() or start() before it makes messages or cells.
class MessageCellMenuTest : public ComponentTest {
 protected:
  // The container with the collection and cloud-disk components when asked, and the IM
  // component's properties.
  void startWith(bool collection, bool netDisk, const std::string& properties = "[]") {
    // Each pair is a component description in JSON and the listener that goes with it. Both
    // optional components get the same listener, so what counts for the menus is only that they
    // are present.
    std::vector<std::pair<std::string, std::string>> extras;
    if (collection)
      extras.push_back({R"({"namespace": "rar.od.irodov", "name": "collection"})", "TestEventListener"});
    if (netDisk)
      extras.push_back({R"({"namespace": "rar.od.irodov", "name": "netdisk"})", "TestEventListener"});
    startWithAll(extras, properties);
    // Lets EventListener record the analytics events that analytics() reads back.
    manager()->registerEvent("wendel_data_analytics_event", "t.listener", "wendel_data_analytics_event",
                             true);
    // The two chats differ in what the order test needs: "f2002" has a contact URI of the person
    // type, while "g7" gets no contact at all.
    auto person = sdk->addConversation("f2002", 0);
    auto uri = IMSURI::initWithStringUid("2002");
    uri->setUriType(IMSURITypePerson);
    person->setContactURI(uri);
    sdk->addConversation("g7", 1);
  }

  // A message of the class with the status, sent `age` seconds ago by the sender, in the
  // conversation.
  template <class T>
  std::shared_ptr<T> message(std::int64_t status, std::uint64_t sender = kPeer, std::uint64_t age = 10,
                             const std::string& conversation = "f2002",
                             std::shared_ptr<T> made = std::make_shared<T>()) {
    // `made` is filled in place and returned. Its default is evaluated at each call, so two calls
    // share a message only if the caller passes the same one. The shake and typing cases pass a
    // ready custom message, because its type is set when it is made.
    made->status = status;
    made->sender = IMSURI::initWithStringUid(std::to_string(sender));
    made->conversationId = conversation;
    // Read from the platform clock, so the age is relative to the time that clock gives when the
    // message is made.
    const auto now = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(plat::Clock::current().now().time_since_epoch())
            .count());
    // The whole seconds sit in the upper 32 bits, so the age has to be taken off before the shift:
    // now = 1000 and age = 300 give 700 << 32. The numbers are unsigned, so an age greater than
    // now would wrap round to a huge time.
    made->time = (now - age) << 32;
    return made;
  }
  // Sets only the address and the status. Sender, time and conversation stay as the class makes
  // them, so it suits only checks that don't turn on these. The smiley address is what sets it
  // apart from the ordinary picture in the table below.
  static std::shared_ptr<IMSPictureMessage> smileyPicture(std::int64_t status) {
    auto picture = std::make_shared<IMSPictureMessage>();
    picture->pictureCoupleFile->originPicture->url = "smiley://[1_2]";
    picture->status = status;
    return picture;
  }

  // Puts a new cell with the message on a page of its own, ready to be pressed. The delegate is in
  // place before the message is shown. The frame comes after showMessage(), because it takes its
  // size from the bubble laid out for that message.
  std::shared_ptr<ChatPlainTextCell> shownCell(const IMSMessage::Ptr& shown,
                                               const std::shared_ptr<MenuDelegate>& d) {
    auto page = std::make_shared<plat::ViewController>();
    ui->show(page);
    auto cell =
        std::make_shared<ChatPlainTextCell>(plat::TableViewCell::Style::Subtitle, "ChatPlainTextCell");
    cell->setDelegate(d);
    cell->showMessage(shown);
    cell->setFrame({{0, 100}, cell->chatContentView()->frame().size});
    page->view()->addSubview(cell);
    ui->settle();
    // The caller gets only the cell, so the fixture has to keep the page.
    pages_.push_back(page);
    return cell;
  }

  // Joins the name and the parameter of each event with a space, in the order received:
  // "IM_msgcell_operate" and "转发" become "IM_msgcell_operate 转发". Nothing is cleared, so a second
  // call returns the earlier events again.
  static std::vector<std::string> analytics() {
    std::vector<std::string> seen;
    for (const auto& event : EventListener::received("wendel_data_analytics_event"))
      seen.push_back(event.param["operate_name"].stringValue() + " " +
                     event.param["operate_param"].stringValue());
    return seen;
  }

  // Holds the pages of shownCell() until the fixture goes, so that a page stays alive while a test
  // still works with its cell.
  std::vector<std::shared_ptr<plat::ViewController>> pages_;
};

// Widened to 64 bits to match the masks they are compared with, so that they can be or-ed freely
// in the tables.
constexpr std::uint64_t kCopy = IMSMessageMenuTypeCopy, kCopyText = IMSMessageMenuTypeCopyText,
                        kForward = IMSMessageMenuTypeForward, kDelete = IMSMessageMenuTypeDelete,
                        kErp = IMSMessageMenuTypeErpTask, kDisk = IMSMessageMenuTypeSaveToNetDisk,
                        kRecall = IMSMessageMenuTypeRecall, kCollect = IMSMessageMenuTypeCollection,
                        kNone = IMSMessageMenuTypeNone;

// The base masks: with no optional component and an empty property list, no row may contain
// collecting, the cloud disk or the order.
TEST_F(MessageCellMenuTest, WithoutOptionalComponents) {
  startWith(false, false);
  struct Case {
    std::string what;
    IMSMessage::Ptr message;
    std::uint64_t mask;
  };
  // Recall takes an own message in status 2 that is at most 300 s old: the text at 300 s has it,
  // the one at 301 s does not, and in status 3 or 4 it is missing even after 10 s. An own system
  // notice never gets it here. Status 1 gives kNone except for the shake, which can still be
  // deleted. The row at 300 s holds only if the clock stays within the same second until the mask
  // is read.
  const std::vector<Case> cases = {
      {"received text", message<IMSTextMessage>(2), kCopy | kForward | kDelete},
      {"own text at 300 s", message<IMSTextMessage>(2, kMe, 300), kCopy | kForward | kDelete | kRecall},
      {"own text at 301 s", message<IMSTextMessage>(2, kMe, 301), kCopy | kForward | kDelete},
      {"failed own text", message<IMSTextMessage>(3, kMe), kCopy | kForward | kDelete},
      {"text being sent", message<IMSTextMessage>(4, kMe), kCopy | kForward | kDelete},
      {"new text", message<IMSTextMessage>(1, kMe), kNone},
      {"received picture", message<IMSPictureMessage>(2), kForward | kDelete},
      {"own recent picture", message<IMSPictureMessage>(2, kMe), kForward | kDelete | kRecall},
      {"failed picture", message<IMSPictureMessage>(3, kMe), kDelete},
      {"new picture", message<IMSPictureMessage>(1, kMe), kNone},
      {"file", message<IMSFileMessage>(2), kForward | kDelete},
      {"system notice", message<IMSSystemMessage>(2, kMe), kCopyText | kForward | kDelete},
      {"system notice status 4", message<IMSSystemMessage>(4), kCopyText | kForward | kDelete},
      {"system notice status 1", message<IMSSystemMessage>(1), kNone},
      {"voice", message<IMSAudioMessage>(2), kForward | kDelete},
      {"voice being sent", message<IMSAudioMessage>(4, kMe), kDelete},
      {"box", message<IMSBoxMessage>(2), kDelete},
      {"new box", message<IMSBoxMessage>(1), kNone},
      {"shake",
       message<IMSCustomMessage>(1, kPeer, 10, "f2002",
                                 IMSCustomMessage::messageWithType("SHAKE_WINDOW", "")),
       kDelete},
      {"typing",
       message<IMSCustomMessage>(2, kPeer, 10, "f2002", IMSCustomMessage::messageWithType("TYPING", "")),
       kNone},
      {"own recent rich", message<IMSRichMessage>(2, kMe), kForward | kDelete | kRecall},
      {"failed video", message<IMSVideoMessage>(3, kMe), kDelete},
      {"article", message<IMSArticleMessage>(2), kNone},
  };
  for (const auto& c : cases) {
    // Names the row in a failure. The check below does not stop the loop, so one run shows all the
    // wrong rows.
    SCOPED_TRACE(c.what);
    EXPECT_EQ(getMenuTypeMask(*c.message), c.mask);
  }
}

// The two components add their bits class by class, so a change to one class should move only its
// own rows.
TEST_F(MessageCellMenuTest, WithTheCollectionAndTheCloudDisk) {
  startWith(true, true);
  struct Case {
    std::string what;
    IMSMessage::Ptr message;
    std::uint64_t mask;
  };
  // In status 2, collecting goes to texts, pictures, files and voices, and the cloud disk to
  // pictures, files and folders. A failed text and a smiley picture get neither. The own file, 10
  // s old, collects every bit it can have: the three optional ones besides forward and delete.
  const std::vector<Case> cases = {
      {"received text", message<IMSTextMessage>(2), kCopy | kForward | kDelete | kCollect},
      {"failed text", message<IMSTextMessage>(3, kMe), kCopy | kForward | kDelete},
      {"picture", message<IMSPictureMessage>(2), kForward | kDelete | kCollect | kDisk},
      {"smiley picture", smileyPicture(2), kForward | kDelete},
      {"file", message<IMSFileMessage>(2), kForward | kDelete | kCollect | kDisk},
      {"own recent file", message<IMSFileMessage>(2, kMe), kForward | kDelete | kCollect | kDisk | kRecall},
      {"folder", message<IMSFolderMessage>(2), kForward | kDelete | kDisk},
      {"voice", message<IMSAudioMessage>(2), kForward | kDelete | kCollect},
      {"rich", message<IMSRichMessage>(2), kForward | kDelete},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(getMenuTypeMask(*c.message), c.mask);
  }
}

TEST_F(MessageCellMenuTest, OrdersFromTextsOnlyInPersonChatsWhereTheyAreOn) {
  // This property alone turns the order on; the other tests start without it and expect no kErp.
  startWith(false, false, R"([{"name": "im_placeOrder_enable", "value": true}])");
  EXPECT_EQ(getMenuTypeMask(*message<IMSTextMessage>(2)), kCopy | kForward | kDelete | kErp);
  // Still being made: the order alone, added to the "nothing" mask of that status.
  EXPECT_EQ(getMenuTypeMask(*message<IMSTextMessage>(1, kMe)), kNone | kErp);
  // The same text in "g7", which has no person as its contact, loses only the order bit.
  EXPECT_EQ(getMenuTypeMask(*message<IMSTextMessage>(2, kPeer, 10, "g7")), kCopy | kForward | kDelete);
  EXPECT_EQ(getMenuTypeMask(*message<IMSPictureMessage>(2)), kForward | kDelete);
}

TEST_F(MessageCellMenuTest, ALongPressShowsTheItemsInOrderAndAPickReachesTheDelegate) {
  startWith(true, false);
  // Own, in status 2 and 20 s old, so still within the 300 s for recall. With the collection
  // component present, the message offers exactly the five actions that the delegate below
  // answers.
  auto text = message<IMSTextMessage>(2, kMe, 20);
  text->text = "hello";
  const auto delegate = std::make_shared<MenuDelegate>(kCopy | kForward | kCollect | kRecall | kDelete);
  const auto cell = shownCell(text, delegate);
  auto& menu = plat::MenuController::sharedMenuController();

  ASSERT_TRUE(ui->longPress(cell->chatContentView()->longPressView()));
  ASSERT_TRUE(menu.isMenuVisible());
  // The actions are compared rather than the titles, because the titles depend on the language.
  Actions actions;
  for (const auto& item : menu.menuItems())
    actions.push_back(item.action);
  EXPECT_EQ(actions, (Actions{"menuItemCopy:", "menuItemForward:", "menuItemCollection:", "menuItemRecall:",
                              "menuItemDelete:"}));
  // Looked up under its key, so that the check holds in whatever language the test runs.
  EXPECT_EQ(menu.menuItems()[0].title,
            IMBundleManager::localizedText("TASMWeiboDetailViewController_alert_Btn_Copy"));
  // The menu belongs to the cell, which receives the actions, but it points at the pressed view:
  // the target rectangle is that view's frame, not the whole cell.
  EXPECT_EQ(menu.targetView(), cell);
  EXPECT_EQ(menu.targetRect(), cell->chatContentView()->longPressView()->frame());
  // While the menu is up the cell is the first responder, and the bubble stays highlighted to show
  // which message the menu is for.
  EXPECT_TRUE(cell->isFirstResponder());
  EXPECT_TRUE(cell->chatContentView()->contentBackgroundView()->isHighlighted());
  // Only the set bits are actions of the cell.
  EXPECT_TRUE(cell->canPerformAction("menuItemRecall:"));
  // A plain text has kCopy but not kCopyText, the order property is off, and "paste:" is no
  // message action at all, so the cell turns down all three.
  EXPECT_FALSE(cell->canPerformAction("menuItemCopyText:"));
  EXPECT_FALSE(cell->canPerformAction("menuItemErpTask:"));
  EXPECT_FALSE(cell->canPerformAction("paste:"));

  // Index 1 is forward. The pick closes the menu and also takes the highlight off the bubble.
  ASSERT_TRUE(menu.pickItem(menu.menuItems()[1].title));
  EXPECT_FALSE(menu.isMenuVisible());
  EXPECT_FALSE(cell->chatContentView()->contentBackgroundView()->isHighlighted());
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"forward"}));
  EXPECT_EQ(analytics(), (std::vector<std::string>{"IM_msgcell_operate 转发"}));

  // Collecting reports nothing; the others their own word.
  cell->menuItemCollection();
  // Called directly, without a menu on screen. The delegate answers each of these actions, so they
  // all reach the journal.
  cell->menuItemCopy();
  cell->menuItemDelete();
  cell->menuItemRecall();
  // Both lists carry on from the pick above, so forward stays first. The second has one entry
  // fewer because of the collecting.
  EXPECT_EQ(delegate->journal, (std::vector<std::string>{"forward", "collect", "copy", "delete", "recall"}));
  EXPECT_EQ(analytics(), (std::vector<std::string>{"IM_msgcell_operate 转发", "IM_msgcell_operate 复制",
                                                   "IM_msgcell_operate 删除", "IM_msgcell_operate 撤回"}));
}

TEST_F(MessageCellMenuTest, ADelegateWithoutTheActionGetsNoEventAndAnEmptyMenuShowsNothing) {
  startWith(false, false);
  auto text = message<IMSTextMessage>(2);
  text->text = "hello";
  // The message offers forward but the delegate answers only copy, so the cell has to ask the
  // delegate before it calls it or reports anything.
  const auto delegate = std::make_shared<MenuDelegate>(kCopy);
  const auto cell = shownCell(text, delegate);
  // No long press came before, so the highlight is set by hand. Otherwise the last check of this
  // part would pass even if menuItemForward() left the highlight alone.
  cell->setContentViewBackgroundImageIsHighlight(true);
  cell->menuItemForward();
  EXPECT_TRUE(delegate->journal.empty());
  EXPECT_TRUE(analytics().empty());
  EXPECT_FALSE(cell->chatContentView()->contentBackgroundView()->isHighlighted());

  // A message that is still being made offers nothing: a long press shows no menu.
  const auto fresh = shownCell(message<IMSBoxMessage>(1), delegate);
  // The press itself is delivered, hence true. It is the empty mask of a box in status 1 that
  // keeps the menu and the highlight away.
  ASSERT_TRUE(ui->longPress(fresh->chatContentView()->longPressView()));
  EXPECT_FALSE(plat::MenuController::sharedMenuController().isMenuVisible());
  EXPECT_FALSE(fresh->chatContentView()->contentBackgroundView()->isHighlighted());
}

TEST_F(MessageCellMenuTest, ShowingLaysOwnSystemNoticesOnTheLeftAndTheWidestBubbleFollowsTheScreen) {
  start();
  const auto cell =
      std::make_shared<ChatPlainTextCell>(plat::TableViewCell::Style::Subtitle, "ChatPlainTextCell");
  // One cell shows both messages in turn, as a reused table cell does. The alignment has to be set
  // anew at each showing, or the notice would keep the 1 of the own text instead of going back to
  // 0.
  cell->showMessage(message<IMSTextMessage>(2, kMe));
  EXPECT_EQ(cell->chatContentView()->contentAlignment(), 1);
  cell->showMessage(message<IMSSystemMessage>(2, kMe));
  EXPECT_EQ(cell->chatContentView()->contentAlignment(), 0);

  // For 375, 390 and 768 the result is the width less 110: 390 gives 280. The widths 320 and 414
  // have values of their own, 219 and 311, where the subtraction would give 210 and 304. A width
  // of 320.5 still counts as 320: it gives 219, not 210.5.
  for (const auto& [width, widest] : std::vector<std::pair<double, double>>{
           {320, 219}, {375, 265}, {414, 311}, {390, 280}, {320.5, 219}, {768, 658}}) {
    // Changes only the width in a copy of the current facts. The width has to be read at each
    // call: a value kept from the first row would fail at 375.
    auto facts = plat::Device::current();
    facts.screenWidth = width;
    plat::Device::set(facts);
    EXPECT_EQ(MessageCell::getmaxMessageCellWidth(), widest) << width;
  }
}

}  // namespace
