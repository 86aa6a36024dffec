// The thread cell and its comment rows as the reader sees them: the author line, the buttons and
// who gets a delete control, the text, picture grid and first comments with the row heights
// they make, and the same cell showing a reply still being sent.

#include <gtest/gtest.h>

#include "DetailFixture.h"
#include "platform/base/TextFormat.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextMetrics.h"
#include "social/forum/detail/PostCommentCell.h"
#include "social/forum/detail/PostReplyCell.h"
#include "uikit/richtext/QYVDocument.h"
#include "uikit/richtext/QYVElement.h"
#include "uikit/smiley/QYVSmileyManager.h"

namespace {

// The cells and row models below are built from posts, threads and comments made in memory, and
// each test compares the height measured for a model with where the cell drawing it ends. This uid
// writes threads and comments but not the post, so its rows get no tag for the post's author.
constexpr std::uint64_t kOther = 2001;

// The role is the reader's role in the section, kept on the post, where the comment rows look for
// it when they decide on a delete mark.
std::shared_ptr<UIForumPostInfo> postBy(std::uint64_t uid, std::uint32_t role = 0) {
  ForumPostInfo model;
  model.uuid = "p1";
  model.uid = uid;
  model.article = "the post";
  auto post = UIForumPostInfo::initUIForumPostInfoOnDetaiPage(model);
  post->sectionRole = role;
  return post;
}

// The text puts the author's name as markup before a colon: author 2001 with "hi" gives "<M
// 2001>N2001</M>:hi". Parsing makes the name an element of its own. With objectOwner left at 0, no
// owner of the commented object is set.
std::shared_ptr<UIForumCommentInfo> comment(const std::string& id, std::uint64_t author,
                                            const std::string& body, std::uint64_t objectOwner = 0) {
  auto model = std::make_shared<UIForumCommentInfo>();
  model->commentInfo.uuid = id;
  model->commentInfo.userID = author;
  model->commentInfo.objectID = "t1";
  model->commentInfo.objectUserID = objectOwner;
  model->content = "<M " + std::to_string(author) + ">N" + std::to_string(author) + "</M>:" + body;
  model->document = forum_ui::parsedDocument(model->content);
  return model;
}

// The comments held and the number claimed are set separately, so a test can claim 9 while only 5
// are listed. The floor is 4, which the floor label check relies on, and an empty images string
// leaves the image list unset.
std::shared_ptr<UIForumThreadInfo> thread(std::uint64_t author, const std::string& article,
                                          const std::string& images = "", std::size_t comments = 0,
                                          std::uint64_t count = 0) {
  ForumThreadInfo model;
  model.uuid = "t1";
  model.uid = author;
  model.floor = 4;
  model.article = article;
  if (!images.empty()) model.imageList = images;
  auto entry = UIForumThreadInfo::initWithForumThreadInfo(model);
  for (std::size_t i = 0; i < comments; ++i)
    entry->commentArray.push_back(comment("c" + std::to_string(i), kOther, "comment " + std::to_string(i)));
  entry->commentNum = count;
  return entry;
}

// Joins n picture ids with commas: 3 gives "d0,d1,d2" and 0 gives an empty string.
std::string ids(std::size_t n) {
  std::string out;
  for (std::size_t i = 0; i < n; ++i)
    out += (i ? "," : "") + std::string("d") + std::to_string(i);
  return out;
}

// Tells whether measuring has put the delete mark at the end of a comment. The size is checked
// before the run ahead of the mark is read, so a document holding only the mark gives false
// instead of an index before the start.
bool endsWithDeleteRun(const UIForumCommentInfo& model) {
  const auto& runs = model.document->childElements;
  if (!runs || runs->empty()) return false;
  const auto image = std::dynamic_pointer_cast<QYVImageElement>(runs->back());
  // A blank stands between the comment's time and the mark.
  return image && image->key == PostReplyCell::kDeleteKey && runs->size() >= 2 &&
         (*runs)[runs->size() - 2]->text() == " ";
}

// Sets a screen 320 wide, on which the frame numbers in the tests rest, and a small smiley
// catalogue of its own.
class ThreadCellTest : public PostListTest {
 protected:
  void SetUp() override {
    PostListTest::SetUp();
    setScreen(320);
    // A smiley catalogue that knows "[微笑]".
    f.write("QYVSmileyBundle.bundle/QYV_sys_smiley.xml",
            R"(<root><group id="sys" ext="png"><smiley id="1" filename="smile"><tip><def>微笑</def>)"
            R"(<cn>微笑</cn><tw>微笑</tw><en>微笑</en><ID>微笑</ID></tip></smiley></group></root>)");
    f.write("QYVSmileyBundle.bundle/QYV_cos_smiley.xml", "<root/>");
    f.write("QYVSmileyBundle.bundle/QYV_cat_smiley.xml", "<root/>");
    // The manager is shared, so it is dropped after the files are written; the next use then
    // starts from these files and not from a catalogue loaded earlier.
    QYVSmileyManager::resetInstance();
  }
  void TearDown() override {
    // Dropped again so that this catalogue does not reach later tests.
    QYVSmileyManager::resetInstance();
    PostListTest::TearDown();
  }
  std::shared_ptr<PostCommentCell> cell() {
    auto made = PostBaseCell::create<PostCommentCell>(plat::TableViewCell::Style::Default,
                                                      PostCommentCell::kIdentifier);
    made->setFrame({0, 0, 320, 300});
    return made;
  }
  // Measuring changes the comment's document, adding the author's tag or the delete mark, so it
  // works on a copy. The model can then be measured again or drawn from its original state.
  static double rowHeight(const UIForumCommentInfo& model, const UIForumPostInfo& post,
                          const UIForumThreadInfo& owner) {
    auto fresh = UIForumCommentInfo::initWithNewContent(model);
    return PostReplyCell::cellHeightForReplyCell(*fresh, &post, &owner);
  }
};

}  // namespace

