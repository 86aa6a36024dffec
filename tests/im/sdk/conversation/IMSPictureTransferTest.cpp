// Picture pairs: the "src" forms of received pictures, the GIF thumbnail rule, pictures picked on
// the device, smileys, and what an upload does to the body and the thumbnail. Also the video and
// link constructors that store a picture.

#include "foundation/categories/ZXUDataEncrypt.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSTransferFixture.h"
#include "im/sdk/conversation/IMSVideoMessage.h"
#include "platform/image/Image.h"

using namespace transfer_test;

namespace {

// Four bytes per pixel, so 40 x 30 needs 4800. The cast wraps i * 7 at 256 (i = 37 gives 259,
// stored as 3), which varies the pixels yet repeats exactly for the same size. Tests that compare
// encoded bytes or MD5 names depend on that.
plat::Image testImage(int width, int height) {
  plat::Data rgba(static_cast<std::size_t>(width * height * 4));
  for (std::size_t i = 0; i < rgba.size(); ++i)
    rgba[i] = static_cast<std::uint8_t>(i * 7);
  return plat::Image::fromPixels(width, height, std::move(rgba));
}

// Copies by iterator range, so zero bytes inside the PNG survive the trip through std::string.
// Returning the path lets callers nest the call.
std::string writePng(const std::string& path, int width, int height) {
  const plat::Data png = testImage(width, height).encodePNG();
  writeText(path, std::string(png.begin(), png.end()));
  return path;
}

class IMSPictureTransfer : public IMSFileTransfer {
 protected:
  IMSPictureTransfer() {
    smiley_ = writePng(sandbox.path("bundle/smile.png"), 8, 6);
    // The lookup knows the single id "smile" and takes it without brackets. It captures this and
    // reads smiley_ when called, so it may run only while the fixture lives.
    IMSConversationContext::current().smileyLookup =
        [this](const std::string& id) -> std::optional<std::string> {
      if (id == "smile") return smiley_;
      return std::nullopt;
    };
  }
  // Addresses are compared as whole strings, so the order of the query parameters matters.
  std::string down(const std::string& query) const { return cs.baseUrl() + "/v0.1/download?" + query; }

