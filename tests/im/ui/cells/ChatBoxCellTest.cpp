#include <chrono>
#include <filesystem>

#include "CellsTestSupport.h"
#include "im/sdk/conversation/IMSBoxMessage.h"
#include "im/sdk/core/manager/IMConfiguration.h"
#include "im/sdk/core/manager/IMSManager.h"
#include "im/sdk/core/manager/IMSSandBox.h"
#include "im/ui/cells/ChatBoxCell.h"
#include "platform/webimage/WebImageManager.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

class RecordingBoxDelegate : public ChatBoxCellDelegate {
 public:
  void goPage(const std::string& address) override { pages.push_back(address); }
  std::vector<std::string> pages;
};

class ChatBoxCellTest : public CellsTest {
 protected:
  std::shared_ptr<IMSBoxMessage> box(const std::string& xml) {
    auto message = from(kPeer, std::make_shared<IMSBoxMessage>());
    message->status = IMSMessageStatusDone;
    message->text = xml;
    return message;
  }
  std::shared_ptr<ChatBoxCell> show(const IMSMessage::Ptr& message) {
    auto cell = std::make_shared<ChatBoxCell>(plat::TableViewCell::Style::Default, "ChatBoxCell");
    cell->boxDelegate = pages;
    ChatBoxCell::cellHeightForMsg(message);
    cell->showMessage(message);
    cell->setFrame({{0, 0}, {375, ChatBoxCell::cellHeightForMsg(message)}});
    page->view()->addSubview(cell);
    ui->settle();
    return cell;
  }
  template <class T>
  static void collect(const plat::ViewPtr& view, std::vector<std::shared_ptr<T>>& found) {
    if (auto typed = std::dynamic_pointer_cast<T>(view)) found.push_back(typed);
    for (const auto& child : view->subviews())
      collect(child, found);
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> all(const std::shared_ptr<ChatBoxCell>& cell) {
    std::vector<std::shared_ptr<T>> found;
    collect<T>(cell->container(), found);
    return found;
  }
  static const BoxRow& row(const BoxDocument& parsed, std::size_t index) { return parsed.rows.at(index); }
  static double occupying(const QYVDocument& document) {
    return document.extensions["occupying_width"].doubleValue();
  }

  std::shared_ptr<RecordingBoxDelegate> pages = std::make_shared<RecordingBoxDelegate>();
};

TEST_F(ChatBoxCellTest, ColumnsTakeTheirSpanOfTheRow) {
  const auto message = box(R"(<box><div><p class="col-2"><span>left</span></p>)"
                           R"(<p class="col-4"><span>right</span></p></div></box>)");
  const auto parsed = ChatBoxCell::boxOf(*message);
  ASSERT_EQ(row(*parsed, 0).documents.size(), 2u);
  EXPECT_NEAR(occupying(*row(*parsed, 0).documents[0]), 103.33, 0.01);
  EXPECT_NEAR(occupying(*row(*parsed, 0).documents[1]), 211.67, 0.01);
  const auto cell = show(message);
  const auto views = all<QYVDocumentView>(cell);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_DOUBLE_EQ(views[0]->frame().minX(), 0);
  EXPECT_NEAR(views[1]->frame().minX(), 108.33, 0.01);
  // The card spans the chat width and replaces the bubble.
  EXPECT_EQ(cell->container()->frame().minX(), 15);
  EXPECT_EQ(cell->container()->frame().size.width, 345);
  EXPECT_TRUE(cell->chatContentView()->isHidden());

  // Odd classes still give a column inside the row.
  const auto odd = ChatBoxCell::parseBoxXml(R"(<box><div><p class="col"/><p class="col-9"/></div></box>)");
  EXPECT_NEAR(occupying(*row(*odd, 0).documents[0]), 54.17 - 5, 0.01);
  EXPECT_NEAR(occupying(*row(*odd, 0).documents[1]), 325 - 5, 0.01);
}

TEST_F(ChatBoxCellTest, RowHeightsAddUpWithFiveBetweenAndFortyAround) {
  const auto parsed = ChatBoxCell::parseBoxXml(
      R"(<box><div><p class="col-6"><img width="10" height="20"/></p></div>)"
      R"(<div><p class="col-3"><img width="10" height="35"/></p><p class="col-3"><img width="10" height="8"/></p></div></box>)");
  const double first = row(*parsed, 0).documents[0]->size().height;
  const double second = row(*parsed, 1).documents[0]->size().height;
  EXPECT_GE(second, row(*parsed, 1).documents[1]->size().height);
  EXPECT_DOUBLE_EQ(ChatBoxCell::calculateTotalHeight(*parsed), first + second + 5);
  EXPECT_NEAR(first, 20, 1);
  EXPECT_NEAR(second, 35, 1);

  const auto message = box(R"(<box><div><p class="col-6"><img width="10" height="20"/></p></div>)"
                           R"(<div><p class="col-6"><img width="10" height="35"/></p></div></box>)");
  EXPECT_DOUBLE_EQ(ChatBoxCell::cellHeightForMsg(message),
                   ChatBoxCell::calculateTotalHeight(*ChatBoxCell::boxOf(*message)) + 40);
  // Parsed once per message object.
  const auto cached = message->ex.at(ChatBoxCell::kBoxDocumentTag);
  ChatBoxCell::cellHeightForMsg(message);
  EXPECT_EQ(message->ex.at(ChatBoxCell::kBoxDocumentTag), cached);

  // A lone button counts at least 30 points, a lone link button its own height.
  const auto buttons = ChatBoxCell::parseBoxXml(
      R"(<box><div><p class="col-6"><button class="btn-default">Go</button></p></div></box>)");
  ASSERT_LT(row(*buttons, 0).documents[0]->size().height, 30);
  EXPECT_DOUBLE_EQ(ChatBoxCell::calculateTotalHeight(*buttons), 30);
  const auto links = ChatBoxCell::parseBoxXml(
      R"(<box><div><p class="col-6"><button class="link-default">Go</button></p></div></box>)");
  EXPECT_DOUBLE_EQ(ChatBoxCell::calculateTotalHeight(*links), row(*links, 0).documents[0]->size().height);
}

TEST_F(ChatBoxCellTest, EmptyUnreadableAndHostileMarkupGivesAnEmptyBox) {
  for (const std::string xml : {"", "<box/>", "<box>", "not xml at all", "<box><div></box>"}) {
    EXPECT_EQ(ChatBoxCell::cellHeightForMsg(box(xml)), 0) << xml;
  }
  std::string bomb = R"(<?xml version="1.0"?><!DOCTYPE box [<!ENTITY a "aaaaaaaaaa">)";
  for (char name = 'b'; name <= 'j'; ++name) {
    const char before = static_cast<char>(name - 1);
    bomb += std::string("<!ENTITY ") + name + " \"";
    for (int i = 0; i < 10; ++i)
      bomb += std::string("&") + before + ";";
    bomb += "\">";
  }
  bomb += R"(]><box><div><p class="col-6"><span>&j;</span></p></div></box>)";
  const auto start = std::chrono::steady_clock::now();
  const auto parsed = ChatBoxCell::parseBoxXml(bomb);
  EXPECT_TRUE(parsed->rows.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(
      ChatBoxCell::parseBoxXml(std::string(ChatBoxCell::kMaxMarkupBytes + 1, ' ').replace(0, 5, "<box>"))
          ->rows.empty());
  // A missing cache at display time shows an empty card.
  const auto cell = show(box("<box/>"));
  EXPECT_TRUE(cell->container()->subviews().empty());
}

TEST_F(ChatBoxCellTest, ButtonsImagesAndRulesAreReadAsTheMarkupSays) {
  const auto parsed = ChatBoxCell::parseBoxXml(
      R"(<box data-href="cmp://t.outside/card" style="background-color:#ff0000">)"
      R"(<div style="background-color:#00ff00" data-href=" cmp://t.outside/row "><p class="col-6" style="text-align: center">)"
      R"(<button class="link-default" disabled="disabled">Off</button>)"
      R"(<button class="btn-default" disabled="disabled" style="color:#0000ff">Shut</button>)"
      R"(<img width="400" height="300"/><img width="50" height="300"/><img class="img-circle"/>)"
      R"(<span style="font-size: 2; font-weight: bold">Big</span><br/><hr/></p></div><hr/></box>)");
  EXPECT_EQ(parsed->data_href, "cmp://t.outside/card");
  EXPECT_EQ(parsed->background_color, "#ff0000");
  EXPECT_EQ(row(*parsed, 0).background_color, "#00ff00");
  EXPECT_EQ(row(*parsed, 0).data_href, " cmp://t.outside/row ");
  const auto& document = *row(*parsed, 0).documents[0];
  EXPECT_EQ(document.extensions["alignment"].stringValue(), "center");
  const auto& runs = *document.childElements;
  ASSERT_EQ(runs.size(), 8u);
  // A disabled link is grey text, not a button; a disabled button stays a button.
  EXPECT_EQ(typeid(*runs[0]), typeid(QYVElement));
  EXPECT_EQ(runs[0]->attribute->textColor, plat::Color::lightGrayColor());
  const auto shut = std::dynamic_pointer_cast<QYVBoxAtFriendElement>(runs[1]);
  ASSERT_TRUE(shut);
  EXPECT_EQ(shut->btn_disabled, "disabled");
  EXPECT_EQ(shut->title_color, plat::Color(0, 0, 1));
  // 400 × 300 in a column of 320 points, then 50 × 300 as it is.
  const double column = occupying(document);
  const auto wide = std::dynamic_pointer_cast<QYVImageElement>(runs[2]);
  EXPECT_NEAR(wide->entitySize.width, column, 1e-9);
  EXPECT_NEAR(wide->entitySize.height, 300 * column / 400, 1e-9);
  const auto narrow = std::dynamic_pointer_cast<QYVImageElement>(runs[3]);
  EXPECT_EQ(narrow->entitySize, (plat::Size{50, 300}));
  const auto round = std::dynamic_pointer_cast<QYVImageElement>(runs[4]);
  EXPECT_EQ(round->entitySize, (plat::Size{column, column}));
  EXPECT_TRUE(round->extensions["isCircle"].boolValue());
  EXPECT_DOUBLE_EQ(runs[5]->attribute->font->pointSize(), 28);
  EXPECT_TRUE(runs[5]->attribute->font->isBold());
  EXPECT_EQ(runs[6]->text(), "\n");
  EXPECT_TRUE(std::dynamic_pointer_cast<QYVImageElement>(runs[7]));
  // A rule row across the card.
  ASSERT_EQ(parsed->rows.size(), 2u);
  EXPECT_DOUBLE_EQ(occupying(*row(*parsed, 1).documents[0]), 345);

  // 400 × 300 in a column of 100 points is 100 × 75.
  const auto hundred = ChatBoxCell::parseBoxXml(
      R"(<box><div><p class="col-2"><img width="400" height="300"/></p></div></box>)");
  const auto scaled =
      std::dynamic_pointer_cast<QYVImageElement>(row(*hundred, 0).documents[0]->childElements->at(0));
  const double c = occupying(*row(*hundred, 0).documents[0]);
  EXPECT_NEAR(scaled->entitySize.height, 300 * c / 400, 1e-9);
  EXPECT_NEAR(c, 103.33, 0.01);
}

TEST_F(ChatBoxCellTest, TapsReportTheAddressOfTheLinkedPart) {
  const auto message = box(
      R"(<box data-href="cmp://t.outside/card"><div data-href=" cmp://t.outside/row "><p class="col-3">)"
      R"(<span data-href="  cmp://t.outside/span  ">read</span></p>)"
      R"(<p class="col-3"><button class="btn-default" data-href=" cmp://t.outside/button ">Go</button></p></div>)"
      R"(<div><p class="col-6" data-href="cmp://t.outside/column"><span>plain</span></p></div></box>)");
  const auto cell = show(message);
  const auto buttons = all<QYVLinkButton>(cell);
  ASSERT_EQ(buttons.size(), 2u) << ui->describe();
  // The button cell first (a view of the row), then the span's cover inside its document.
  std::shared_ptr<QYVLinkButton> span, button;
  for (const auto& b : buttons)
    (b->titleLabel() && b->currentTitle() == "Go" ? button : span) = b;
  ASSERT_TRUE(span && button);
  ASSERT_TRUE(ui->tap(span)) << ui->lastFailure();
  ASSERT_TRUE(ui->tap(button)) << ui->lastFailure();
  const auto rows = all<BoxView>(cell);
  ASSERT_EQ(rows.size(), 3u);  // the card and its two rows
  ASSERT_TRUE(ui->tap(all<QYVDocumentView>(cell).back())) << ui->lastFailure();
  EXPECT_EQ(pages->pages, (std::vector<std::string>{"cmp://t.outside/span", "cmp://t.outside/button",
                                                    "cmp://t.outside/column"}));
  pages->pages.clear();
  cell->onClickBoxView(*rows[1]->gestureRecognizers().front());
  EXPECT_EQ(pages->pages, (std::vector<std::string>{" cmp://t.outside/row "}));
}

TEST_F(ChatBoxCellTest, ImagesLoadFromTheWebTheAvatarOrThePictureFolder) {
  // Names that would leave the picture folder are not used.
  EXPECT_EQ(ChatBoxCell::localNameForSource("dentry://abc", ""), "abc");
  EXPECT_EQ(ChatBoxCell::localNameForSource("dentry://abc", "f00d"), "f00d");
  EXPECT_EQ(ChatBoxCell::localNameForSource("plainid", ""), "plainid");
  for (const auto* bad : {"dentry://../x", "dentry://a/b", "dentry://..", "dentry://.", "dentry://"})
    EXPECT_FALSE(ChatBoxCell::localNameForSource(bad, "")) << bad;
  EXPECT_FALSE(ChatBoxCell::localNameForSource("dentry://x", "a\\b"));

  addSkinImage("pic_start.png", 6);
  IMSManager::currentManager().setCurrentConfiguration(IMConfiguration::configurationWithUid(kMe));
  const std::shared_ptr<void> signOut(nullptr, [](void*) { IMSManager::resetCurrentManager(); });
  const auto sandbox = IMSManager::currentManager().getMySandBox();
  ASSERT_TRUE(sandbox);
  std::filesystem::create_directories(sandbox->pictureDirectory());
  const std::string stored = writePicture("stored.png", 7, 7);
  std::filesystem::copy_file(stored, sandbox->pictureDirectory() + "/X");
  const plat::Image web = plat::Image::fromFile(writePicture("web.png", 9, 9));
  plat::WebImageManager::sharedManager()->storeImage(web, "http://127.0.0.1:1/p.png", false);

  const auto message =
      box(R"(<box><div><p class="col-6"><img class="img-square" src="http://127.0.0.1:1/p.png"/>)"
          R"(<img class="img-square" src="user://0"/><img class="img-square" src="dentry://X"/>)"
          R"(<img class="img-square" src="dentry://../X"/></p></div></box>)");
  const auto cell = show(message);
  settleAll();
  const auto images = all<QYVChatImageView>(cell);
  ASSERT_EQ(images.size(), 4u) << ui->describe();
  EXPECT_EQ(images[0]->imageView()->image().width(), 9);
  EXPECT_EQ(images[1]->imageView()->image().width(), 6);
  EXPECT_EQ(images[2]->imageView()->image().width(), 7);
  EXPECT_EQ(images[3]->imageView()->image().width(), 6);
  // Images without a link take no touches.
  EXPECT_FALSE(images[0]->isUserInteractionEnabled());
}

TEST_F(ChatBoxCellTest, ALongPressOnTheCardOffersTheMessageMenu) {
  const auto cell = show(box(R"(<box><div><p class="col-6"><span>card</span></p></div></box>)"));
  auto& menu = plat::MenuController::sharedMenuController();
  ASSERT_TRUE(ui->longPress(cell->container())) << ui->lastFailure();
  ASSERT_TRUE(menu.isMenuVisible());
  std::vector<std::string> actions;
  for (const auto& item : menu.menuItems())
    actions.push_back(item.action);
  EXPECT_EQ(actions, (std::vector<std::string>{"menuItemDelete:"}));
  // The press is not also taken for a tap.
  EXPECT_TRUE(pages->pages.empty());
}

}  // namespace
