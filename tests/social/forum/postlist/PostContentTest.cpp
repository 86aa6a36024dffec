// The content area of a post row (summary and picture grid) and the reply view under it.

#include <gtest/gtest.h>

#include "PostListFixture.h"
#include "platform/dispatch/RunLoop.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Layer.h"
#include "social/forum/common/PostCommentSubView.h"
#include "social/forum/postlist/PostContentSubCell.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

// A plain grey picture with four bytes a pixel; the tests need its size and not its content. The
// cast comes first so that the whole product is worked out as size_t and not as int.
plat::Image picture(int width, int height) {
  return plat::Image::fromPixels(width, height,
                                 plat::Data(static_cast<std::size_t>(width) * height * 4, 0x80));
}

class PostContentTest : public PostListTest {
 protected:
  // A content area in a shown page, drawn with the post.
  std::shared_ptr<PostContentSubCell> shown(const std::shared_ptr<UIForumPostInfo>& text) {
    auto content = std::make_shared<PostContentSubCell>(plat::Rect{2, 59, kWidth - 14, 0});
    auto frame = content->frame();
    // The area starts without height and gets the one it measures for the post, as a row would
    // give it. It must be inside a shown page for taps to reach it.
    frame.size.height = content->calculateCellHeightWithPostInfo(*text);
    content->setFrame(frame);
    content->drawCellWithPostInfo(*text);
    page->view()->addSubview(content);
    ui.show(page);
    ui.settle();
    return content;
  }
  // Collects the link buttons that lie directly on the view, in subview order; deeper levels are
  // not searched.
  std::vector<std::shared_ptr<QYVLinkButton>> buttonsOver(const plat::View& view) {
    std::vector<std::shared_ptr<QYVLinkButton>> buttons;
    for (const auto& sub : view.subviews())
      if (auto button = std::dynamic_pointer_cast<QYVLinkButton>(sub)) buttons.push_back(button);
    return buttons;
  }

  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
};

TEST_F(PostContentTest, TheSummaryShowsAtMostTwoLines) {
  const auto text = post("p1", std::string(400, 'w') + " end");
  auto content = shown(text);
  const auto lines = content->documentView()->displayText();
  // One line break means exactly two lines. The last letters of the text are gone and an ellipsis
  // stands in their place.
  ASSERT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
  EXPECT_TRUE(lines.ends_with("…")) << lines;
  // The height reported for the post is that of its cut document, not of the full text.
  EXPECT_EQ(content->calculateCellHeightWithPostInfo(*text), text->document->size().height);
  EXPECT_EQ(content->documentView()->frame().origin, (plat::Point{10, 0}));

  const auto shortText = post("p2", "one line");
  EXPECT_LT(content->calculateCellHeightWithPostInfo(*shortText), text->document->size().height);
}

TEST_F(PostContentTest, PicturesLieInTheGridBelowTheText) {
  struct Case {
    double width;
    int pictures;
    double grid;
  };
  // Rows are 90 high with 10 between them: 4 or 5 pictures take two rows, 90 + 10 + 90 = 190, and
  // 9 take three, 290. A single picture takes one row, whose height changes slightly at width 414.
  const Case cases[] = {{320, 4, 190}, {320, 5, 190}, {320, 9, 290},
                        {320, 1, 90},  {375, 1, 90},  {414, 1, 89.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " / " + std::to_string(c.pictures));
    setScreen(c.width);
    std::string ids;
    for (int i = 0; i < c.pictures; ++i)
      ids += (i ? ",d" : "d") + std::to_string(i);
    const auto withPictures = post("p1", "text", ids);
    const auto plain = post("p2", "text");
    auto content = std::make_shared<PostContentSubCell>(plat::Rect{2, 59, c.width - 14, 0});
    const double text = content->calculateCellHeightWithPostInfo(*plain);
    // The 11 points are the 10 between text and grid, checked below, and 1 under the grid. A post
    // without pictures has neither.
    EXPECT_NEAR(content->calculateCellHeightWithPostInfo(*withPictures), text + c.grid + 11, 0.005);
  }
  // The loop leaves the screen at its last width; shown() and the numbers below count on kWidth.
  setScreen(kWidth);

  const auto four = post("p1", "text", "a,b,c,d");
  auto content = shown(four);
  const auto grid = content->contentPicsView();
  EXPECT_RECT(grid->frame(),
              (plat::Rect{7, content->documentView()->frame().maxY() + 10, kWidth - 14 - 14, 190}));
  ASSERT_EQ(grid->getPicViewArray().size(), 4u);
  // Four pictures lie two by two. The fourth starts one step of 90 + 10 to the right and one down;
  // with three in a row it would be at (0, 100).
  EXPECT_EQ(grid->getPicViewArray()[3]->frame().origin, (plat::Point{100, 100}));
}