  std::string smiley_;
};

TEST_F(IMSPictureTransfer, ReceivedSourcesAndTheGifThumbnailRule) {
  struct Case {
    std::string attributes;
    std::string originURL, thumbURL, originId, thumbId, fileName;
  };
  const std::string md5 = "md5=\"" + kMd5 + "\"";
  const Case cases[] = {
      {"src=\"dentry://e1\" mime=\"png\" " + md5, down("dentryId=e1&size=960"), down("dentryId=e1&size=160"),
       "e1", "e1", kMd5 + ".png"},
      {"src=\"e2\" mime=\"gif\" size=\"51201\" " + md5, down("dentryId=e2&size=960"),
       down("dentryId=e2") + "&size=160&ext=jpg", "e2", "", kMd5 + ".gif"},
      {"src=\"e3\" mime=\"gif\" size=\"51200\" " + md5, down("dentryId=e3&size=960"),
       down("dentryId=e3&size=160"), "e3", "e3", kMd5 + ".gif"},
      {"src=\"https://pics.example/a.png\" " + md5, "https://pics.example/a.png",
       "https://pics.example/a.png", "", "", kMd5 + ".jpg"},
      {"src=\"smiley://[smile]\" name=\"s\"", "smiley://[smile]", "smiley://[smile]", "", "", "s"},
      {"src=\"e4\" name=\"holiday.jpg\"", down("dentryId=e4&size=960"), down("dentryId=e4&size=160"), "e4",
       "e4", "holiday.jpg"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    auto message = received<IMSPictureMessage>("img/xml", "<img " + c.attributes + "/>");
    ASSERT_NE(message, nullptr);
    const auto& origin = *message->pictureCoupleFile->originPicture;
    const auto& thumb = *message->pictureCoupleFile->thumbPicture;
    EXPECT_EQ(origin.url, c.originURL);
    EXPECT_EQ(thumb.url, c.thumbURL);
    EXPECT_EQ(origin.dentryId, c.originId);
    EXPECT_EQ(thumb.dentryId, c.thumbId);
    // The name "s" marks the smiley row, whose file belongs to the catalogue and not to the
    // picture folders.
    if (c.fileName != "s") {
      EXPECT_EQ(origin.localPath, folder("pic/" + c.fileName));
      EXPECT_EQ(thumb.localPath, folder("pic/thumb/" + c.fileName));
    }
    EXPECT_FALSE(origin.isThumbnail);
    EXPECT_TRUE(thumb.isThumbnail);
    EXPECT_EQ(origin.name, thumb.name);
    EXPECT_EQ(origin.mimeType, thumb.mimeType);
  }
  // A picture already in the folders is done at once.
  writeText(folder("pic/thumb/" + kMd5 + ".png"), "t");
  // Only the thumbnail folder holds the file, so the two halves must report their states
  // separately.
  auto present = received<IMSPictureMessage>("img/xml", "<img src=\"e\" mime=\"png\" " + md5 + "/>");
  EXPECT_EQ(present->pictureCoupleFile->thumbPicture->transmitStatus(), IMSFileTransferStateDone);
  EXPECT_EQ(present->pictureCoupleFile->originPicture->transmitStatus(), IMSFileTransferStateNone);
}

TEST_F(IMSPictureTransfer, HostileNamesAndSmileyIdsStayInsideTheFolders) {
  // The file has to exist, otherwise the fileExist() checks on the smileys below would pass
  // whatever path was resolved.
  writeText(sandbox.path("im/secret"), "s");
  const char* names[] = {"../secret", "/etc/passwd", "a/../../secret", "..", "...", ""};
  for (const char* name : names) {
    auto message =
        received<IMSPictureMessage>("img/xml", std::string("<img src=\"e\" name=\"") + name + "\"/>");
    ASSERT_NE(message, nullptr) << name;
    for (const auto& picture :
         {message->pictureCoupleFile->originPicture, message->pictureCoupleFile->thumbPicture}) {
      const std::string& path = picture->localPath;
      // Ending up with no path at all is an accepted outcome for a name that cannot be used.
      if (path.empty()) continue;
      const std::string parent = fs::path(path).parent_path().string();
      // The parent must equal one of the two folders exactly, so a name may contribute a single
      // path component and no subfolder. The next check also catches "...", because that contains
      // "..".
      EXPECT_TRUE(parent == folder("pic") || parent == folder("pic/thumb")) << name << " -> " << path;
      EXPECT_EQ(path.find(".."), std::string::npos) << name << " -> " << path;
    }
  }
  // A smiley id resolves only through the catalogue.
  for (const std::string& src :
       std::vector<std::string>{"smiley://../../secret", "smiley://[" + sandbox.path("im/secret") + "]"}) {
    auto smiley = received<IMSPictureMessage>("img/xml", "<img src=\"" + src + "\"/>");
    auto& origin = *smiley->pictureCoupleFile->originPicture;
    EXPECT_FALSE(origin.fileExist()) << src;
    EXPECT_EQ(origin.localPath, "") << src;
  }
}

TEST_F(IMSPictureTransfer, APickedPictureIsStoredOnceUnderTheMd5OfItsJpeg) {
  const plat::Image image = testImage(40, 30);
  auto message = IMSPictureMessage::messageWithImage(image);
  ASSERT_NE(message, nullptr);
  const auto& origin = *message->pictureCoupleFile->originPicture;
  const auto& thumb = *message->pictureCoupleFile->thumbPicture;
  // Encoding the same image again at the same quality has to reproduce the stored bytes, since the
  // expected file name is the MD5 of this result.
  const plat::Data jpeg = image.encodeJPEG(0.75);
  const std::string name = zxu_md5String(jpeg) + ".jpg";
  EXPECT_EQ(origin.name, name);
  EXPECT_EQ(origin.mimeType, "jpg");
  EXPECT_EQ(origin.localPath, folder("pic/" + name));
  EXPECT_EQ(thumb.localPath, folder("pic/thumb/" + name));
  EXPECT_EQ(support::fileText(origin.localPath), std::string(jpeg.begin(), jpeg.end()));
  EXPECT_TRUE(fs::exists(thumb.localPath));
  EXPECT_EQ(origin.size, jpeg.size());
  EXPECT_EQ(thumb.size, fs::file_size(thumb.localPath));
  EXPECT_EQ(origin.width, 40u);
  // A picture of 40 x 30 keeps its height in the thumbnail.
  EXPECT_EQ(thumb.height, 30u);
  // The MD5 names the file, but the field stays empty before an upload, and the body below
  // accordingly has no src or md5 attribute.
  EXPECT_TRUE(origin.md5.empty());
  EXPECT_EQ(message->content, "Content-Type:img/xml\r\n\r\n<?xml version=\"1.0\"?>\n<img name=\"" + name +
                                  "\" mime=\"jpg\" width=\"40\" height=\"30\" size=\"" +
                                  std::to_string(jpeg.size()) + "\"/>\n");
  EXPECT_TRUE(message->isRead);
  EXPECT_EQ(message->status, IMSMessageStatusNew);

  // The same picture again reuses the files.
  const auto written = fs::last_write_time(origin.localPath);
  auto again = IMSPictureMessage::messageWithImage(image);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->content, message->content);
  EXPECT_EQ(fs::last_write_time(origin.localPath), written);

  EXPECT_NE(IMSPictureMessage::messageWithPath(writePng(sandbox.path("p.png"), 5, 5)), nullptr);
  EXPECT_EQ(IMSPictureMessage::messageWithPath(sandbox.path("missing.png")), nullptr);
  EXPECT_EQ(IMSPictureMessage::messageWithImage(plat::Image()), nullptr);
}

TEST_F(IMSPictureTransfer, UploadRewritesTheBodyAndDerivesTheThumbnailFromTheEntry) {
  auto message = prepare(IMSPictureMessage::messageWithImage(testImage(20, 10)));
  ASSERT_NE(message, nullptr);
  auto& origin = *message->pictureCoupleFile->originPicture;
  auto& thumb = *message->pictureCoupleFile->thumbPicture;
  // The results are checked as soon as upload() returns, without waiting for the thumbnail to
  // settle.
  ASSERT_TRUE(origin.upload());
  const auto stored = cs.files();
  ASSERT_EQ(stored.size(), 1u);
  const std::string id = stored[0].dentryId;
  EXPECT_EQ(stored[0].path, "/im/pics");
  // The thumbnail is not uploaded itself, as the single stored file shows. It shares the entry of
  // the original and asks for it at size 160.
  EXPECT_EQ(thumb.dentryId, id);
  EXPECT_EQ(thumb.url, down("dentryId=" + id + "&size=160"));
  // The thumbnail was written locally before: nothing to fetch.
  EXPECT_TRUE(cs.requests("GET", "/v0.1/download").empty());
  const std::string body = message->content.substr(message->content.find("<img"));
  // The untouched mime, width and height come first, followed by name, src, md5 and size with the
  // values of the stored entry. The local name, which stood first before the upload, is replaced
  // by the stored one.
  EXPECT_EQ(body, "<img mime=\"jpg\" width=\"20\" height=\"10\" name=\"" + stored[0].name + "\" src=\"" + id +
                      "\" md5=\"" + stored[0].md5 + "\" size=\"" + std::to_string(stored[0].data.size()) +
                      "\"/>\n");
}

TEST_F(IMSPictureTransfer, ALargeGifGetsARenderedThumbnailFetchedByAddress) {
  auto message = prepare(std::make_shared<IMSPictureMessage>());
  auto& origin = *message->pictureCoupleFile->originPicture;
  auto& thumb = *message->pictureCoupleFile->thumbPicture;
  origin.name = thumb.name = "anim.gif";
  origin.mimeType = thumb.mimeType = "gif";
  // One byte above the 51200 limit, and equal to the file written below: 6 bytes of signature plus
  // 51195 of filler.
  origin.size = 51201;
  origin.localPath = sandbox.path("anim.gif");
  writeText(origin.localPath, "GIF89a" + std::string(51195, 'g'));
  thumb.localPath = folder("pic/thumb/anim.gif");
  // No factory built this message, so its body has to be encoded by hand once the fields are set;
  // the upload then has a body to rewrite.
  message->content = message->encodePicture();

  ASSERT_TRUE(origin.upload());
  const std::string id = cs.files().at(0).dentryId;
  // With no entry id the thumbnail can be fetched only through its url, which asks for a JPEG
  // rendering.
  EXPECT_EQ(thumb.dentryId, "");
  EXPECT_EQ(thumb.url, down("dentryId=" + id) + "&size=160&ext=jpg");
  // The test never calls thumb.download(); uploading the original starts this fetch, and the wait
  // lets it finish before the requests are counted.
  ASSERT_TRUE(settled(thumb));
  EXPECT_EQ(thumb.transmitStatus(), IMSFileTransferStateDone);
  const auto downloads = cs.requests("GET", "/v0.1/download");
  ASSERT_EQ(downloads.size(), 1u);
  EXPECT_EQ(downloads[0].param("size"), "160");
  EXPECT_EQ(downloads[0].param("ext"), "jpg");
  EXPECT_TRUE(fs::exists(thumb.localPath));
}

TEST_F(IMSPictureTransfer, APictureWithoutAUsableAddressEndsFailedOrIsRefused) {
  auto message = prepare(std::make_shared<IMSPictureMessage>());
  auto& thumb = *message->pictureCoupleFile->thumbPicture;
  thumb.localPath = folder("pic/thumb/x.jpg");
  // With neither url nor entry id the call is refused at once and the state stays None. A
  // malformed url is accepted instead, so download() returns true and the failure shows only in
  // the later state.
  EXPECT_FALSE(thumb.download());
  EXPECT_EQ(thumb.transmitStatus(), IMSFileTransferStateNone);
  thumb.url = "not an address";
  EXPECT_TRUE(thumb.download());
  ASSERT_TRUE(settled(thumb));
  EXPECT_EQ(thumb.transmitStatus(), IMSFileTransferStateFailed);
  // A failed transfer must leave the cache as well. This is polled because the entry may still be
  // there when the state already reads Failed.
  EXPECT_TRUE(support::runMainUntil([&] { return cache->count() == 0; }));
}

TEST_F(IMSPictureTransfer, SmileysComeFromTheCatalogueAndAreNeverUploaded) {
  const std::string data = support::fileText(smiley_);
  auto message = prepare(IMSPictureMessage::messageWithSmiley("[smile]"));
  ASSERT_NE(message, nullptr);
  // Type, dimensions, size and md5 describe the catalogue file itself, the 8 x 6 PNG written by
  // the fixture.
  EXPECT_EQ(message->content,
            "Content-Type:img/xml\r\n\r\n<?xml version=\"1.0\"?>\n<img src=\"smiley://[smile]\" "
            "mime=\"png\" width=\"8\" height=\"6\" size=\"" +
                std::to_string(data.size()) + "\" md5=\"" + zxu_md5String(data) + "\"/>\n");
  auto& origin = *message->pictureCoupleFile->originPicture;
  EXPECT_TRUE(message->pictureCoupleFile->thumbPicture->md5.empty());
  const std::string before = message->content;
  // Reports success without doing any transfer: the body is unchanged, nothing is posted and no
  // request reaches the server.
  EXPECT_TRUE(origin.upload());
  EXPECT_EQ(message->content, before);
  EXPECT_TRUE(dispatcher->posts().empty());
  EXPECT_TRUE(cs.requests().empty());
  EXPECT_TRUE(origin.fileExist());

  // The brackets are part of the expected form, so a bare id gives no message. A bracketed id
  // missing from the catalogue still gives one, with empty strings and zeros in its body.
  EXPECT_EQ(IMSPictureMessage::messageWithSmiley("smile"), nullptr);
  auto unknown = IMSPictureMessage::messageWithSmiley("[nope]");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->content,
            "Content-Type:img/xml\r\n\r\n<?xml version=\"1.0\"?>\n<img src=\"\" mime=\"\" "
            "width=\"0\" height=\"0\" size=\"0\" md5=\"\"/>\n");
}