TEST_F(ThreadCellTest, TheAuthorLineButtonsAndFloorSitWhereTheRowExpects) {
  signIn(kOther);
  people->names[kOther] = "An extraordinarily long display name for this reader";
  for (const std::uint64_t author : {kOther, kAuthor}) {
    SCOPED_TRACE(author);
    const auto post = postBy(kAuthor);
    auto shown = cell();
    shown->setPostInfo(post);
    shown->setIntFloor(4);
    shown->drawCellWithData(plat::Value(thread(author, "hello")));
    // The first draw is there to have the author's details fetched. The cell is drawn a second
    // time once they are in the cache, so the measured name is the real one.
    until([&] {
      return UCEUserInfoCache::sharedUserInfoCache()->userInfoFromMemoryWithUid(author, true) != nullptr;
    });
    const auto drawn = thread(author, "hello");
    const double height = PostCommentCell::cellHeightForPostCell(*drawn, post.get(), true);
    const double bottom = shown->drawCellWithData(plat::Value(drawn));
    // The row's right side adds up on 320: the reply button ends at 300, the delete button spans
    // 230 to 255, and a name of 174 starting at 53 ends at 227, just before it.
    EXPECT_RECT(shown->replyButton()->frame(), (plat::Rect{260, 5, 40, 25}));
    EXPECT_RECT(shown->deleteButton()->frame(), (plat::Rect{230, 5, 25, 25}));
    const auto name = shown->nameLabel()->frame();
    EXPECT_EQ(name.x(), 53);
    // The post author's tag stands on the same line and takes 36 of the name's room, 174 less 138.
    const double room = author == kAuthor ? 138 : 174;
    EXPECT_EQ(name.width(), std::min(room, plat::TextMetrics::width(shown->nameLabel()->text(),
                                                                    plat::Font::systemFont(15))));
    EXPECT_EQ(shown->landlord()->isHidden(), author != kAuthor);
    EXPECT_EQ(shown->floorLabel()->frame().y(), 31);
    EXPECT_EQ(shown->floorLabel()->text(),
              plat::formatText(ForumComponentHelper::localizedString(PostCommentCell::kFloorKey), {"4"}));
    EXPECT_TRUE(shown->replyButton()->isEnabled());
    EXPECT_EQ(shown->replyButton()->currentTitle(), "");
    // The draw returns where the content ends, and the row height adds a bottom margin of 15. The
    // table asks for heights without a cell, so the two ways of reckoning have to agree.
    EXPECT_EQ(bottom + 15, height);
    EXPECT_EQ(shown->documentView()->frame().y(), 49);
  }
  // The long name fills the room exactly.
  auto shown = cell();
  shown->setPostInfo(postBy(kAuthor));
  shown->drawCellWithData(plat::Value(thread(kOther, "hello")));
  EXPECT_EQ(shown->nameLabel()->frame().width(), 174);
}

