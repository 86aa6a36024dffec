// The QR-code component through the container: its handlers, the answers of decoding and
// encoding, and codes that go through real pixels (libqrencode in, zbar out).
#include <gtest/gtest.h>

#include <cairo.h>

#include "platform/app/Device.h"
#include "platform/image/CairoSurface.h"
#include "platform/image/ImageObject.h"
#include "platform/ui/ViewController.h"
#include "uikit/qrcode/QRCodeFixture.h"
#include "uikit/qrcode/QRCodeGenerator.h"

namespace {

using plat::Value;

// A white canvas of the pixel size with the image drawn at (x, y) at its own pixel size.
plat::Image onWhite(int width, int height, const plat::Image& image, int x = 0, int y = 0) {
  // The canvas is painted opaque white before the image goes on, because the generator leaves its
  // light modules and margin transparent and a decoder would otherwise find no light ground around
  // the dark modules. Nearest filtering at the image's own pixel size copies pixels without
  // blending. An empty image leaves a plain white page, which the decoding test uses as a picture
  // without a code.
  auto canvas = plat::CairoSurface::blank(width, height);
  cairo_t* cr = cairo_create(canvas.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  plat::cairoDrawImage(cr, image, x, y, image.pixelWidth(), image.pixelHeight(), plat::CairoFilter::Nearest);
  cairo_destroy(cr);
  return plat::imageFromCairoSurface(canvas.get(), 1);
}

plat::Image codeImage(const std::string& text, int side) {
  return onWhite(side, side, QRCodeGenerator::qrImageForString(text, side));
}

Value imageParam(const plat::Image& image) {
  return Value::dictionary({{"image", plat::ImageObject::value(image)}});
}

// Starts from the current facts so that only the version changes; the screen width that the
// default code size is derived from stays as it was. The setting is shared state and outlasts the
// call.
void setSystemVersion(const std::string& version) {
  auto facts = plat::Device::current();
  facts.systemVersion = version;
  plat::Device::set(facts);
}

class QRCode : public QRCodeFixture {};

TEST_F(QRCode, RegistersItsSixHandlersWithTheirSynchronousFlags) {
  ASSERT_TRUE(qr);
  struct Row {
    const char* event;
    const char* method;
    bool isSyn;
  };
  for (const Row& row :
       {Row{"qrcode_scan", "startScan:param:", false}, Row{"qrcode_rescan", "reStartScan:param:", true},
        Row{"qrcode_decode", "decodeImage:param:", false},
        Row{"qrcode_encode", "encodeContent:param:", false},
        Row{"qrcode_decode_sync", "decodeImageSync:param:", true},
        Row{"qrcode_encode_sync", "encodeContentSync:param:", true}}) {
    const auto handlers = manager->events(row.event);
    // Asserted rather than expected, since the next lines index the first handler and would read
    // past the end of an empty list.
    ASSERT_EQ(handlers.size(), 1u) << row.event;
    EXPECT_EQ(handlers[0].comId, "rar.od.irodov.qr-code") << row.event;
    EXPECT_EQ(handlers[0].responseMethodName, row.method) << row.event;
    EXPECT_EQ(handlers[0].isSyn, row.isSyn) << row.event;
  }
}

TEST_F(QRCode, DecodingAnswersAsTheirTablesSay) {
  const auto page = std::make_shared<plat::ViewController>();
  const Value caller = Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", Value(page)}, {"tag", 7}});
  const auto blank = onWhite(700, 700, plat::Image());
  // The text mixes ASCII with Chinese characters, so it only comes back equal if its UTF-8 bytes
  // survive both encoding and decoding. At 700 points wide the picture lies above the 640 limit
  // and is decoded without being redrawn.
  const auto code = codeImage("https://campus.example/qr?id=42&名=学生", 700);

  // The asynchronous event answers through "qrcode_processcontent" with the caller passed back.
  container->triggerEvent(caller, "qrcode_decode", Value::dictionary());
  container->triggerEvent(caller, "qrcode_decode", imageParam(blank));
  container->triggerEvent(caller, "qrcode_decode", imageParam(code));
  const auto answers = listener->waitFor(3);
  // The checks below index the answers by position, so they also require the answers to arrive in
  // the order of the three requests.
  ASSERT_EQ(answers.size(), 3u);
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.event, "qrcode_processcontent");
    EXPECT_EQ(answer.caller, caller);
  }
  // A missing image is answered without "sourceEvent"; a picture in which no code was found
  // carries it. Whole dictionaries are compared, so an extra or absent key fails the test.
  EXPECT_EQ(answers[0].param, Value::dictionary({{"result", false}, {"content", ""}}));
  EXPECT_EQ(answers[1].param,
            Value::dictionary({{"result", false}, {"content", ""}, {"sourceEvent", "qrcode_decode"}}));
  EXPECT_EQ(answers[2].param, Value::dictionary({{"result", true},
                                                 {"content", "https://campus.example/qr?id=42&名=学生"},
                                                 {"sourceEvent", "qrcode_decode"}}));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid param: image is null"));