TEST_F(PostContentTest, LocalPicturesKeepOrFitTheirSizeAndTakeNoTaps) {
  setScreen(375);
  auto owned = std::make_shared<PostContentSubCell>(plat::Rect{2, 59, 375 - 14, 0});
  auto& content = *owned;
  auto local = sending("text", false);
  const double text = content.calculateCellHeightWithSendingPost(*local);
  local->imageArr = {plat::ImageObject::value(picture(800, 600))};
  // The large picture is scaled to a third of the width left after margins, (375 - 50) / 3 =
  // 108.33, and keeps its proportions: 108.33 * 600 / 800 = 81.25.
  EXPECT_NEAR(content.calculateCellHeightWithSendingPost(*local), text + 81.25 + 11, 0.005);
  content.drawCellWithSendingPostInfo(*local);
  ASSERT_EQ(content.contentPicsView()->getPicViewArray().size(), 1u);
  const auto tile = content.contentPicsView()->getPicViewArray()[0]->frame();
  EXPECT_NEAR(tile.width(), 108.33, 0.005);
  EXPECT_NEAR(tile.height(), 81.25, 0.005);

  local->imageArr = {plat::ImageObject::value(picture(200, 150))};
  // The smaller picture is drawn at its own 200 by 150, although that is wider than the tile the
  // larger one was scaled to.
  EXPECT_EQ(content.calculateCellHeightWithSendingPost(*local), text + 150 + 11);
  content.drawCellWithSendingPostInfo(*local);
  EXPECT_EQ(content.contentPicsView()->getPicViewArray()[0]->frame().size, (plat::Size{200, 150}));

  int taps = 0;
  content.setJumpToLookPicBlock([&](const std::vector<MultiPicture>&, long) { ++taps; });
  // A second area is made for the tap because the first one was never put into a page.
  auto shownLocal = std::make_shared<PostContentSubCell>(plat::Rect{2, 59, 375 - 14, 300});
  shownLocal->setJumpToLookPicBlock([&](const std::vector<MultiPicture>&, long) { ++taps; });
  shownLocal->drawCellWithSendingPostInfo(*local);
  page->view()->addSubview(shownLocal);
  ui.show(page);
  // The result of the tap is left unchecked; what counts is that the block is never called.
  ui.tap(shownLocal->contentPicsView()->getPicViewArray()[0]);
  EXPECT_EQ(taps, 0);
}

TEST_F(PostContentTest, PicturesGetDownloadAddressesAndTheAdditionsFileTypes) {
  // The addition is a JSON dictionary from picture id to file type, here with one type left blank.
  const auto pictures = PostContentSubCell::getImageArray({"d1", "d2"}, R"({"d1": "gif", "d2": ""})");
  ASSERT_EQ(pictures.size(), 2u);
  EXPECT_TRUE(pictures[0].image_big.ends_with("/download?dentryId=d1&size=960")) << pictures[0].image_big;
  EXPECT_TRUE(pictures[0].image_small.ends_with("/download?dentryId=d1&size=160")) << pictures[0].image_small;
  EXPECT_EQ(pictures[0].image_big.find("session"), std::string::npos);
  EXPECT_EQ(pictures[0].image_ext, "gif");
  EXPECT_EQ(pictures[1].image_ext, "");
  EXPECT_EQ(pictures[0].image_width, (kWidth - 50) / 3);
  EXPECT_EQ(pictures[0].image_height, 90);

  // In turn an array, text that is not JSON, nothing at all and a bare string. None is a
  // dictionary, so the type stays empty and the picture is still listed.
  for (const char* addition : {"[\"gif\"]", "gif", "", "\"d1\""})
    EXPECT_EQ(PostContentSubCell::getImageArray({"d1"}, std::string(addition))[0].image_ext, "") << addition;
  EXPECT_EQ(PostContentSubCell::getImageArray({"d1"}, std::nullopt)[0].image_ext, "");

  std::vector<std::string> many(40, "d");
  // 40 ids are more than the limit, and the rest are dropped.
  EXPECT_EQ(PostContentSubCell::getImageArray(many, std::nullopt).size(), PostContentSubCell::kMaxPictures);
}