TEST_F(ThreadCellTest, TheHeightAddsTextPicturesAndTheFirstTwoComments) {
  const auto post = postBy(kAuthor);
  const auto plain = thread(kOther, "some words");
  const double height = PostCommentCell::cellHeightForPostCell(*plain, post.get(), true);
  // The document has its size only after the cell height was worked out, so it is read after that
  // call.
  const double text = plain->document->size().height;
  ASSERT_GT(text, 0);
  // 49 is where the text starts below the author line, 6 the gap after the text and 15 the bottom
  // margin.
  EXPECT_EQ(height, 49 + (text + 6) + 15);

  struct Grid {
    std::size_t pictures;
    double height;
  };
  // Three pictures fit in a row: up to 3 take 70, and each further row adds 75, so 4 need 145 and
  // 7 need 220.
  for (const auto [pictures, grid] : {Grid{1, 70}, Grid{2, 70}, Grid{3, 70}, Grid{4, 145}, Grid{7, 220}}) {
    SCOPED_TRACE(pictures);
    const auto pictured = thread(kOther, "", ids(pictures));
    EXPECT_EQ(PostCommentCell::calcuteVerticalPicturesViewHeight(*pictured), grid + 6);
    const double t = pictured->document ? pictured->document->size().height : 0;
    PostCommentCell::cellHeightForPostCell(*pictured, post.get(), true);
    const double t2 = pictured->document ? pictured->document->size().height : 0;
    // A thread without text leaves out both the text and its gap: 4 pictures alone make 49 + 145 +
    // 6 + 15 = 215.
    EXPECT_EQ(PostCommentCell::cellHeightForPostCell(*pictured, post.get(), true),
              49 + (t2 > 0 ? t2 + 6 : 0) + grid + 6 + 15);
    (void)t;
  }

  struct Comments {
    std::size_t listed;
    std::uint64_t count;
    bool more;
  };
  // The more line depends on the claimed count and not on the comments held: 3 claimed with 2 held
  // shows it, while 1 claimed with 2 held does not.
  for (const auto [listed, count, more] :
       {Comments{1, 1, false}, Comments{5, 9, true}, Comments{2, 1, false}, Comments{2, 3, true}}) {
    SCOPED_TRACE(::testing::Message() << listed << " of " << count);
    const auto commented = thread(kOther, "words", "", listed, count);
    double rows = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(listed, 2); ++i)
      rows += rowHeight(*commented->commentArray[i], *post, *commented);
    const double base = PostCommentCell::cellHeightForPostCell(*thread(kOther, "words"), post.get(), true);
    // Comments add the heights of at most two rows and a fixed 21, and the more line another 26.
    EXPECT_EQ(PostCommentCell::cellHeightForPostCell(*commented, post.get(), true),
              base + rows + 21 + (more ? 26 : 0));
    // The reply page leaves the comments out.
    EXPECT_EQ(PostCommentCell::cellHeightForPostCell(*commented, post.get(), false), base);

    auto shown = cell();
    shown->setPostInfo(post);
    const double bottom = shown->drawCellWithData(plat::Value(commented));
    shown->replyTableView()->reloadData();
    EXPECT_EQ(shown->replyTableView()->numberOfRows(0), static_cast<long>(std::min<std::size_t>(listed, 2)));
    EXPECT_EQ(shown->moreReplylabel()->isHidden(), !more);
    EXPECT_EQ(bottom + 15, PostCommentCell::cellHeightForPostCell(*commented, post.get(), true));
    EXPECT_EQ(shown->replyButton()->currentTitle(), std::to_string(count));
    if (listed == 5) {
      // The number is what remains after the two rows on show: 9 claimed less 2 gives 7.
      EXPECT_EQ(
          shown->moreReplylabel()->text(),
          plat::formatText(ForumComponentHelper::localizedString(PostCommentCell::kMoreCommentKey), {"7"}));
    }
  }
}