TEST_F(IMSPictureTransfer, TypeWordsByTheFirstBytes) {
  const auto bytes = [](std::string text) { return plat::Data(text.begin(), text.end()); };
  // RIFF alone is not enough: the word WEBP must fill bytes 8 to 11. "RIFF1234WEB" is 11 bytes
  // long, one short, and WAVE is another format in the same container. Unlisted signatures and
  // empty data give no type.
  const std::pair<plat::Data, std::optional<std::string>> cases[] = {
      {bytes("\xFF\xD8\xFF"), "jpg"},
      {bytes("\x89PNG"), "png"},
      {bytes("GIF8"), "gif"},
      {bytes("II*"), "tiff"},
      {bytes("MM"), "tiff"},
      {bytes("RIFF1234WEBP"), "webp"},
      {bytes("RIFF1234WEB"), std::nullopt},
      {bytes("RIFF1234WAVE"), std::nullopt},
      {bytes("BM"), std::nullopt},
      {plat::Data(), std::nullopt},
  };
  for (const auto& [data, type] : cases)
    EXPECT_EQ(IMSPictureCoupleFile::imageTypeForImageData(data), type)
        << std::string(data.begin(), data.end());
}

TEST_F(IMSPictureTransfer, VideoIsMovedIntoTheFileFolderUnderItsMd5) {
  const std::string recording = sandbox.path("rec/clip.mp4");
  writeText(recording, "video bytes");
  const std::string md5 = zxu_md5String(std::string_view("video bytes"));
  const plat::Image preview = testImage(12, 16);
  // The 3000 and 11 passed here appear unchanged as dura and size in the body, and 11 is also the
  // length of "video bytes". The video's width and height are taken from the preview, 12 x 16.
  auto message = IMSVideoMessage::messageWithPath(recording, 3000, 11, preview);
  ASSERT_NE(message, nullptr);
  EXPECT_FALSE(fs::exists(recording));
  EXPECT_EQ(message->videoFile->localPath, folder("file/" + md5 + ".mp4"));
  EXPECT_EQ(support::fileText(message->videoFile->localPath), "video bytes");
  // As with pictures, the MD5 is used for the file name while the field stays empty.
  EXPECT_TRUE(message->videoFile->md5.empty());
  const std::string jpegSize = std::to_string(message->pictureCoupleFile->originPicture->size);
  EXPECT_EQ(message->content.substr(message->content.find("<div")),
            "<div><img mime=\"jpg\" width=\"12\" height=\"16\" size=\"" + jpegSize +
                "\"/><video mime=\"mp4\" dura=\"3000\" width=\"12\" height=\"16\" size=\"11\"/></div>\n");

  // The same video again: the target is there, the recording stays.
  writeText(recording, "video bytes");
  ASSERT_NE(IMSVideoMessage::messageWithPath(recording, 3000, 11, preview), nullptr);
  EXPECT_TRUE(fs::exists(recording));

  EXPECT_EQ(IMSVideoMessage::messageWithPath(sandbox.path("none.mp4"), 1, 1, preview), nullptr);
  // The recording still exists at this point, so the empty preview alone is what causes the null
  // result.
  EXPECT_EQ(IMSVideoMessage::messageWithPath(recording, 1, 1, plat::Image()), nullptr);
}

