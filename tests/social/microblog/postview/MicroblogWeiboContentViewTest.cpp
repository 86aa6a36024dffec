/*
 * Checks the whole body of a post, where text, attachments, share card and vote card are stacked
 * and one listener hears from them. The body works in two passes over the same post: one measures
 * its height and the other draws it and returns the height again. Most tests go through a helper
 * that runs both passes, demands equal results and lets the layout settle before frames are read
 * or views tapped. Expected heights are built from 15 point gaps, a 16 point minimum for the text
 * and the heights of the cards.
 */
#include <gtest/gtest.h>

#include "social/microblog/postview/MicroblogWeiboContentView.h"
#include "social/microblog/postview/PostViewFixture.h"
#include "uikit/richtext/QYVLinkButton.h"

namespace {

constexpr double kCell = (320.0 - 30) / 3;

// The one listener of a body: it answers every interface the body's parts report to.
struct Listener : MicroblogWeiboContentViewDelegate,
                  MicroblogWeiboTextViewDelegate,
                  MicroblogShareContentButtonDelegate,
                  MicroblogVoteViewDelegate {
  std::vector<std::pair<std::size_t, long>> pictures;  // list size, index
  std::size_t pictureViews = 0;
  std::vector<std::shared_ptr<QYVLinkElement>> links;
  std::vector<std::shared_ptr<UIMicroblogInfo>> shares;
  std::vector<std::shared_ptr<MicroblogVideo>> videos;
  void lookBigImageWithImageArray(const std::vector<MicroBlogImage>& images, long index,
                                  const std::vector<std::shared_ptr<plat::ImageView>>& views) override {
    pictures.emplace_back(images.size(), index);
    pictureViews = views.size();
  }
  void clickVideo(const std::shared_ptr<MicroblogVideo>& video) override { videos.push_back(video); }
  void onClickUrlLink(const std::shared_ptr<QYVLinkElement>& element) override { links.push_back(element); }
  void onClickShareButtonView(const std::shared_ptr<UIMicroblogInfo>& post) override {
    shares.push_back(post);
  }
};

// Builds the extra data of one picture. With an extension, `sizes("a", 20, 10, "gif")` gives
// {"imageSize": {"a": {"width": 20, "height": 10}}, "a": "gif"}: sizes sit under a common key,
// while the extension is filed at the top level under the picture's id.
std::string sizes(const std::string& id, int w, int h, const std::string& ext = "") {
  std::string extra = ext.empty() ? "" : R"(, ")" + id + R"(": ")" + ext + R"(")";
  return R"({"imageSize": {")" + id + R"(": {"width": )" + std::to_string(w) + R"(, "height": )" +
         std::to_string(h) + "}}" + extra + "}";
}

MicroblogVoteInfoAndResult voteRecord(std::size_t items, std::string content = "") {
  MicroblogVoteInfoAndResult record;
  MicroblogVoteInfo vote;
  // No deadline, so the vote stays open whatever the clock says; this fixture doesn't set the
  // time.
  vote.dead_line = MicroblogVoteInfo::kNoDeadLine;
  vote.content = content;
  for (std::size_t i = 0; i < items; ++i) {
    MicroblogVoteItem item;
    item.item_Id = i + 1;
    vote.items.push_back(item);
  }
  record.voteInfo = vote;
  return record;
}

class BodyTest : public PostViewTest {
 protected:
  BodyTest() {
    // The width has to be known before the first measurement, because text and cards wrap to it.
    // The height comes from that measurement.
    body->setFrame({0, 0, kWidth, 0});
    page->view()->addSubview(body);
    ui.show(page);
  }
  double measureAndDraw(const std::shared_ptr<UIMicroblogInfo>& post, std::uint64_t pageType) {
    // A list asks for the height first and draws later, so a difference between the passes would
    // cut the post off or leave a gap. The equality is checked on every call, which makes each
    // test using this helper a test of it.
    const double height = body->getWeiboContentViewHeightWithUIMicroblogInfo(post, pageType);
    body->setFrame({0, 0, kWidth, height});
    EXPECT_DOUBLE_EQ(body->drawWeiboContentViewWithUIMicroblogInfo(post, pageType), height);
    ui.settle();
    return height;
  }
  std::shared_ptr<plat::ViewController> page = std::make_shared<plat::ViewController>();
  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
  // Must stay below `listener`: members are initialised in order of declaration, and the body is
  // created with the listener.
  std::shared_ptr<MicroblogWeiboContentView> body = MicroblogWeiboContentView::initWithDelegate(listener);
};

}  // namespace