// A thread can be deleted by its author, the post's author and section roles 1 and 2. A comment
// adds its own author to these, who still gets no control on the thread.
TEST_F(ThreadCellTest, OnlyTheAuthorsAndTheSectionsOwnersGetDeleteControls) {
  constexpr std::uint64_t kThreadAuthor = 3001;
  constexpr std::uint64_t kCommentAuthor = 3002;
  constexpr std::uint64_t kStranger = 3003;
  struct Case {
    const char* who;
    std::uint64_t reader;
    std::uint32_t role;
    bool threadDelete;
    bool commentDelete;
  };
  for (const auto& c :
       {Case{"thread author", kThreadAuthor, 0, true, true}, Case{"post author", kAuthor, 0, true, true},
        Case{"comment author", kCommentAuthor, 0, false, true}, Case{"owner", kStranger, 1, true, true},
        Case{"manager", kStranger, 2, true, true}, Case{"none", kStranger, 0, false, false},
        Case{"member", kStranger, 3, false, false}, Case{"role 4", kStranger, 4, false, false}}) {
    SCOPED_TRACE(c.who);
    signIn(c.reader);
    const auto post = postBy(kAuthor, c.role);
    const auto owner = thread(kThreadAuthor, "words");
    auto shown = cell();
    ForumSectionInfo section;
    // The role is given both in the section and on the post: the cell receives both, while the
    // comment row is measured from the post alone.
    section.role = c.role;
    shown->setSectionInfo(section);
    shown->setPostInfo(post);
    shown->drawCellWithData(plat::Value(owner));
    EXPECT_EQ(!shown->deleteButton()->isHidden(), c.threadDelete);

    const auto model = comment("c1", kCommentAuthor, "hi");
    auto fresh = UIForumCommentInfo::initWithNewContent(*model);
    // Called for its effect on the document and not for the height, as measuring is what adds the
    // delete mark.
    PostReplyCell::cellHeightForReplyCell(*fresh, post.get(), owner.get());
    EXPECT_EQ(endsWithDeleteRun(*fresh), c.commentDelete);
  }
  // The commented object's owner may delete too.
  signIn(kStranger);
  // The stranger has no role and wrote neither post nor comment, and no thread is passed, so the
  // right can come only from owning the commented object.
  auto fresh = UIForumCommentInfo::initWithNewContent(*comment("c1", kCommentAuthor, "hi", kStranger));
  PostReplyCell::cellHeightForReplyCell(*fresh, postBy(kAuthor).get(), nullptr);
  EXPECT_TRUE(endsWithDeleteRun(*fresh));
}

TEST_F(ThreadCellTest, ACommentByThePostsAuthorCarriesTheTagAfterTheColonOnceAndMeasuresTheSame) {
  // This reader has no right to delete, so no delete mark follows the text and the runs checked
  // below are the name, the colon, the tag and the words.
  signIn(3003);
  const auto post = postBy(kAuthor);
  const auto model = comment("c1", kAuthor, "nice");
  auto fresh = UIForumCommentInfo::initWithNewContent(*model);
  const double first = PostReplyCell::cellHeightForReplyCell(*fresh, post.get(), nullptr);
  const auto& runs = *fresh->document->childElements;
  ASSERT_GE(runs.size(), 4u);
  EXPECT_TRUE(std::dynamic_pointer_cast<QYVAtFriendElement>(runs[0]));
  ASSERT_TRUE(std::dynamic_pointer_cast<QYVTextElement>(runs[1]));
  // The parsed text ":nice" is split so that the tag can stand between the colon and the words.
  EXPECT_EQ(runs[1]->text(), ":");
  const auto tag = std::dynamic_pointer_cast<QYVImageElement>(runs[2]);
  ASSERT_TRUE(tag);
  EXPECT_EQ(tag->key, PostReplyCell::kLandlordKey);
  // A blank parts the tag from the comment's first letter.
  EXPECT_EQ(runs[3]->text(), " nice");
  // Measuring again from a fresh copy gives the same height.
  EXPECT_EQ(rowHeight(*model, *post, *thread(kOther, "x")), first);
  EXPECT_EQ(rowHeight(*model, *post, *thread(kOther, "x")), first);

  // A comment starting with a smiley (or a link) leaves only the blank after the tag.
  auto smiley = UIForumCommentInfo::initWithNewContent(*comment("c3", kAuthor, "[微笑]x"));
  PostReplyCell::cellHeightForReplyCell(*smiley, post.get(), nullptr);
  const auto& faced = *smiley->document->childElements;
  // The runs are the name, the colon, the tag, the blank and the smiley. With no words after the
  // colon, the blank has to be a run of its own.
  ASSERT_GE(faced.size(), 5u);
  EXPECT_EQ(faced[3]->text(), " ");
  EXPECT_TRUE(std::dynamic_pointer_cast<QYVFaceElement>(faced[4]));
  auto linked = comment("c2", kAuthor, "http://example.org/a");
  auto copy = UIForumCommentInfo::initWithNewContent(*linked);
  PostReplyCell::cellHeightForReplyCell(*copy, post.get(), nullptr);
  const auto& split = *copy->document->childElements;
  ASSERT_GE(split.size(), 4u);
  EXPECT_EQ(split[1]->text(), ":");
  EXPECT_EQ(split[3]->text(), " ");
}

