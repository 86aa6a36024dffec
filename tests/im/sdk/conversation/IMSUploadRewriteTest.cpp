#include <gtest/gtest.h>

#include "im/sdk/conversation/IMSAudioMessage.h"
#include "im/sdk/conversation/IMSFolderMessage.h"
#include "im/sdk/conversation/IMSLinkMessage.h"
#include "im/sdk/conversation/IMSPictureMessage.h"
#include "im/sdk/conversation/IMSRichMessage.h"
#include "im/sdk/conversation/IMSVideoMessage.h"

namespace {

const std::string kXml = "<?xml version=\"1.0\"?>\n";
const IMSUploadedEntry kEntry{"E1", "pic.jpg", "ffff", 42};

std::string wrap(const std::string& type, const std::string& body) {
  return "Content-Type:" + type + "\r\n\r\n" + kXml + body + "\n";
}

TEST(IMSUploadRewrite, BodiesNameTheUploadedEntry) {
  IMSPictureMessage picture;
  picture.content = wrap("img/xml", "<img name=\"a.jpg\" mime=\"jpg\" width=\"1\" height=\"2\" size=\"9\"/>");
  picture.onUploadPictureFileSucceedWithDentry(kEntry, 7);

  IMSLinkMessage link;
  link.content =
      wrap("link/xml", "<link><title>a\r\nb</title><img name=\"a\" src=\"old\" mime=\"png\"/></link>");
  link.onUploadPictureFileSucceedWithDentry(kEntry, 0);

  IMSRichMessage rich;
  rich.content = wrap("rich/xml", "<r><img md5=\"1\"/><span>t</span><img md5=\"2\"/></r>");
  rich.onUploadPictureFileSucceedWithDentry(kEntry, 1);

  IMSVideoMessage video;
  video.content =
      wrap("video/xml", "<div><img mime=\"jpg\" size=\"3\"/><video mime=\"mp4\" size=\"5\"/></div>");
  video.onUploadPictureFileSucceedWithDentry(kEntry, 0);
  video.onUploadFileSucceedWithDentry({"E2", "v.mp4", "eeee", 5});

  IMSAudioMessage audio;
  audio.audioFile->mimeType = "wav";
  audio.audioFile->duration = 3;
  audio.content = wrap("audio/xml", "<audio name=\"x.amr\" dura=\"3000\" size=\"1\"/>");
  audio.onUploadFileSucceedWithDentry(kEntry);

  IMSFileMessage file;
  file.content = wrap("file/xml", "<file name=\"r.pdf\" size=\"1\" md5=\"m\"/>");
  file.onUploadFileSucceedWithDentry({"E3", "r.pdf", "dddd", 8});

  IMSFolderMessage folder;
  folder.file->encoding = "gzip";
  folder.onUploadFileSucceedWithDentry({"E4", "docs.tar.gz", "cccc", 9});

  struct Case {
    const char* name;
    std::string content;
    std::string expected;
  };
  const Case cases[] = {
      {"picture keeps mime and size order", picture.content,
       wrap("img/xml",
            "<img mime=\"jpg\" width=\"1\" height=\"2\" name=\"pic.jpg\" src=\"E1\" md5=\"ffff\" "
            "size=\"42\"/>")},
      {"link keeps line breaks in its text", link.content,
       wrap("link/xml",
            "<link><title>a\nb</title><img mime=\"png\" name=\"pic.jpg\" src=\"E1\" md5=\"ffff\" "
            "size=\"42\"/></link>")},
      {"rich rewrites the picture at the index", rich.content,
       wrap("rich/xml",
            "<r><img md5=\"1\"/><span>t</span><img name=\"pic.jpg\" src=\"E1\" md5=\"ffff\" "
            "size=\"42\"/></r>")},
      {"video keeps sizes", video.content,
       wrap("video/xml",
            "<div><img mime=\"jpg\" size=\"3\" name=\"pic.jpg\" src=\"E1\" md5=\"ffff\"/>"
            "<video mime=\"mp4\" size=\"5\" name=\"v.mp4\" src=\"E2\" md5=\"eeee\"/></div>")},
      {"audio drops its local name", audio.content,
       wrap("audio/xml", "<audio src=\"E1\" mime=\"wav\" dura=\"3000\" size=\"42\" md5=\"ffff\"/>")},
      {"file", file.content, wrap("file/xml", "<file src=\"E3\" name=\"r.pdf\" size=\"8\" md5=\"dddd\"/>")},
      {"folder drops the archive extension", folder.content,
       wrap("folder/xml",
            "<folder src=\"E4\" name=\"docs.tar\" encoding=\"gzip\" size=\"9\" md5=\"cccc\"/>")},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.content, c.expected) << c.name;
}

TEST(IMSUploadRewrite, UnreadableBodyIsKept) {
  struct Case {
    const char* name;
    std::string content;
    std::size_t index;
  };
  const Case cases[] = {
      {"not xml", "Content-Type:rich/xml\r\n\r\n<r>", 0},
      {"no such picture", wrap("rich/xml", "<r><img/></r>"), 1},
      {"no header block", "<r><img/></r>", 0},
  };
  for (const auto& c : cases) {
    IMSRichMessage rich;
    rich.content = c.content;
    rich.onUploadPictureFileSucceedWithDentry(kEntry, c.index);
    EXPECT_EQ(rich.content, c.content) << c.name;
  }
}

}  // namespace