TEST_F(PostContentTest, LinksMentionsAndServerPicturesReportTheirTaps) {
  const auto text = post("p1", "<M 1002>@Ann</M> see http://example.com/a", "d1,d2");
  auto content = shown(text);
  std::vector<std::uint64_t> users;
  std::vector<std::string> links;
  std::vector<long> pictures;
  // The blocks are set after the area has been drawn and must still be called, so they cannot be
  // fixed at drawing time.
  content->setJumpToUserHome([&](std::uint64_t uid) { users.push_back(uid); });
  content->setUrlClickBlock([&](const std::string& link) { links.push_back(link); });
  content->setJumpToLookPicBlock([&](const std::vector<MultiPicture>& list, long index) {
    EXPECT_EQ(list.size(), 2u);
    pictures.push_back(index);
  });

  const auto buttons = buttonsOver(*content->documentView());
  ASSERT_EQ(buttons.size(), 2u) << content->documentView()->displayText();
  std::shared_ptr<QYVLinkButton> mention, link;
  for (const auto& button : buttons)
    (std::dynamic_pointer_cast<QYVAtFriendElement>(button->element) ? mention : link) = button;
  ASSERT_TRUE(mention && link);
  // The link is shown as a short word in place of its address, while the block still gets the full
  // address. The mention's button has no title of its own.
  EXPECT_EQ(link->currentTitle(), "Link");
  EXPECT_EQ(link->layer().borderWidth(), 0.5);
  EXPECT_EQ(mention->currentTitle(), "");

  ASSERT_TRUE(ui.tap(link)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(mention)) << ui.lastFailure();
  ASSERT_TRUE(ui.tap(content->contentPicsView()->getPicViewArray()[1])) << ui.lastFailure();
  EXPECT_EQ(links, (std::vector<std::string>{"http://example.com/a"}));
  EXPECT_EQ(users, (std::vector<std::uint64_t>{1002}));
  EXPECT_EQ(pictures, (std::vector<long>{1}));
}

TEST_F(PostContentTest, AReplyShowsAvatarNameAndTextAndTagsItsPictures) {
  const double w = kWidth - 14;
  auto view = std::make_shared<PostCommentSubView>(plat::Rect{0, 0, w, 100});
  page->view()->addSubview(view);
  ui.show(page);

  const auto plain = reply("a short reply");
  const double height = view->calculateCellHeightWithCommentInfo(*plain);
  view->drawCellWithCommentInfo(*plain);
  EXPECT_EQ(view->avatarButton()->frame(), (plat::Rect{12.5, 10, 25, 25}));
  EXPECT_EQ(view->avatarButton()->layer().cornerRadius(), 12);
  // The text starts 10 to the right of the avatar: 12.5 + 25 + 10 = 47.5, in line with the name.
  EXPECT_EQ(view->documentView()->frame().origin, (plat::Point{47.5, 23}));
  // 27 is the 23 above the text and 4 below it.
  EXPECT_EQ(height, view->documentView()->frame().height() + 27);
  ASSERT_TRUE(until([&] { return view->nameButton()->currentTitle() == "Ann"; }));
  EXPECT_EQ(view->nameButton()->frame().x(), 47.5);

  people->names[9] = std::string(80, 'N');
  const auto longName = reply("text", 9);
  view->drawCellWithCommentInfo(*longName);
  ASSERT_TRUE(until([&] { return view->nameButton()->currentTitle() == std::string(80, 'N'); }));
  // Drawn again now that the name is known, so that the button's width is worked out from it.
  view->drawCellWithCommentInfo(*longName);
  // The widest a name may get: starting at 47.5, it ends at w - 12.5, the same margin as left of
  // the avatar.
  EXPECT_EQ(view->nameButton()->frame().width(), w - 60);
  // The view is reused for another reply, and the short name must not keep the width of the long
  // one.
  view->drawCellWithCommentInfo(*plain);
  EXPECT_LT(view->nameButton()->frame().width(), w - 60);

  const auto withPictures = reply("a reply with pictures", kAuthor, "x1,x2");
  // The number of elements is noted before measuring and drawing, either of which could change the
  // stored document.
  const auto stored = withPictures->document->childElements->size();
  view->calculateCellHeightWithCommentInfo(*withPictures);
  view->drawCellWithCommentInfo(*withPictures);
  const auto drawn = view->documentView()->document();
  // A different object from the stored one: the picture tag is added to a copy. If it went into
  // the stored document, every redraw of the reply could add one more.
  ASSERT_NE(drawn, withPictures->document);
  ASSERT_EQ(drawn->childElements->size(), stored + 1);
  const auto tag = std::dynamic_pointer_cast<QYVImageElement>(drawn->childElements->back());
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->maxSize, (plat::Size{15, 13}));
  EXPECT_EQ(withPictures->document->childElements->size(), stored)
      << "the stored document never gains the tag";

  std::vector<std::uint64_t> users;
  view->setJumpToUserHome([&](std::uint64_t uid) { users.push_back(uid); });
  // The view was last drawn with a reply by kAuthor, so that is the id the tap must report, not
  // the 9 of the reply drawn earlier.
  ASSERT_TRUE(ui.tap(view->nameButton())) << ui.lastFailure();
  EXPECT_EQ(users, (std::vector<std::uint64_t>{kAuthor}));
}

}  // namespace