TEST_F(ThreadCellTest, ASendingEntryShowsItsStateAndAReusedCellCarriesNothingOver) {
  signIn(kAuthor);
  const auto post = postBy(kAuthor);
  auto shown = cell();
  shown->setPostInfo(post);
  int resends = 0;
  shown->setResendBlock([&] { ++resends; });
  int homes = 0;
  shown->setJumpToUserHome([&](std::uint64_t) { ++homes; });
  // Draws a thread with comments first, so the cell holds replies, a more line and a thread that
  // the entry being sent must clear away.
  shown->drawCellWithData(plat::Value(thread(kOther, "words", "", 3, 3)));
  ASSERT_FALSE(shown->replyArray()->empty());

  auto entry = std::make_shared<UIForumSendingThreadInfo>();
  entry->uid = kAuthor;
  entry->contentText = "mine";
  entry->document = forum_ui::parsedDocument("mine");
  entry->imageArr = {plat::ImageObject::value(plat::Image::fromPixels(4, 4, plat::Data(64, 9), 1))};
  entry->isFailed = true;
  const double height = PostCommentCell::cellHeightForPostSendingCell(*entry, post.get(), true);
  const double bottom = shown->drawSendingCellWithData(plat::Value(entry));
  // The entry being sent has its own measuring and drawing methods, and these must agree on the
  // same bottom margin of 15.
  EXPECT_EQ(bottom + 15, height);
  EXPECT_FALSE(shown->replyArray());
  EXPECT_FALSE(shown->threadInfo());
  EXPECT_TRUE(shown->moreReplylabel()->isHidden());
  EXPECT_EQ(shown->replyTableView()->frame().height(), 0);
  // A failed entry puts the resend text where a thread has its floor number, and that label is
  // what the reader touches to send again.
  EXPECT_EQ(shown->floorLabel()->text(), ForumComponentHelper::localizedString(PostCommentCell::kResendKey));
  EXPECT_EQ(shown->commentTimeLabel()->text(), "");
  EXPECT_FALSE(shown->deleteButton()->isHidden());
  // A reply that is not created yet can't be answered, so the button is off and shows no count.
  EXPECT_FALSE(shown->replyButton()->isEnabled());
  EXPECT_EQ(shown->replyButton()->currentTitle(), "");
  // The entry's uid is the post's author, so the tag shows here just as on a created thread.
  EXPECT_FALSE(shown->landlord()->isHidden());
  EXPECT_EQ(shown->commentPictureView()->imageList().size(), 1u);
  shown->resendLabelTouch();
  EXPECT_EQ(resends, 1);
  shown->jumpToUserHomeHandler();
  // The block is set, yet the touch does not reach it while the cell shows an entry being sent.
  EXPECT_EQ(homes, 0);

  entry->isFailed = false;
  shown->drawSendingCellWithData(plat::Value(entry));
  EXPECT_EQ(shown->floorLabel()->text(), ForumComponentHelper::localizedString(PostCommentCell::kSendingKey));
  // While the reply is on its way it can be neither removed nor sent a second time; both wait for
  // a failure.
  EXPECT_TRUE(shown->deleteButton()->isHidden());
  shown->resendLabelTouch();
  EXPECT_EQ(resends, 1);

  // Back to a thread: the floor no longer resends.
  entry->isFailed = true;
  // The failed state is drawn once more just before the thread, so the touch that follows would
  // count a resend if the cell kept that state.
  shown->drawSendingCellWithData(plat::Value(entry));
  shown->drawCellWithData(plat::Value(thread(kOther, "words")));
  shown->resendLabelTouch();
  EXPECT_EQ(resends, 1);
}
