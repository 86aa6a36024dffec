// The UI models of posts, comments and message-box rows over the real text parser, with a
// user-name cache that answers the names the test sets.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "contentservice/CSDentry.h"
#include "platform/ui/LocalizedStrings.h"
#include "social/microblog/common/MicroblogModelFixture.h"
#include "social/microblog/common/MicroblogMsgBoxCommentInfo.h"
#include "social/microblog/common/MicroblogMsgBoxInteractionInfo.h"
#include "social/microblog/common/UICommentInfo.h"
#include "social/microblog/common/UIMicroblogInfo.h"

namespace {

using plat::Value;

// Fills in only what the cases share: author 1001, the key under which tests file a name in
// names->names, and scope "0"/"0". Status, addition, article, truncation and attachment ids keep
// the record's defaults, so a test sets just the field it is about.
MicroblogInfo post(const std::string& id, const std::string& content) {
  MicroblogInfo record;
  record.microBlogID = id;
  record.content = content;
  record.userID = 1001;
  record.scopeType = "0";
  record.scopeID = "0";
  return record;
}

// The status is set even when no root is given. The record comes in by value, so the caller's own
// post is not changed.
MicroblogInfo withRoot(MicroblogInfo record, std::uint64_t status, std::optional<MicroblogInfo> root = {}) {
  record.rootMicroBlogStatus = status;
  if (root) record.rootMicroBlog = *root;
  return record;
}

using UIMicroblogInfoTest = MicroblogModelTest;

// Builds the list and the detail model from one record per row and compares both texts. In
// describe()'s output "|" separates the elements and brackets mark a mention or topic, so
// "short|全文" is the post's text followed by a separate element that leads to the full text. A cut
// post shows its article on the detail page, while a share object wins over both on either page.
TEST_F(UIMicroblogInfoTest, ListAndDetailModelsShowTheTextEachPageCallsFor) {
  struct Case {
    const char* name;
    std::uint64_t status;
    bool truncated;
    const char* addition;
    std::string list;
    std::string detail;
  };
  const std::vector<Case> cases = {
      {"ordinary", 0, false, "", "short", "short"},
      {"cut ordinary", 0, true, "", "short|全文", "the whole article"},
      {"deleted", 2, true, "", "post deleted|全文", "post deleted"},
      {"cut share", 0, true, R"({"share": {"input_content": "look #news#"}})", "look |[#news#]",
       "look |[#news#]"},
      {"share text", 0, true, R"({"share": "not an object"})", "short|全文", "the whole article"},
      {"not JSON", 0, false, "{share", "short", "short"},
  };
  // A share member that is plain text, and an addition that does not parse, both leave the post
  // ordinary: neither may lose the text or stop the model from being built.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MicroblogInfo record = post("m1", "short");
    // The record has an article in every row, also where it is not cut. The "ordinary" row thus
    // proves that the detail page goes by isTruncated and not by whether an article is present.
    record.status = c.status;
    record.isTruncated = c.truncated;
    record.article = "the whole article";
    record.addition = c.addition;
    const auto list = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 3, 4);
    const auto detail = UIMicroblogInfo::initWithMicroBlogInfoInDetailPage(record, 3, 4);
    EXPECT_EQ(describe(list->document), c.list);
    EXPECT_EQ(describe(detail->document), c.detail);
    EXPECT_EQ(list->type, 0);
    EXPECT_EQ(list->orgId, 3u);
    EXPECT_EQ(list->vOrgId, 4u);
    EXPECT_EQ(list->voteSelectedIdArray.size(), 0u);
    ASSERT_TRUE(list->microblogFavorite);
    // For status 2 each page replaces the field it would show: the list model overwrites content
    // and keeps the article, the detail model of this cut post overwrites the article. A caller
    // that reads the other field of a deleted post still finds the old text there.
    if (c.status == 2) {
      EXPECT_EQ(list->microblog.content, "post deleted");
      EXPECT_EQ(list->microblog.article, "the whole article");
      EXPECT_EQ(detail->microblog.article, "post deleted");
    }
  }
}