  // The synchronous event always answers the same five keys.
  const auto sync = [&](const Value& from, const Value& param) {
    const Value all = container->triggerEventSync(from, "qrcode_decode_sync", param);
    EXPECT_EQ(all.size(), 1u);
    // The event has a single handler, so its answer is the entry at index zero. The zero is typed
    // because a bare 0 is also a null pointer constant and could be confused with the lookup by
    // string key.
    return all[std::size_t{0}];
  };
  // Builds the expected answer. "sourceEvent" stays "qrcode_decode" although the event triggered
  // is "qrcode_decode_sync", and of the caller only the controller comes back, not its "tag".
  const auto five = [](const Value& controller, bool result, const std::string& content) {
    return Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", controller},
                              {"result", result},
                              {"content", content},
                              {"sourceEvent", "qrcode_decode"},
                              {"isScan", false}});
  };
  EXPECT_EQ(sync(caller, Value::dictionary()), five(Value(page), false, ""));
  // With a null caller there is no controller to hand back, and the key holds an empty string
  // instead of being left out.
  EXPECT_EQ(sync(Value(), imageParam(blank)), five("", false, ""));
  EXPECT_EQ(sync(caller, imageParam(code)),
            five(Value(page), true, "https://campus.example/qr?id=42&名=学生"));
}

