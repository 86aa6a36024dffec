/*
 * Pins how attachment messages are written to and read from the wire, and where their files live
 * on disk. Outgoing messages come from factories or hand-filled fields and are compared byte for
 * byte; incoming ones are parsed from a type header and an XML body. The fixture points the
 * service addresses at a loopback port and the shared conversation context at a per-process
 * folder, so expected paths can be computed and files planted there. One test runs this program
 * again as a child under a file size limit, to see what composing does when a copy cannot be
 * finished.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>

#include "IMSTransferFixture.h"
#include "contentservice/CSTestSupport.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "im/sdk/conversation/IMSArticleMessage.h"
#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSConversationContext.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "platform/image/Image.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"

namespace fs = std::filesystem;

namespace {

// Has the shape of a digest but is not computed from test contents, so a path built from it shows
// that the message uses the digest it was given.
const std::string kMd5 = "0123456789abcdef0123456789abcdef";
const std::string kXml = "<?xml version=\"1.0\"?>\n";
// The address a reader is expected to build for a bare entry id. Its host and port repeat the base
// set in SetUp, so the two must change together.
const std::string kDown = "http://127.0.0.1:1/v0.1/download?dentryId=";

// Supplies a wiped user folder for each test, plus helpers that name paths in it, plant files
// there and parse a received message.
class IMSAttachmentMessages : public ::testing::Test {
 protected:
  // The context is shared by the whole process, so a test that builds messages without this setup
  // would work in whatever folder was set before it.
  void SetUp() override {
    CSEnvironment::setConfiguredURLs(allURLsAt("http://127.0.0.1:1/"));
    CSEnvironment::setServiceEnvironment(2);
    root_ = fs::temp_directory_path() / ("ims_attach_" + std::to_string(::getpid()));
    // Wiping comes before creating, because a run that ended early under the same process id could
    // have left files that would count as attachments already present.
    fs::remove_all(root_);
    fs::create_directories(root_ / "user" / "file");
    auto& context = IMSConversationContext::current();
    context.userFolder = (root_ / "user").string();
  }
  // The context goes on naming the removed folder until the next SetUp replaces it.
  void TearDown() override { fs::remove_all(root_); }
  // Only computes the path and does not create it. SetUp makes just "file", so a test that plants
  // a file in another folder, such as "audio", has to create that folder first.
  std::string folder(const char* name) const { return (root_ / "user" / name).string(); }
  static void touch(const std::string& path) { std::ofstream(path) << "x"; }

  // The content type decides which class messageWithText creates. The cast gives null both when
  // parsing fails and when another class comes back, so callers assert on the pointer before using
  // it.
  template <class T>
  static std::shared_ptr<T> received(const std::string& contentType, const std::string& body) {
    auto message = IMSMessage::messageWithText("Content-Type:" + contentType + "\r\n\r\n" + body);
    return std::dynamic_pointer_cast<T>(message);
  }

  fs::path root_;
};

// Whole bodies are compared, so attribute order, the XML declaration, escaping and the final
// newline are all part of the contract.
TEST_F(IMSAttachmentMessages, OutgoingBodiesAreByteExact) {
  auto recorded = std::make_shared<IMSAudioMessage>();
  // The .wav name is what is kept locally; encodeAudio is expected to announce the same stem with
  // .amr. No MD5 is set, so the body has no md5 attribute.
  recorded->audioFile->name = kMd5 + ".wav";
  // Seconds here, milliseconds on the wire: 3 is encoded as dura="3000". The voice built by MD5
  // instead takes 4321 and writes it unchanged.
  recorded->audioFile->duration = 3;
  recorded->audioFile->size = 120;
  auto video = std::make_shared<IMSVideoMessage>();
  video->pictureCoupleFile->originPicture->mimeType = "jpg";
  video->pictureCoupleFile->originPicture->width = 90;
  video->pictureCoupleFile->originPicture->height = 160;
  video->pictureCoupleFile->originPicture->size = 2048;
  video->videoFile->mimeType = "mp4";
  // Video durations are milliseconds on both sides, so 5000 stays "5000".
  video->videoFile->duration = 5000;
  video->videoFile->width = 90;
  video->videoFile->height = 160;
  video->videoFile->size = 99;

  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  };
  // The factories run and are dereferenced while this table is built, so the hand-filled voice and
  // video must be complete before it. The rows also fix smaller rules: "&" in a file name becomes
  // "&amp;", a link without a title has no title element but keeps empty summary and from
  // elements, a numeric summary 5 is written as text, and a link picture with an MD5 takes its
  // mime "jpg" and size 0 without reading the local path.
  const Case cases[] = {
      {"forwarded picture", IMSPictureMessage::messageWithMd5(kMd5, "png", 10, 20)->content,
       "Content-Type:img/xml\r\n\r\n" + kXml + "<img name=\"" + kMd5 +
           "\" mime=\"png\" width=\"10\" height=\"20\" size=\"0\" md5=\"" + kMd5 + "\"/>\n"},
      {"voice by md5 keeps milliseconds", IMSAudioMessage::messageWithMd5(kMd5, 4321, 77)->content,
       "Content-Type:audio/xml\r\n\r\n" + kXml + "<audio name=\"" + kMd5 +
           ".wav\" dura=\"4321\" size=\"77\" md5=\"" + kMd5 + "\"/>\n"},
      {"recorded voice names the amr file", recorded->encodeAudio(),
       "Content-Type:audio/xml\r\n\r\n" + kXml + "<audio name=\"" + kMd5 +
           ".amr\" dura=\"3000\" size=\"120\"/>\n"},
      {"video", video->encodeContent(),
       "Content-Type:video/xml\r\n\r\n" + kXml +
           "<div><img mime=\"jpg\" width=\"90\" height=\"160\" size=\"2048\"/>"
           "<video mime=\"mp4\" dura=\"5000\" width=\"90\" height=\"160\" size=\"99\"/></div>\n"},
      {"file", IMSFileMessage::messageWithLocalPath("", "a&b.pdf", 12, kMd5)->content,
       "Content-Type:file/xml\r\n\r\n" + kXml + "<file name=\"a&amp;b.pdf\" size=\"12\" md5=\"" + kMd5 +
           "\"/>\n"},
      {"link with only an address",
       IMSLinkMessage::messageLinkMessageContent(plat::Value::dictionary({{"link", "http://a/b"}}))->content,
       "Content-Type:link/xml\r\n\r\n" + kXml + "<link data-href=\"http://a/b\"><summary/><from/></link>\n"},
      {"link picture by md5 wins over a local path",
       IMSLinkMessage::messageLinkMessageContent(
           plat::Value::dictionary(
               {{"link_web", "http://pc"},
                {"title", "T"},
                {"summary", 5},
                {"image",
                 plat::Value::dictionary(
                     {{"md5", kMd5}, {"local_path", "/nonexistent"}, {"width", 3}, {"height", 4}})}}))
           ->content,
       "Content-Type:link/xml\r\n\r\n" + kXml +
           "<link pc-href=\"http://pc\"><title>T</title><summary>5</summary><from/><img name=\"" + kMd5 +
           "\" mime=\"jpg\" width=\"3\" height=\"4\" size=\"0\" md5=\"" + kMd5 + "\"/></link>\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.content, c.expected) << c.name;
}

// Refusal is a null message, not an exception. An empty MD5 is refused for voice and file alike,
// and a file message cannot be built from this path alone.
TEST_F(IMSAttachmentMessages, ConstructorsRefuse) {
  EXPECT_EQ(IMSAudioMessage::messageWithMd5("", 1000, 1), nullptr);
  EXPECT_EQ(IMSFileMessage::messageWithPath("/tmp/x"), nullptr);
  EXPECT_EQ(IMSFileMessage::messageWithLocalPath("/tmp/x", "x.txt", 1, ""), nullptr);
}

// Composing a file message copies the source into the user folder and leaves the source where it
// was, so later changes to the original do not affect what is sent.
TEST_F(IMSAttachmentMessages, FileMessageCopiesIntoTheFileFolder) {
  const std::string source = (root_ / "report.pdf").string();
  touch(source);
  auto message = IMSFileMessage::messageWithLocalPath(source, "report.pdf", 1, kMd5);
  ASSERT_NE(message, nullptr);
  // The copy is named by the digest and takes only its extension from the display name:
  // "report.pdf" becomes the 32 digits plus ".pdf".
  EXPECT_EQ(message->file->localPath, folder("file") + "/" + kMd5 + ".pdf");
  EXPECT_TRUE(fs::exists(message->file->localPath));
  EXPECT_TRUE(fs::exists(source));
  EXPECT_EQ(message->status, IMSMessageStatusNew);
  EXPECT_TRUE(message->isRead);
  // A name without extension keeps the trailing dot locally, but not when received.
  EXPECT_EQ(IMSFileMessage::messageWithLocalPath("", "README", 1, kMd5)->file->localPath,
            folder("file") + "/" + kMd5 + ".");
  auto incoming = received<IMSFileMessage>("file/xml", "<file name=\"README\" md5=\"" + kMd5 + "\"/>");
  ASSERT_NE(incoming, nullptr);
  EXPECT_EQ(incoming->file->localPath, folder("file") + "/" + kMd5);
}

// A copy an earlier version cut short in place (a full disk) is no file "already there": the next
// send of the same file replaces it with the whole one, as a video's or a voice's.
TEST_F(IMSAttachmentMessages, ACutCopyLeftByAnEarlierSendIsReplacedByTheWholeFile) {
  // 4,096 bytes against a planted copy of 512. Both stand under the same name, so the existence of
  // the file alone cannot tell a whole copy from a cut one.
  const std::string whole(4096, 'w');
  const std::string source = (root_ / "report.pdf").string();
  std::ofstream(source, std::ios::binary) << whole;
  const std::string kept = folder("file") + "/" + kMd5 + ".pdf";
  std::ofstream(kept, std::ios::binary) << whole.substr(0, 512);
  const auto file = IMSFileMessage::messageWithLocalPath(source, "report.pdf", whole.size(), kMd5);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(support::fileText(kept), whole);

  const std::string recording = (root_ / "clip.mp4").string();
  std::ofstream(recording, std::ios::binary) << whole;
  // messageWithPath for a video receives no digest, so the test hashes the bytes itself to plant
  // the cut copy under the name the message will choose. With any other digest the test would pass
  // without ever meeting the cut file.
  const std::string md5 = zxu_md5String(plat::Data(whole.begin(), whole.end()));
  std::ofstream(folder("file") + "/" + md5 + ".mp4", std::ios::binary) << whole.substr(0, 512);
  // Two by two pixels at four bytes each need exactly these 16 bytes.
  plat::Image preview = plat::Image::fromPixels(2, 2, std::vector<std::uint8_t>(16, 0xFF), 1);
  const auto video = IMSVideoMessage::messageWithPath(recording, 1000, whole.size(), preview);
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(support::fileText(video->videoFile->localPath), whole);
}

// The child of AMessageIsComposedOnlyOverAWholeCopy, this program run again: its files may not
// grow past 2 KiB while it composes a file message and a voice message over the folder it is
// given; it says on one line whether each was composed.
constexpr const char* kFullDiskFolder = "CAMPUS_IM_FULL_DISK_FOLDER";

// A plain TEST without the fixture, because SetUp would give the child a folder of its own instead
// of the one its parent prepared.
TEST(IMSAttachmentFullDiskChild, ComposesMessages) {
  const char* root = std::getenv(kFullDiskFolder);
  // An ordinary run of the whole suite has no such variable and must skip here, before the file
  // size limit is imposed on the process.
  if (!root) GTEST_SKIP() << "runs only as the child of AMessageIsComposedOnlyOverAWholeCopy";
  IMSConversationContext::current().userFolder = std::string(root) + "/user";
  // Writing past the limit raises SIGXFSZ, which ends the process by default. When it is ignored
  // the write fails with an error instead, which is how a full disk looks to the copying code.
  std::signal(SIGXFSZ, SIG_IGN);
  // Soft and hard limit are the same, and half the size of the 4,096-byte report, so its copy
  // breaks off in the middle.
  const rlimit limit{2048, 2048};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  const auto file =
      IMSFileMessage::messageWithLocalPath(std::string(root) + "/report.pdf", "report.pdf", 4096, kMd5);
  const auto voice = IMSAudioMessage::messageWithPath(std::string(root) + "/voice.wav");
  std::printf("composed: file=%d voice=%d\n", file != nullptr, voice != nullptr);
  // Output to something other than a terminal is normally buffered in blocks. The flush makes the
  // line visible to the parent, which is waiting for it.
  std::fflush(stdout);
}

// The parent writes both sources before starting the child, since the child's limit would keep it
// from creating them at full size.
TEST_F(IMSAttachmentMessages, AMessageIsComposedOnlyOverAWholeCopy) {
  std::ofstream((root_ / "report.pdf").string(), std::ios::binary) << std::string(4096, 'r');
  // The WAV exceeds the 2,048-byte limit while its AMR stays below it, so the voice has to be
  // refused because of the WAV copy and not because of the conversion.
  transfer_test::writeWav((root_ / "voice.wav").string(), 4000);  // 8,044 bytes; its AMR is far smaller
  // Starts the running executable again with a filter that selects only the child test. The
  // environment variable both enables that test and hands it the folder.
  ChildProcess child("/proc/self/exe", {"--gtest_filter=IMSAttachmentFullDiskChild.ComposesMessages"},
                     {{kFullDiskFolder, root_.string()}}, (root_ / "child.log").string());
  ASSERT_TRUE(child.started());
  const auto line = child.waitForLine("composed: ", std::chrono::seconds(60));
  child.stop();
  // Without the line there is nothing to judge, so the failure prints the child's log to show how
  // far it got.
  ASSERT_TRUE(line) << "the child said nothing: " << support::fileText(root_ / "child.log");
  // The child prints 1 for a message and 0 for null, so 0 means that composing was refused.
  EXPECT_NE(line->find("file=0"), std::string::npos) << *line;
  EXPECT_NE(line->find("voice=0"), std::string::npos) << *line;
  // No part of a copy is left to be taken for the file by the next send.
  EXPECT_FALSE(fs::exists(folder("file") + "/" + kMd5 + ".pdf"));
  // The voice's file name is chosen while composing and is not known here, so the whole user
  // folder is searched for any WAV instead of checking one path.
  for (const auto& entry : fs::recursive_directory_iterator(root_ / "user")) {
    if (entry.path().extension() == ".wav") ADD_FAILURE() << "a cut voice file: " << entry.path();
  }
}

// Covers the defaults a voice reader fills in, and the way it tells milliseconds from seconds.
TEST_F(IMSAttachmentMessages, AudioReaderRules) {
  struct Case {
    const char* body;
    std::uint64_t duration;
    std::string name, md5, url;
  };
  // A large dura is taken as milliseconds and cut to whole seconds, so 4000 and 4999 both give 4,
  // while 4 and 500 are kept as seconds. The rows leave the exact boundary between 500 and 4000
  // open. Without a name it is made from the MD5 plus ".wav"; without an MD5 the stem of the name
  // serves, so "abc.amr" gives "abc".
  const Case cases[] = {
      {"<audio dura=\"4000\" md5=\"m\" src=\"d1\"/>", 4, "m.wav", "m", kDown + "d1"},
      {"<audio dura=\"4\" md5=\"m\"/>", 4, "m.wav", "m", ""},
      {"<audio dura=\"500\" md5=\"m\"/>", 500, "m.wav", "m", ""},
      {"<audio dura=\"4999\" name=\"abc.amr\"/>", 4, "abc.amr", "abc", ""},
  };
  for (const auto& c : cases) {
    auto message = received<IMSAudioMessage>("audio/xml", c.body);
    ASSERT_NE(message, nullptr) << c.body;
    EXPECT_EQ(message->messageType, IMSMessageTypeAudio);
    EXPECT_EQ(message->audioFile->duration, c.duration) << c.body;
    EXPECT_EQ(message->audioFile->name, c.name) << c.body;
    EXPECT_EQ(message->audioFile->md5, c.md5) << c.body;
    EXPECT_EQ(message->audioFile->url, c.url) << c.body;
    EXPECT_EQ(message->audioFile->mimeType, "wav");
    // A voice with no WAV on disk reads as failed even when it has a download address. Files and
    // folders in the same position read as waiting.
    EXPECT_EQ(message->audioFile->transmitStatus(), IMSFileTransferStateFailed);
  }
  fs::create_directories(folder("audio"));
  // One byte is enough, because the status depends on the file being there and not on its contents
  // being playable audio.
  touch(folder("audio") + "/" + kMd5 + ".wav");
  auto present = received<IMSAudioMessage>("audio/xml", "<audio md5=\"" + kMd5 + "\"/>");
  EXPECT_EQ(present->audioFile->transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(present->audioFile->transmitProgress(), 1.0);
}

// Digests and names from a received body become parts of local paths, so values that are no plain
// component must leave the path empty.
TEST_F(IMSAttachmentMessages, HostileNamesNeverBecomePaths) {
  // Lies one level above the attachment folders, which is where "../secret" would lead.
  touch((root_ / "user" / "secret").string());
  const char* hostile[] = {"../secret", "/etc/passwd", "a/b", "..", ""};
  for (const char* md5 : hostile) {
    const std::string attr = std::string("md5=\"") + md5 + "\"";
    auto audio = received<IMSAudioMessage>("audio/xml", "<audio " + attr + "/>");
    auto file = received<IMSFileMessage>("file/xml", "<file name=\"x.txt\" " + attr + "/>");
    auto picture = received<IMSPictureMessage>("img/xml", "<img " + attr + "/>");
    // The message itself must still parse. Only its local path is withheld, so the conversation
    // can show the entry.
    ASSERT_TRUE(audio && file && picture) << md5;
    EXPECT_EQ(audio->audioFile->localPath, "") << md5;
    EXPECT_EQ(file->file->localPath, "") << md5;
    EXPECT_EQ(picture->pictureCoupleFile->originPicture->localPath, "") << md5;
  }
  // A hostile extension is refused as well, and a NUL cannot smuggle one in.
  auto file = received<IMSFileMessage>("file/xml", "<file name=\"x./../../y\" md5=\"" + kMd5 + "\"/>");
  EXPECT_EQ(file->file->localPath, "");
  // A reference to character zero is not legal XML, so a parser may reject the whole body. Either
  // outcome is accepted here: no message, or a message without a local path.
  auto video =
      received<IMSVideoMessage>("video/xml", "<div><video md5=\"" + kMd5 + "\" mime=\"mp4&#0;/x\"/></div>");
  if (video) {
    EXPECT_EQ(video->videoFile->localPath, "");
  }
}

// A folder message is a file message whose content is an archive, so both readers store under
// "file" and share the checks below.
TEST_F(IMSAttachmentMessages, FileAndFolderReaders) {
  struct Case {
    const char* type;
    std::string body;
    std::string name;
    std::string path;
  };
  const std::string file = folder("file") + "/" + kMd5;
  // A file takes its extension from its own name and its encoding does not matter. A folder has
  // none, so the encoding supplies it for both name and path: gzip gives .gz, rar gives .rar, and
  // a missing encoding gives .zip.
  const Case cases[] = {
      {"file/xml", "<file src=\"d\" name=\"r.pdf\" size=\"9\" encoding=\"utf8\" md5=\"" + kMd5 + "\"/>",
       "r.pdf", file + ".pdf"},
      {"folder/xml", "<folder name=\"docs\" encoding=\"gzip\" md5=\"" + kMd5 + "\"/>", "docs.gz",
       file + ".gz"},
      {"folder/xml", "<folder name=\"docs\" encoding=\"rar\" md5=\"" + kMd5 + "\"/>", "docs.rar",
       file + ".rar"},
      {"folder/xml", "<folder name=\"docs\" md5=\"" + kMd5 + "\"/>", "docs.zip", file + ".zip"},
  };
  for (const auto& c : cases) {
    // The cast to the file class also succeeds for folder messages, which lets one loop serve both
    // types.
    auto message = received<IMSFileMessage>(c.type, c.body);
    ASSERT_NE(message, nullptr) << c.body;
    EXPECT_EQ(message->file->name, c.name);
    EXPECT_EQ(message->file->localPath, c.path);
    // Holds only while nothing exists at these paths, so the PDF must be planted after this loop.
    EXPECT_EQ(message->file->transmitStatus(), IMSFileTransferStateWaiting);
  }
  auto first = received<IMSFileMessage>("file/xml", cases[0].body);
  EXPECT_EQ(first->messageType, IMSMessageTypeFile);
  EXPECT_EQ(first->file->size, 9u);
  EXPECT_EQ(first->file->encoding, "utf8");
  EXPECT_EQ(first->file->dentryId, "d");
  EXPECT_EQ(first->file->url, kDown + "d");
  EXPECT_EQ(received<IMSFolderMessage>("folder/xml", cases[1].body)->messageType, IMSMessageTypeFolder);
  touch(file + ".pdf");
  // The same body parsed again now reads as done: the state comes from the disk and is not stored
  // in the message text.
  EXPECT_EQ(received<IMSFileMessage>("file/xml", cases[0].body)->file->transmitStatus(),
            IMSFileTransferStateDone);
}

TEST_F(IMSAttachmentMessages, PictureAndVideoReaders) {
  // The type "image/xml" must lead to the same class as the "img/xml" used for outgoing pictures.
  auto picture = received<IMSPictureMessage>(
      "image/xml",
      "<img name=\"n\" src=\"dentry://e\" width=\"4\" height=\"5\" size=\"6\" md5=\"" + kMd5 + "\"/>");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->messageType, IMSMessageTypePicture);
  const auto& pair = *picture->pictureCoupleFile;
  EXPECT_EQ(pair.originPicture->mimeType, "jpg");
  EXPECT_EQ(pair.originPicture->dentryId, "e");
  EXPECT_EQ(pair.originPicture->localPath, folder("pic") + "/" + kMd5 + ".jpg");
  // Original and thumbnail share one file name, and only the folder keeps them apart.
  EXPECT_EQ(pair.thumbPicture->localPath, folder("pic/thumb") + "/" + kMd5 + ".jpg");

  // Received videos are looked up in "file", beside documents; there is no folder of their own.
  touch(folder("file") + "/" + kMd5 + ".mp4");
  // The unknown element before the picture must be passed over, and the picture and the video are
  // found by name and not by position.
  auto video = received<IMSVideoMessage>(
      "video/xml",
      "<div><x/><img mime=\"png\" width=\"1\"/><video src=\"v\" mime=\"mp4\" dura=\"7000\" width=\"2\" "
      "height=\"3\" size=\"8\" md5=\"" +
          kMd5 + "\"/></div>");
  ASSERT_NE(video, nullptr);
  EXPECT_EQ(video->pictureCoupleFile->originPicture->mimeType, "png");
  // Kept in milliseconds, unlike a voice, where 7000 would become 7.
  EXPECT_EQ(video->videoFile->duration, 7000u);
  EXPECT_EQ(video->videoFile->dentryId, "v");
  EXPECT_EQ(video->videoFile->transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(received<IMSVideoMessage>("video/xml", "not xml"), nullptr);
}

// The root element is "a" here and "link" in the bodies written above, so the reader must not
// depend on the root's name.
TEST_F(IMSAttachmentMessages, LinkReaderTakesChildrenInAnyOrder) {
  auto link = received<IMSLinkMessage>(
      "link/xml", "<a pc-href=\"p\"><img md5=\"m\"/><from>F</from><title>T</title><summary/></a>");
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->messageType, IMSMessageTypeLink);
  // No data-href attribute gives an empty string, as the empty summary element does below.
  EXPECT_EQ(link->link, "");
  EXPECT_EQ(link->pcLink, "p");
  EXPECT_EQ(link->title, "T");
  EXPECT_EQ(link->summary, "");
  EXPECT_EQ(link->from, "F");
  ASSERT_TRUE(link->pictureCoupleFile);
  EXPECT_EQ(link->pictureCoupleFile->originPicture->md5, "m");
}

// Text and pictures share one list, and its order is what a view needs to lay the message out.
TEST_F(IMSAttachmentMessages, RichItemsKeepDocumentOrder) {
  auto rich = received<IMSRichMessage>(
      "rich/xml", "<r><span>a</span><img md5=\"1\"/><span></span><b>x</b><span>b</span><img md5=\"2\"/></r>");
  ASSERT_NE(rich, nullptr);
  EXPECT_EQ(rich->messageType, IMSMessageTypeRich);
  // Four items from six elements: the empty span and the unknown "b" element are dropped. The size
  // is asserted because the lines below index into the list.
  ASSERT_EQ(rich->items.size(), 4u);
  EXPECT_EQ(std::get<std::string>(rich->items[0]), "a");
  EXPECT_EQ(std::get<std::shared_ptr<IMSPictureCoupleFile>>(rich->items[1])->imageIndex, 0);
  EXPECT_EQ(std::get<std::shared_ptr<IMSPictureCoupleFile>>(rich->items[1])->originPicture->md5, "1");
  EXPECT_EQ(std::get<std::string>(rich->items[2]), "b");
  // imageIndex counts pictures only. The second picture is item 3 in the list but picture 1.
  EXPECT_EQ(std::get<std::shared_ptr<IMSPictureCoupleFile>>(rich->items[3])->imageIndex, 1);
}

TEST_F(IMSAttachmentMessages, ArticleItems) {
  // The address arrives percent-encoded and is decoded once, the last three escapes becoming the
  // UTF-8 bytes of one character. Of two titles the first wins.
  auto one = received<IMSArticleMessage>(
      "article/xml",
      "<news><item data-href=\"http%3A%2F%2Fa%2Fb%3Fq%3D%E4%B8%AD\"><title>T</title><title>U</title>"
      "<summary>S</summary><img md5=\"m\"/></item></news>");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->messageType, IMSMessageTypeArticle);
  ASSERT_EQ(one->items.size(), 1u);
  EXPECT_EQ(one->items[0].action, "http://a/b?q=\xE4\xB8\xAD");
  EXPECT_EQ(one->items[0].title, "T");
  EXPECT_EQ(one->items[0].pictureCouple->originPicture->md5, "m");
  // With a single item its summary becomes the message's. The two-item body below also has a
  // summary in its first item, yet the message's stays empty.
  EXPECT_EQ(one->summary, "S");

  // "%zz" is not a valid escape, and "%FF" decodes to a byte that is not valid UTF-8. Both leave
  // the action unset, while the items themselves are kept.
  auto two = received<IMSArticleMessage>(
      "article/xml", "<n><a data-href=\"%zz\"><summary>S</summary></a><b data-href=\"%FF\"><img/></b></n>");
  ASSERT_NE(two, nullptr);
  ASSERT_EQ(two->items.size(), 2u);
  EXPECT_EQ(two->summary, "");
  EXPECT_EQ(two->items[0].action, std::nullopt);
  EXPECT_EQ(two->items[0].title, std::nullopt);
  EXPECT_EQ(two->items[1].action, std::nullopt);
  // The first item has no picture, yet this index is 1: in articles it follows the item's
  // position, unlike the picture count in rich messages.
  EXPECT_EQ(two->items[1].pictureCouple->imageIndex, 1);
}

}  // namespace