// A share object turns the post into type 1 and its members fill the card. The post's own content,
// "ignored" here, is not shown; the document is built from input_content instead.
TEST_F(UIMicroblogInfoTest, AShareObjectFillsTheCardAndMissingWordsGiveTheTip) {
  MicroblogInfo record = post("m2", "ignored");
  // The addition field is JSON text, not a Value, so the nested dictionaries are serialised before
  // they are stored.
  record.addition = Value::dictionary({{"share", Value::dictionary({{"content", "page text"},
                                                                    {"from", "News"},
                                                                    {"cmp_url", "cmp://news/page"},
                                                                    {"icon", "http://127.0.0.1/i.png"},
                                                                    {"url", "http://127.0.0.1/page"},
                                                                    {"input_content", "my words"}})}})
                        .toJSON();
  const auto share = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  EXPECT_EQ(share->microblogType, 1);
  EXPECT_EQ(share->shareContent, "page text");
  EXPECT_EQ(share->shareFrom, "News");
  // Two addresses are kept apart: cmp_url goes to shareURL and url goes to shareWebURL. Swapping
  // them would still fill the card but send each reader to the wrong address.
  EXPECT_EQ(share->shareURL, "cmp://news/page");
  EXPECT_EQ(share->iconString, "http://127.0.0.1/i.png");
  EXPECT_EQ(share->shareWebURL, "http://127.0.0.1/page");
  EXPECT_EQ(share->shareInputContent, "my words");
  EXPECT_EQ(describe(share->document), "my words");

  // The user's words can be missing in three ways: an empty string, a JSON null, or no member at
  // all. Each gives the localized tip, and even an empty share object is enough for type 1.
  for (const char* addition : {R"({"share": {"content": "c", "input_content": ""}})",
                               R"({"share": {"content": "c", "input_content": null}})", R"({"share": {}})"}) {
    record.addition = addition;
    const auto model = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
    EXPECT_EQ(model->microblogType, 1) << addition;
    EXPECT_EQ(model->shareInputContent, "shared a page") << addition;
  }

  // A share member that is no object leaves the card alone.
  auto model = UIMicroblogInfo::create();
  // The preset value makes a side effect visible: if a rejected addition had cleared the card
  // before returning false, shareFrom would no longer read "kept".
  model->shareFrom = "kept";
  EXPECT_FALSE(model->getMicroblogTypeWithAddition(R"({"share": "text"})"));
  EXPECT_FALSE(model->getMicroblogTypeWithAddition(R"({"share": null})"));
  EXPECT_FALSE(model->getMicroblogTypeWithAddition(""));
  EXPECT_EQ(model->shareFrom, "kept");
}

// rootMicroBlogStatus alone decides what hangs below a forwarded post: 0 gives no root model, 1
// the real root, 2 and 3 a model holding a fixed text, and 4, a value with no case of its own,
// again none.
TEST_F(UIMicroblogInfoTest, TheRootStatusChoosesTheRootModelOffTheMainThread) {
  names->names[1001] = "Ann";
  MicroblogInfo root = post("r1", "hi");
  // Building a root model looks up the author's name, so the models are made on another thread,
  // and the name cache notes where it was asked.
  const auto built = offMain([&] {
    std::vector<UIMicroblogInfo::Ptr> out;
    // The statuses run from 0 upwards, so built[n] below is the model for status n. A root record
    // is supplied each time, which shows that its presence does not override the status.
    for (std::uint64_t status : {0, 1, 2, 3, 4})
      out.push_back(
          UIMicroblogInfo::initWithMicroBlogInfoInListPage(withRoot(post("m", "fwd"), status, root), 5, 6));
    return out;
  });
  EXPECT_FALSE(built[0]->uiRootMicroblog);
  ASSERT_TRUE(built[1]->uiRootMicroblog);
  // The root's text opens with a mention of its author, then a colon and the content; the
  // forwarding post's own document has no such prefix.
  EXPECT_EQ(describe(built[1]->uiRootMicroblog->document), "[@1001 @Ann]|:hi");
  EXPECT_EQ(built[1]->uiRootMicroblog->microblog.microBlogID, "r1");
  EXPECT_EQ(built[1]->uiRootMicroblog->orgId, 5u);
  EXPECT_EQ(built[1]->uiRootMicroblog->vOrgId, 6u);
  ASSERT_TRUE(built[2]->uiRootMicroblog);
  EXPECT_EQ(describe(built[2]->uiRootMicroblog->document), "root loading");
  // The placeholder text is stored as the model's content too, so "hi" from the supplied root does
  // not come through under status 2.
  EXPECT_EQ(built[2]->uiRootMicroblog->microblog.content, "root loading");
  EXPECT_EQ(built[2]->uiRootMicroblog->microblogType, 0);
  ASSERT_TRUE(built[3]->uiRootMicroblog);
  EXPECT_EQ(describe(built[3]->uiRootMicroblog->document), "root gone");
  EXPECT_FALSE(built[4]->uiRootMicroblog);
  // Only the root model asks for a name, and never on the main thread.
  EXPECT_EQ(names->asked, 1);
  EXPECT_FALSE(names->askedOnMain);
}