TEST_F(QRCode, EncodingAnswersAsTheirTablesSay) {
  const Value caller = Value::dictionary({{"tag", 1}});
  container->triggerEvent(caller, "qrcode_encode", Value());
  container->triggerEvent(caller, "qrcode_encode", Value::dictionary({{"content", ""}}));
  // The first two requests fail for want of content, this one for its size. The answers differ:
  // without content there is no "image" key, while a refused size gives "image" as an empty
  // string.
  container->triggerEvent(caller, "qrcode_encode", Value::dictionary({{"content", "x"}, {"width", -3}}));
  container->triggerEvent(caller, "qrcode_encode", Value::dictionary({{"content", "hello"}, {"width", 200}}));
  const auto answers = listener->waitFor(4);
  ASSERT_EQ(answers.size(), 4u);
  for (const auto& answer : answers) {
    EXPECT_EQ(answer.event, "qrcode_processimage");
    EXPECT_EQ(answer.caller, caller);
  }
  EXPECT_EQ(answers[0].param, Value::dictionary({{"result", false}}));
  EXPECT_EQ(answers[1].param, Value::dictionary({{"result", false}}));
  EXPECT_EQ(answers[2].param, Value::dictionary({{"result", false}, {"image", ""}}));
  // Only the keys are compared here, as the image is checked by its size further down. The list is
  // ordered, so "image" has to come before "result".
  EXPECT_EQ(answers[3].param.keys(), (std::vector<std::string>{"image", "result"}));
  EXPECT_TRUE(answers[3].param["result"].boolValue());
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid param: param is null"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "Invalid param: content is null"));

  // Width 200 and no height: 200 wide, as high as the screen's width less 100 (375 − 100).
  const auto image = plat::ImageObject::imageFrom(answers[3].param["image"]);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 200);
  EXPECT_EQ(image->pixelHeight(), 275);
  EXPECT_EQ(image->scale(), 1);

  const auto sync = [&](const Value& param) {
    const Value all = container->triggerEventSync(Value(), "qrcode_encode_sync", param);
    return all[std::size_t{0}];
  };
  EXPECT_EQ(sync(Value()), Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", ""}, {"result", false}}));
  EXPECT_EQ(sync(Value::dictionary({{"content", ""}})),
            Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", ""}, {"result", false}}));
  // Only the height is given and it is negative; the width falls back to its default, so one bad
  // side is enough to refuse the request.
  EXPECT_EQ(sync(Value::dictionary({{"content", "x"}, {"height", -1}})),
            Value::dictionary({{"KEY_CMP_SRC_CONTROLLER", ""}, {"result", false}, {"image", ""}}));
  const Value made = sync(Value::dictionary({{"content", "x"}}));
  EXPECT_EQ(made.keys(), (std::vector<std::string>{"KEY_CMP_SRC_CONTROLLER", "image", "result"}));
  const auto square = plat::ImageObject::imageFrom(made["image"]);
  ASSERT_TRUE(square);
  // With neither side given, both take the default of 375 − 100 = 275, which makes the code
  // square.
  EXPECT_EQ(square->pixelWidth(), 275);
  EXPECT_EQ(square->pixelHeight(), 275);
}

TEST_F(QRCode, AnEncodedTextDecodesAgainOnBothPathsAndStretchesWithSharpModules) {
  const std::string text = "campus://im/group?gid=1001&name=计算机一班";
  // The two versions select the two paths named in the test's title, and the same text must
  // survive the round trip on each. The 300-point picture is also below the 640 limit, so decoding
  // redraws it first.
  for (const char* version : {"10.3.1", "7.1"}) {
    setSystemVersion(version);
    const auto image = qr->encodeQRImageWithContent(text, {300, 300});
    ASSERT_FALSE(image.isEmpty()) << version;
    EXPECT_EQ(qr->decodeQRImageWith(image), text) << version;
  }

  // Stretched to a size that is not square, the code keeps pure black and white modules.
  setSystemVersion("10.3.1");
  const auto wide = qr->encodeQRImageWithContent(text, {333, 120});
  ASSERT_EQ(wide.pixelWidth(), 333);
  ASSERT_EQ(wide.pixelHeight(), 120);
  int black = 0;
  for (int y = 0; y < wide.pixelHeight(); ++y) {
    for (int x = 0; x < wide.pixelWidth(); ++x) {
      const auto p = wide.pixelAt(x, y);
      // Any grey value would mean that the stretch blended neighbouring modules. The assertion
      // stops at the first bad pixel and prints its position, instead of reporting up to 333 × 120
      // = 39,960 failures.
      ASSERT_TRUE((p[0] == 0 || p[0] == 255) && p[0] == p[1] && p[1] == p[2] && p[3] == 255) << x << "," << y;
      black += p[0] == 0;
    }
  }
  // An entirely white picture would pass every check in the loop, so at least one black pixel is
  // required.
  EXPECT_GT(black, 0);
}

TEST_F(QRCode, ImagesUpTo640PointsWideAreRedrawnSquareBeforeDecoding) {
  // A strip as high as its code: at 641 points wide it is read as it is; at 640 it is first
  // stretched to 640 × 640, which pulls the code twelve times out of shape.
  const auto code = QRCodeGenerator::qrImageForString("strip", 54);
  // Five letters fit version 1, so 21 modules plus three of margin on each side make 27, and a
  // side of 54 gives 2 pixels per module. Redrawn from 640 × 54 to 640 × 640, a module stays 2
  // pixels wide but becomes about 24 high (640 ÷ 54 ≈ 11.9), and nothing can be read.
  EXPECT_EQ(qr->decodeQRImageWith(onWhite(641, 54, code)), "strip");
  EXPECT_EQ(qr->decodeQRImageWith(onWhite(640, 54, code)), std::nullopt);
  // A small square picture gains from the enlargement.
  EXPECT_EQ(qr->decodeQRImageWith(codeImage("small", 120)), "small");
}

TEST(QRCodeGenerator, DrawsThreeModulesOfTransparentMarginAndWholeModules) {
  // "hello" needs version 1: 21 modules; at side 270 each module is 270 ÷ 27 = 10 pixels.
  const auto modules = QRCodeGenerator::encode("hello", QRCodeGenerator::Level::L);
  ASSERT_TRUE(modules);
  ASSERT_EQ(modules->width, 21);
  // The fraction in 270.9 is dropped: the picture is 270 pixels wide, not 271.
  const auto image = QRCodeGenerator::qrImageForString("hello", 270.9);
  ASSERT_EQ(image.pixelWidth(), 270);
  ASSERT_EQ(image.pixelHeight(), 270);
  // Three margin modules of 10 pixels cover 0 to 29, so 29 is the last margin pixel, and the first
  // dark module runs from 30 to 39. Checking both of its ends would expose a module one pixel too
  // small or shifted.
  EXPECT_EQ(image.pixelAt(29, 29)[3], 0);                                         // margin: transparent
  EXPECT_EQ(image.pixelAt(30, 30), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));  // finder corner
  EXPECT_EQ(image.pixelAt(39, 39), (std::array<std::uint8_t, 4>{0, 0, 0, 255}));
  EXPECT_EQ(image.pixelAt(45, 45)[3], 0);    // the finder's light ring, second module
  // The 21 modules end at 30 + 210 = 240, so pixel 240 is the first one of the far margin.
  EXPECT_EQ(image.pixelAt(240, 240)[3], 0);  // the bottom-right margin
  // An empty text gives an empty image, not a code that holds nothing.
  EXPECT_TRUE(QRCodeGenerator::qrImageForString("", 270).isEmpty());
}

}  // namespace