TEST_F(BodyTest, BothPassesAgreeForEveryKindOfPostAndPage) {
  struct Kind {
    std::string name;
    std::function<std::shared_ptr<UIMicroblogInfo>()> make;
  };
  // Posts are made by functions so that each page type gets a fresh one. A document keeps the
  // width of its first layout, and a post reused between rounds could carry such state along.
  const std::vector<Kind> kinds = {
      {"text", [] { return serverPost("hello there, a post of a few words"); }},
      {"no pictures", [] { return serverPost(""); }},
      {"1 picture", [] { return serverPost("p", "a", sizes("a", 2000, 1000)); }},
      {"4 pictures", [] { return serverPost("p", "a,b,c,d"); }},
      {"5 pictures", [] { return serverPost("p", "a,b,c,d,e"); }},
      {"voice",
       [] {
         auto post = serverPost("v");
         auto audio = std::make_shared<MicroblogAudio>();
         audio->filePath = "/voice.wav";
         post->setAudio(audio);
         return post;
       }},
      {"video",
       [] {
         auto post = serverPost("v");
         auto video = std::make_shared<MicroblogVideo>();
         video->video.filePath = "/video.mp4";
         // The preview has to exist before its sides can be set. These give the video tile its
         // proportions, so both passes have a real size to agree on.
         video->previewImage = MicroBlogImage{};
         video->previewImage->image_width = 640;
         video->previewImage->image_height = 360;
         post->setMicroblogVideo(video);
         return post;
       }},
      {"share",
       [] {
         auto post = serverPost("s");
         post->microblogType = 1;
         post->shareContent = "a page";
         post->shareFrom = "somewhere";
         return post;
       }},
      {"vote",
       [] {
         auto post = serverPost("q");
         // Five options are too many to show, so this card consists of its header and the
         // description.
         post->voteInfoAndResult = voteRecord(5, "which one?");
         return post;
       }},
  };
  // Within the loop `page` is the page type and hides the fixture's view controller. Type 3 is the
  // one that shows a single picture large, so it takes another path through the height calculation
  // than 0.
  for (std::uint64_t page : {0, 3, 4})
    for (const auto& kind : kinds) {
      SCOPED_TRACE(kind.name + " on page " + std::to_string(page));
      const auto post = kind.make();
      const double height = measureAndDraw(post, page);
      // 31 is the least a body can measure: the 15 point gap above the text and the text's minimum
      // of 16.
      EXPECT_GE(height, 16 + 15);
    }
}

TEST_F(BodyTest, AnEmptyTextTakesSixteenAndTheGridStartsAtFortySix) {
  const auto post = serverPost("", "a,b,c,d");
  const double height = measureAndDraw(post, 0);
  EXPECT_EQ(body->weiboTextView()->frame(), (plat::Rect{0, 15, kWidth, 16}));
  // 15 above the text, 16 for the empty text and 15 below it make 46. The grid of two rows adds
  // 198.33, so the body ends at 244.33, right at the grid's lower edge with no margin after it.
  EXPECT_NEAR(body->attachView()->frame().y(), 46, 1e-9) << body->attachView()->frame().y() - 46;
  const double grid = 2 * kCell + 5;
  EXPECT_NEAR(body->attachView()->frame().height(), grid, 1e-9);
  EXPECT_NEAR(height, 16 + 15 + grid + 15, 1e-9);
  EXPECT_TRUE(body->shareView()->isHidden());
  EXPECT_TRUE(body->voteView()->isHidden());
}

TEST_F(BodyTest, ASinglePictureIsLargeOnlyAtTheHeadOfTheDetailPage) {
  const auto post = serverPost("", "a", sizes("a", 2000, 1000, "gif"));
  const double head = measureAndDraw(post, 3);
  // On page type 3 the 2000 × 1000 picture is scaled to 300 × 150, so the body is 196 high.
  EXPECT_NEAR(head, 16 + 15 + 150 + 15, 1e-4);
  ASSERT_EQ(body->attachView()->getPicViewArray().size(), 1u);
  EXPECT_NEAR(body->attachView()->getPicViewArray()[0]->frame().width(), 300, 1e-4);
  const auto images = MicroblogWeiboContentView::imageArrayWithAttatches(body->attachArray());
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].image_ext, "gif");
  // The viewer opened by a tap needs the large address, so the two must not collapse into one when
  // the list is built from ids.
  EXPECT_NE(images[0].image_big, images[0].image_small);

  const double list = measureAndDraw(post, 0);
  const double side = 2 * kCell + 5;
  // The same post as a list entry gets a side of 198.33, and the height stops at two thirds of it,
  // 132.22, instead of the 99.17 its proportions would give. The post was measured on another page
  // type just before, so no height may be carried over.
  EXPECT_NEAR(list, 16 + 15 + 2 * (side / 3) + 15, 1e-4);
}