// When the cache has no name for 1001, the uid takes the name's place, so the mention still leads
// to the author. Truncation is ignored for a root: it shows neither the article nor the link to
// the full text, unlike the post's own list and detail models.
TEST_F(UIMicroblogInfoTest, ARootWithNoKnownNameMentionsItsUidAndACutRootShowsItsContent) {
  MicroblogInfo root = post("r2", "cut text");
  root.isTruncated = true;
  root.article = "the whole root";
  const auto model = offMain([&] { return UIMicroblogInfo::initWithRootMicroBlogInfo(root, 0, 0); });
  EXPECT_EQ(describe(model->document), "[@1001 @1001]|:cut text");

  // A share object in the root replaces the content after the colon as well, while the author's
  // mention stays in front.
  root.addition = R"({"share": {"input_content": "shared words"}})";
  names->names[1001] = "Ann";
  const auto share = offMain([&] { return UIMicroblogInfo::initWithRootMicroBlogInfo(root, 0, 0); });
  EXPECT_EQ(share->microblogType, 1);
  EXPECT_EQ(describe(share->document), "[@1001 @Ann]|:shared words");
}

// The author's name is put into markup that the text parser then reads, so a name with markup in
// it could change the meaning of the whole line. The name here tries to close its own mention,
// open one for user 42 and add a topic.
TEST_F(UIMicroblogInfoTest, ANameCannotPlantMentionsOrTopicsInTheRootText) {
  names->names[1001] = "x</M><M 42>@y</M>#hot#";
  const auto model =
      offMain([&] { return UIMicroblogInfo::initWithRootMicroBlogInfo(post("r3", "hi"), 0, 0); });
  // describe() writes a mention as "[@id @name]" and a topic as "[#text#]", so these two searches
  // find real elements and not the same characters inside a name.
  const std::string shown = describe(model->document);
  EXPECT_EQ(shown.find("[@42"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("[#hot#]"), std::string::npos) << shown;
  // The whole name stays one mention of the author.
  ASSERT_TRUE(model->document->childElements);
  const auto mention = std::dynamic_pointer_cast<QYVAtFriendElement>(model->document->childElements->front());
  ASSERT_TRUE(mention);
  EXPECT_EQ(mention->friendId, "1001");
  // The characters "<", ">" and "#" are swapped for their full-width forms before parsing. The
  // name stays readable but no longer matches the markup; "@" is left as it is.
  EXPECT_EQ(mention->friendName, "@x＜/M＞＜M 42＞@y＜/M＞＃hot＃");
}

// The audioId decides whether there is an attachment; the addition only supplies duration and
// size. An addition that describes a recording therefore gives nothing while the id is missing or
// blank.
TEST_F(UIMicroblogInfoTest, TheVoiceAttachmentNeedsAnEntryIdAndReadsTheAddition) {
  MicroblogInfo record = post("m3", "voice");
  record.addition = R"({"audio": {"duration": 4500, "size": 7302}})";
  auto none = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  EXPECT_FALSE(none->audio());
  record.audioId = "   ";
  EXPECT_FALSE(UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0)->audio());

  record.audioId = "a-77";
  auto model = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  const auto audio = model->audio();
  ASSERT_TRUE(audio);
  // Equal pointers, not equal contents: a second call must hand back the same object, so that
  // state a screen keeps on it is not lost.
  EXPECT_EQ(audio, model->audio());  // built once
  EXPECT_EQ(audio->audioId, "a-77");
  EXPECT_EQ(audio->duration, 4500u);
  EXPECT_EQ(audio->size, 7302u);
  EXPECT_EQ(audio->filePath, MicroBlogComponentHelper::wavFilePathByName("a-77").value());

  // With an unreadable addition the id is still enough for an attachment, and duration and size
  // become 0.
  record.addition = "not json";
  const auto plain = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  EXPECT_EQ(plain->microblogType, 0);
  ASSERT_TRUE(plain->audio());
  EXPECT_EQ(plain->audio()->duration, 0u);
  EXPECT_EQ(plain->audio()->size, 0u);
}