TEST_F(IMSPictureTransfer, LinkPictureFromALocalFile) {
  const std::string png = writePng(sandbox.path("shot.png"), 9, 7);
  auto link = IMSLinkMessage::messageLinkMessageContent(plat::Value::dictionary(
      {{"link", "http://a"}, {"image", plat::Value::dictionary({{"local_path", png}})}}));
  ASSERT_TRUE(link->pictureCoupleFile);
  const auto& origin = *link->pictureCoupleFile->originPicture;
  // The source is a PNG, but the picture is stored as a JPEG, just like one picked on the device.
  EXPECT_EQ(origin.mimeType, "jpg");
  EXPECT_TRUE(fs::exists(origin.localPath));
  EXPECT_NE(link->content.find("<img name=\"" + origin.name + "\" mime=\"jpg\" width=\"9\" height=\"7\""),
            std::string::npos);

  auto unreadable = IMSLinkMessage::messageLinkMessageContent(plat::Value::dictionary(
      {{"link", "http://a"},
       {"image", plat::Value::dictionary({{"local_path", sandbox.path("none.png")}})}}));
  // An image that cannot be read does not cost the link: the message is still created, without a
  // picture pair and without an img element.
  EXPECT_FALSE(unreadable->pictureCoupleFile);
  EXPECT_EQ(unreadable->content.find("<img"), std::string::npos);
}

}  // namespace