TEST_F(BodyTest, AdditionFaultsGiveEveryPictureTheDefaultSize) {
  // The four faults are no text at all, text that isn't JSON, a number where an object belongs,
  // and a zero width with the height missing. None may throw or drop the picture: it stays in the
  // list at one cell each way, with no extension.
  for (const std::string addition :
       {"", "not json", R"({"imageSize": 3})", R"({"imageSize": {"a": {"width": 0}}})"}) {
    const auto list = MicroblogWeiboContentView::getAttachArray({std::string("a")}, addition);
    ASSERT_EQ(list.size(), 1u) << addition;
    const auto& image = std::get<MicroBlogImage>(list[0]);
    EXPECT_DOUBLE_EQ(image.image_width, kCell) << addition;
    EXPECT_DOUBLE_EQ(image.image_height, kCell) << addition;
    EXPECT_EQ(image.image_ext, "") << addition;
  }
}

TEST_F(BodyTest, TheShareCardIsEightyWithoutASourceAndNinetyFourWithATwelvePointOne) {
  auto post = serverPost("s");
  post->microblogType = 1;
  post->shareContent = "page";
  const double without = measureAndDraw(post, 0);
  EXPECT_EQ(body->shareView()->frame().height(), 80);
  // An empty frame, not just empty text, so the label takes no room when there is no source.
  EXPECT_EQ(body->shareView()->shareFromLabel()->frame(), plat::Rect{});
  // The same post is changed between the two draws. The height must follow, 80 to 94, so the
  // measurement can't be remembered per post.
  post->shareFrom = "from a site";
  const double with = measureAndDraw(post, 0);
  EXPECT_EQ(body->shareView()->frame().height(), 94);
  EXPECT_EQ(with - without, 14);
  EXPECT_EQ(body->shareView()->shareFromLabel()->text(), "from a site");
  EXPECT_EQ(body->shareView()->frame().y(), 15 + body->weiboTextView()->frame().height() + 15);

  ASSERT_TRUE(ui.tap(body->shareView())) << ui.lastFailure();
  ASSERT_EQ(listener->shares.size(), 1u);
  EXPECT_EQ(listener->shares[0], post);
}

TEST_F(BodyTest, AVoteRecordWithoutAVoteAddsNothing) {
  auto post = serverPost("q");
  const double plain = measureAndDraw(post, 0);
  // The record is there but holds no vote, so neither the card nor the 15 point gap above it may
  // be added.
  post->voteInfoAndResult = MicroblogVoteInfoAndResult{};
  EXPECT_EQ(measureAndDraw(post, 0), plain);
  EXPECT_TRUE(body->voteView()->isHidden());
  EXPECT_EQ(body->voteView()->frame(), plat::Rect{});
  post->voteInfoAndResult = voteRecord(5);
  const double withVote = measureAndDraw(post, 0);
  // 70.5 for the header, 7 for the empty description and the 15 point gap add 92.5. The options
  // don't count, since five are too many to be shown.
  EXPECT_EQ(withVote, plain + 70.5 + 7 + 15);
  EXPECT_FALSE(body->voteView()->isHidden());
}

TEST_F(BodyTest, CardsFollowAWidthTheHostGivesAfterDrawing) {
  auto post = serverPost("q", "a", sizes("a", 2000, 1000));
  post->microblogType = 1;
  post->shareContent = "a page";
  post->voteInfoAndResult = voteRecord(5, "which one?");
  // Measured at the full width and then drawn at width 0, as happens when the host lays itself out
  // late. The width is restored without a second draw, so the cards must take their new frames
  // from layout alone.
  const double height = body->getWeiboContentViewHeightWithUIMicroblogInfo(post, 3);
  body->setFrame({0, 0, 0, height});
  body->drawWeiboContentViewWithUIMicroblogInfo(post, 3);
  body->setFrame({0, 0, kWidth, height});
  ui.settle();
  const std::vector<const plat::View*> cards = {body->attachView().get(), body->shareView().get(),
                                                body->voteView().get()};
  for (const auto* card : cards)
    EXPECT_EQ(card->frame().width(), kWidth - 20) << card->className();
  EXPECT_EQ(body->weiboTextView()->frame().width(), kWidth);
  // The insides have to follow as well as the outer frames: the description keeps 14 points on
  // either side, and the share text ends 10 points before the card's right edge.
  EXPECT_EQ(body->voteView()->contentLable()->frame().width(), kWidth - 20 - 28);
  EXPECT_EQ(body->shareView()->shareContentLabel()->frame().maxX(), kWidth - 20 - 10);
}