// The file path is made from the entry id, so an id such as "../a" would climb out of the folder.
// The attachment is still created in that case, but with an empty path, which callers must expect.
TEST_F(UIMicroblogInfoTest, AnEntryIdThatIsNoFileNameMakesNoPathOutsideTheFolder) {
  MicroblogInfo record = post("m4", "x");
  record.audioId = "../a";
  record.videoId = "../../v";
  auto model = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  ASSERT_TRUE(model->audio());
  EXPECT_EQ(model->audio()->filePath, "");
  ASSERT_TRUE(model->microblogVideo());
  EXPECT_EQ(model->microblogVideo()->video.filePath, "");
}

TEST_F(UIMicroblogInfoTest, TheVideoAttachmentTakesItsPreviewAddressesFromTheAddition) {
  MicroblogInfo record = post("m5", "video");
  EXPECT_FALSE(UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0)->microblogVideo());
  record.videoId = "v-9";
  record.addition =
      R"({"video": {"duration": 12700, "size": 99, "image": {"width": 320, "height": 240, "imageid": "img-1"}}})";
  auto model = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  const auto video = model->microblogVideo();
  ASSERT_TRUE(video);
  EXPECT_EQ(video->videoId, "v-9");
  EXPECT_EQ(video->video.filePath, MicroBlogComponentHelper::videoPathByName("v-9").value());
  EXPECT_EQ(video->video.duration, 12700);
  EXPECT_EQ(video->video.size, 99u);
  ASSERT_TRUE(video->previewImage);
  EXPECT_EQ(video->previewImage->image_width, 320);
  EXPECT_EQ(video->previewImage->image_height, 240);
  // Both preview addresses come from the same imageid and differ in the last argument, 960 for the
  // big and 160 for the small picture.
  EXPECT_EQ(video->previewImage->image_big, CSDentry::getDownURLWithSession("", "img-1", "", 960).value());
  EXPECT_EQ(video->previewImage->image_small, CSDentry::getDownURLWithSession("", "img-1", "", 160).value());
  // Without this check the two comparisons above would also pass if the size had no effect on the
  // address.
  EXPECT_NE(video->previewImage->image_big, video->previewImage->image_small);

  // The image member is optional: without it the video remains and only previewImage is null.
  record.addition = R"({"video": {"duration": 1000, "size": 5}})";
  const auto bare = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0)->microblogVideo();
  ASSERT_TRUE(bare);
  EXPECT_FALSE(bare->previewImage);
}

// A topic found in a comment takes over the comment's scope: scopeId becomes its GUID and
// scopeType its linkString. Losing them would make #math# point at a topic outside scope 77.
TEST_F(UIMicroblogInfoTest, ACommentIsParsedInItsScope) {
  CmtIrtComment comment;
  comment.commentContent = "see #math# <M 8>@Bo</M>";
  comment.scopeType = "2";
  comment.scopeId = "77";
  const auto info = UICommentInfo::initWithCommentInfo(comment);
  EXPECT_EQ(describe(info->document), "see |[#math#]| |[@8 @Bo]");
  // Index 1 is the topic because the plain text "see " before it is an element of its own.
  const auto topic = std::dynamic_pointer_cast<QYVTopicElement>((*info->document->childElements)[1]);
  ASSERT_TRUE(topic);
  EXPECT_EQ(topic->GUID, "77");
  EXPECT_EQ(topic->linkString, "2");
}

// The author's name goes into this line as finished plain text and is not parsed, unlike the
// post's content, where #post# still becomes a topic.
TEST_F(UIMicroblogInfoTest, AMessageBoxCommentRowNamesTheAuthorBeforeThePostAndKeepsItsFirstLine) {
  names->names[1001] = "Ann <M 42>@z</M> http://127.0.0.1/x";
  MicroblogInfo record = post("m6", "my #post#");
  auto row = std::make_shared<MicroblogMsgBoxCommentInfo>();
  // Making the post's model asks for no name; setting it on the row does, hence only that step
  // moves off the main thread.
  const auto first = UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0);
  offMain([&] {
    row->setUiMicroblog(first);
    return 0;
  });
  // The name is one plain text: no mention of 42, no link.
  EXPECT_EQ(describe(row->msgDocument), "on |Ann <M 42>@z</M> http://127.0.0.1/x|'s post: |my |[#post#]");
  const auto line = row->msgDocument;

  // A second model of post m6 is set after the author was renamed. The row keeps both its first
  // document and its first model, so a line already on screen does not change or get laid out
  // anew.
  names->names[1001] = "Renamed";
  offMain([&] {
    row->setUiMicroblog(UIMicroblogInfo::initWithMicroBlogInfoInListPage(record, 0, 0));
    return 0;
  });
  EXPECT_EQ(row->msgDocument, line);
  EXPECT_EQ(row->uiMicroblog(), first);

  // A post without an author shows its own document.
  MicroblogInfo anonymous = post("m7", "plain");
  // With userID 0 there is no name to look up, so this may run on the main thread. The row takes
  // over the very document of the new post, without an "on ...'s post" prefix, and a null post
  // clears it.
  anonymous.userID = 0;
  const auto other = UIMicroblogInfo::initWithMicroBlogInfoInListPage(anonymous, 0, 0);
  row->setUiMicroblog(other);
  EXPECT_EQ(row->msgDocument, other->document);
  row->setUiMicroblog(nullptr);
  EXPECT_FALSE(row->msgDocument);
}

// The factories must give the same result as setting the parts by hand. The comment row is built
// off the main thread because its line needs the author's name; the interaction row shows the
// post's own text and asks for none.
TEST_F(UIMicroblogInfoTest, MessageBoxRowsBuildTheirPartsFromTheRecords) {
  names->names[1001] = "Ann";
  CmtIrtComment comment;
  comment.commentContent = "nice";
  const auto row =
      offMain([&] { return MicroblogMsgBoxCommentInfo::initWithComment(comment, post("m8", "body"), 1, 2); });
  EXPECT_EQ(describe(row->uiCommentInfo->document), "nice");
  ASSERT_TRUE(row->uiMicroblog());
  EXPECT_EQ(row->uiMicroblog()->orgId, 1u);
  EXPECT_EQ(describe(row->msgDocument), "on |Ann|'s post: |body");

  CmtIrtInterAction praise;
  praise.interactionType = "PRAISE";
  const auto interaction =
      MicroblogMsgBoxInteractionInfo::initWithInteractionInfo(praise, post("m9", "liked"), 1, 2);
  ASSERT_TRUE(interaction->interactionInfo);
  EXPECT_EQ(describe(interaction->uiMicroblog->document), "liked");
  const auto line = MicroblogMsgBoxInteractionInfo::initWithContentString("Bo praised #it#");
  EXPECT_EQ(describe(line->document), "Bo praised |[#it#]");
  // A line made from bare text has no scope of its own, so its topic falls back to GUID "0".
  EXPECT_EQ(std::dynamic_pointer_cast<QYVTopicElement>((*line->document->childElements)[1])->GUID, "0");
}

}  // namespace

namespace {

// Call it only when CAMPUS_RESOURCES is set, because a path cannot be built from a null pointer. A
// file that cannot be opened reads as an empty string, which shows up later as missing keys.
std::string shippedText(const std::string& relative) {
  const char* root = std::getenv("CAMPUS_RESOURCES");
  std::ifstream in(std::filesystem::path(root) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Checks the real string tables instead of the texts the model tests use. A key missing in one
// language would otherwise go unnoticed, as the tests above do not read these files.
TEST(MicroblogModelResources, TheModelsTextsAreShippedInEachLanguage) {
  if (!std::getenv("CAMPUS_RESOURCES")) GTEST_SKIP() << "CAMPUS_RESOURCES is not set";
  for (const char* language : {"zh-Hans", "en"}) {
    plat::Error error;
    const auto table =
        plat::LocalizedStrings::parse(shippedText(std::string("MicroBlogComponentBundle.bundle/") + language +
                                                  ".lproj/Localizable.strings"),
                                      &error);
    EXPECT_TRUE(error.empty()) << language;
    for (const char* key : {"Microblog_Forward_Tip", "AtMyReplyViewController.loadData",
                            "AtMyReplyViewController.uiRootMicroblog1", "Microblog_ShareWeibo_TipText",
                            "MicroblogMsgCommentInfo_Tip", "MicroBlogEditDecorator.textElementTitle"}) {
      const auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << language << ": " << key;
    }
    // The comment tip holds exactly one place for the author's name.
    const std::string tip =
        table.count("MicroblogMsgCommentInfo_Tip") ? table.at("MicroblogMsgCommentInfo_Tip") : "";
    EXPECT_NE(tip.find("%@"), std::string::npos) << language;
    // Exactly one "%" in total, together with the "%@" found above, means that this placeholder is
    // the only one. A second one would have no argument to fill it.
    EXPECT_EQ(std::count(tip.begin(), tip.end(), '%'), 1) << language;
  }
}

}  // namespace