TEST_F(BodyTest, PictureTapsReportTheIndexAmongPicturesOfServerPostsOnly) {
  auto post = serverPost("", "a,b");
  auto audio = std::make_shared<MicroblogAudio>();
  audio->filePath = "/voice.wav";
  post->setAudio(audio);
  measureAndDraw(post, 0);
  // The voice was set after the pictures yet stands first, so the second picture is attachment 2
  // but picture 1. The report must give a list of 2 and index 1, matching the list of images
  // handed over with it.
  ASSERT_EQ(body->attachArray().size(), 3u);
  EXPECT_TRUE(std::holds_alternative<std::shared_ptr<MicroblogAudio>>(body->attachArray()[0]));
  const auto views = body->attachView()->getPicViewArray();
  ASSERT_EQ(views.size(), 2u);
  ASSERT_TRUE(ui.tap(views[1])) << ui.lastFailure();
  ASSERT_EQ(listener->pictures.size(), 1u);
  EXPECT_EQ(listener->pictures[0], (std::pair<std::size_t, long>{2, 1}));
  EXPECT_EQ(listener->pictureViews, 2u);

  auto local = serverPost("");
  local->type = 1;
  const auto picture = plat::Image::fromPixels(4, 4, plat::Data(64, 0xff));
  // A local post takes its pictures from this array and not from ids. They are drawn like the
  // others but a tap must not be reported, so the count stays at the 1 from before.
  local->localAttachArray = {picture, picture};
  measureAndDraw(local, 0);
  ASSERT_EQ(body->attachView()->getPicViewArray().size(), 2u);
  ui.tap(body->attachView()->getPicViewArray()[0]);
  EXPECT_EQ(listener->pictures.size(), 1u);
}

TEST_F(BodyTest, AWebLinkShowsItsTitleAndReportsItsElement) {
  auto post = serverPost("see ");
  const auto link = QYVLinkElement::elementWithLinkText("http://127.0.0.1/page");
  post->document->addElement(link);
  measureAndDraw(post, 0);
  std::shared_ptr<QYVLinkButton> button;
  // The text view makes its link buttons while drawing and offers no access to them in this test,
  // so the button is searched for among the subviews. It would be absent before the draw.
  for (const auto& sub : body->weiboTextView()->documentView()->subviews())
    if (auto b = std::dynamic_pointer_cast<QYVLinkButton>(sub)) button = b;
  ASSERT_TRUE(button) << body->weiboTextView()->documentView()->displayText();
  EXPECT_EQ(button->currentTitle(), "网页链接");
  ASSERT_TRUE(ui.tap(button)) << ui.lastFailure();
  ASSERT_EQ(listener->links.size(), 1u);
  // The element must be the very object added to the document, since the listener reads the
  // address from it.
  EXPECT_EQ(listener->links[0], link);
}

TEST_F(BodyTest, ADocumentKeepsTheWidthOfItsFirstLayout) {
  auto post = serverPost(std::string(120, 'w'));
  auto text = std::make_shared<MicroblogWeiboTextView>(std::weak_ptr<MicroblogWeiboTextViewDelegate>{});
  // The first layout at 200 fixes the document's size, so asking again at 600 gives the same
  // answer. A caller that wants another width can't get it by measuring the same document again.
  const auto narrow = text->getDocumentViewHeightWithDocument(post->document, 200);
  const auto wide = text->getDocumentViewHeightWithDocument(post->document, 600);
  EXPECT_EQ(narrow, wide);
  // The drawn height is at least 16, which is the same minimum an empty text gets, and the
  // document itself sits 10 points in from the left.
  EXPECT_EQ(text->drawDocumentViewWithDocument(post->document, 600), std::max(16.0, narrow.height));
  EXPECT_EQ(text->documentView()->frame().x(), 10);
}
