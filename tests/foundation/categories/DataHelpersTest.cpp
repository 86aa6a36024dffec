/*
 * Checks the helpers that compress, encode, digest and serialize data, using generated bytes and
 * published test vectors. Codecs are run in both directions where one exists, and broken input
 * must come back as an empty result. The plat::Error checks separate failures while setting up
 * zlib from failures while inflating, and JSON text that can't be parsed from values that can't be
 * written.
 */
#include <gtest/gtest.h>

#include <string>

#include "foundation/categories/ZXUDataCodec.h"
#include "foundation/categories/ZXUDataCompress.h"
#include "foundation/categories/ZXUDataEncrypt.h"
#include "foundation/categories/ZXUJSONSerialization.h"

namespace {

plat::Data bytes(std::string_view text) {
  return plat::Data(text.begin(), text.end());
}

// Repeatable filler that needs no random seed: the bytes start 0, 138, 25 and repeat after 251,
// because 251 is prime. The repetition also makes the data compressible.
plat::Data sample(std::size_t size) {
  plat::Data data(size);
  for (std::size_t i = 0; i < size; ++i)
    data[i] = static_cast<std::uint8_t>((i * 7919) % 251);
  return data;
}

TEST(GZip, RoundTripsAndKeepsEmptyInputEmpty) {
  for (const std::size_t size : {std::size_t{1}, std::size_t{1000}, std::size_t{300000}}) {
    const auto input = sample(size);
    plat::Error error;
    const auto packed = zxu_dataByGZipCompressing(input, &error);
    ASSERT_TRUE(packed) << error;
    // Guards the two index reads that follow.
    ASSERT_GE(packed->size(), 2u);
    EXPECT_EQ((*packed)[0], 0x1f);  // gzip wrapper
    EXPECT_EQ((*packed)[1], 0x8b);
    const auto unpacked = zxu_dataByGZipDecompressingData(*packed, &error);
    ASSERT_TRUE(unpacked) << error;
    EXPECT_EQ(*unpacked, input);
  }
  // Empty input passes straight through in both directions; compressing it does not produce a gzip
  // header and trailer around nothing.
  EXPECT_EQ(zxu_dataByGZipCompressing({}), plat::Data());
  EXPECT_EQ(zxu_dataByGZipDecompressingData({}), plat::Data());
}

TEST(GZip, BadInputFailsCleanly) {
  const auto packed = *zxu_dataByGZipCompressing(sample(50000));
  // Keeps a valid header and the first half of the stream, so the failure can only show once the
  // input runs out.
  const plat::Data truncated(packed.begin(), packed.begin() + static_cast<long>(packed.size() / 2));
  plat::Data corrupt = packed;
  // XOR with 0xFF flips every bit, so the byte is certain to change whatever it was.
  corrupt[corrupt.size() / 2] ^= 0xFF;
  // The fixed gzip header is 10 bytes long, so "header only" is valid as far as it goes but never
  // reaches any compressed data.
  struct Case {
    const char* name;
    plat::Data input;
  } cases[] = {
      {"truncated", truncated},
      {"header only", plat::Data(packed.begin(), packed.begin() + 10)},
      {"not gzip", bytes("plain text, no gzip header at all")},
      {"corrupt", corrupt},
  };
  for (const auto& c : cases) {
    plat::Error error;
    EXPECT_FALSE(zxu_dataByGZipDecompressingData(c.input, &error)) << c.name;
    EXPECT_EQ(error.domain, kZXUZlibErrorDomain) << c.name;
    EXPECT_EQ(error.localizedDescription(), kZXUZlibInflateFailed) << c.name;
    EXPECT_NE(error.code, 0) << c.name;
  }
}

TEST(GZip, OutputIsCappedAndBadParametersFailInInit) {
  // Four megabytes of zeros pack into a few kilobytes, so a tiny input can ask for a very large
  // output.
  const auto bomb = *zxu_dataByGZipCompressing(plat::Data(4 * 1024 * 1024, 0));
  plat::Error error;
  EXPECT_FALSE(zxu_dataByGZipDecompressingData(bomb, &error, 1024 * 1024));
  EXPECT_EQ(error.localizedDescription(), kZXUZlibInflateFailed);
  // The cap is inclusive: output of exactly the permitted size still succeeds.
  EXPECT_TRUE(zxu_dataByGZipDecompressingData(bomb, nullptr, 4 * 1024 * 1024));

  // Cleared so that the message checked next can only come from the next call.
  error = {};
  // zlib accepts levels from -1 to 9, so 42 is refused before any data is read. 31 is a valid
  // window setting: 15 bits plus 16 for the gzip wrapper.
  EXPECT_FALSE(zxu_dataByGZipCompressingAtLevel(sample(10), 42, 31, 8, 0, &error));
  EXPECT_EQ(error.localizedDescription(), kZXUZlibDeflateInitFailed);
  error = {};
  // A window of 3 bits is below zlib's minimum of 8, so the set-up fails although the data itself
  // is good.
  EXPECT_FALSE(zxu_dataByGZipDecompressingDataWithWindowSize(bomb, 3, &error));
  EXPECT_EQ(error.localizedDescription(), kZXUZlibInflateInitFailed);
}

TEST(Base64, WrapsAtEachWidth) {
  // 100 bytes make 34 groups of three, the last one padded, and each group becomes 4 characters.
  const auto data = sample(100);  // 136 characters on one line
  const auto line = zxu_base64EncodedString(data);
  ASSERT_EQ(line.size(), 136u);
  // Lines break only between groups of four: width 10 gives lines of 8. Width 0 and a width too
  // small for one group, such as 2, leave the text on one line.
  struct Case {
    std::size_t width;
    std::size_t lineLength;
  } cases[] = {{0, 136}, {2, 136}, {10, 8}, {64, 64}, {76, 76}, {136, 136}, {500, 136}};
  for (const auto& c : cases) {
    const auto text = zxu_base64EncodedStringWithWrapWidth(data, c.width);
    std::string joined;
    std::size_t start = 0;
    // Splits the text at each CRLF. A line that ends in a break must have the full length; the
    // last may be shorter, as with width 64, which gives 64, 64 and 8.
    for (;;) {
      const auto end = text.find("\r\n", start);
      const auto piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (end != std::string::npos) {
        EXPECT_EQ(piece.size(), c.lineLength) << c.width;
      }
      EXPECT_LE(piece.size(), c.lineLength) << c.width;
      joined += piece;
      if (end == std::string::npos) break;
      start = end + 2;
    }
    EXPECT_EQ(joined, line) << c.width;
    // The decoder has to skip the line breaks that wrapping put in.
    EXPECT_EQ(zxu_dataWithBase64EncodedString(text), data) << c.width;
  }
  EXPECT_EQ(zxu_base64EncodedString(plat::Data()), "");
}

TEST(Base64, DecodesAcrossBlanksAndLineEnds) {
  EXPECT_EQ(zxu_base64EncodedString(std::string_view("hello, world")), "aGVsbG8sIHdvcmxk");
  EXPECT_EQ(zxu_base64DecodedString("aGVs bG8s\r\nIHdv\tcmxk"), "hello, world");
  // Nine characters go in and eight count: two groups of four, hence six bytes.
  EXPECT_EQ(zxu_dataWithBase64EncodedString("aGVs*bG8s"), bytes("hello,"));  // unknown characters dropped
  EXPECT_FALSE(zxu_dataWithBase64EncodedString(""));
  EXPECT_FALSE(zxu_dataWithBase64EncodedString("abc"));   // bad length
  EXPECT_FALSE(zxu_dataWithBase64EncodedString("\r\n"));  // nothing left
  EXPECT_FALSE(zxu_base64DecodedString("//79"));          // bytes that are not UTF-8
  // The same text decodes without trouble as raw data; only the string form insists on valid
  // UTF-8.
  EXPECT_EQ(zxu_base64DecodedData("//79"), (plat::Data{0xff, 0xfe, 0xfd}));
}

TEST(Digests, KnownVectors) {
  struct Case {
    const char* name;
    // The exact pointer type picks the string_view form of each function; zxu_md5String also
    // accepts plat::Data, which the last check of this test covers.
    std::string (*digest)(std::string_view);
    const char* empty;
    const char* abc;
  } cases[] = {
      {"md2", zxu_md2String, "8350e5a3e24c153df2275c9f80692773", "da853b0d3f88d99b30283a69e6ded6bb"},
      {"md4", zxu_md4String, "31d6cfe0d16ae931b73c59d7e0c089c0", "a448017aaf21d8525fc10ae87aa6729d"},
      {"md5", zxu_md5String, "d41d8cd98f00b204e9800998ecf8427e", "900150983cd24fb0d6963f7d28e17f72"},
      {"sha1", zxu_sha1String, "da39a3ee5e6b4b0d3255bfef95601890afd80709",
       "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {"sha224", zxu_sha224String, "d14a028c2a3a2bc9476102bb288234c415a2b01f828ea62ac5b3e42f",
       "23097d223405d8228642a477bda255b32aadbce4bda0b3f7e36c9da7"},
      {"sha256", zxu_sha256String, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855",
       "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"sha384", zxu_sha384String,
       "38b060a751ac96384cd9327eb1b1e36a21fdb71114be07434c0cc7bf63f6e1da274edebfe76f65fbd51ad2f14898b95b",
       "cb00753f45a35e8bb5a03d699ac65007272c32ab0eded1631a8b605a43ff5bed8086072ba1e7cc2358baeca134c825a7"},
      {"sha512", zxu_sha512String,
       "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f63b93"
       "1bd47417a81"
       "a538327af927da3e",
       "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454d4"
       "423643ce80e"
       "2a9ac94fa54ca49f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.digest(""), c.empty) << c.name;
    EXPECT_EQ(c.digest("abc"), c.abc) << c.name;
  }
  // Longer inputs cross the block boundaries of the hand-written digests.
  EXPECT_EQ(zxu_md2String(std::string_view(
                "12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
            "d5976f79d83d3a0dc9806c3c66f3efd8");
  // 80 characters fill one 64-byte MD4 block and leave 16 for a second, so state must carry over
  // from block to block.
  EXPECT_EQ(zxu_md4String(std::string_view(
                "12345678901234567890123456789012345678901234567890123456789012345678901234567890")),
            "e33b4ddc9c38f2199c3e7b164fcc0536");
  EXPECT_EQ(zxu_md5String(bytes("abc")), zxu_md5String("abc"));
}

TEST(Digests, HexAndHmac) {
  const std::uint8_t raw[] = {0x00, 0x0f, 0xa0, 0xff};
  // Every byte must give two digits: 0x0f becomes "0f", and dropping the zero would shift
  // everything after it.
  EXPECT_EQ(zxu_stringFromDigest(raw, 4), "000fa0ff");
  EXPECT_EQ(zxu_stringFromDigest(raw, 0), "");
  // A negative length has to count as nothing; turned into an unsigned size it would read far past
  // the array.
  EXPECT_EQ(zxu_stringFromDigest(raw, -1), "");
  EXPECT_EQ(zxu_hexadedimalString(plat::Data(raw, raw + 4)), "000fa0ff");
  EXPECT_EQ(zxu_hexadedimalString({}), "");

  const std::string_view key = "Jefe";
  const std::string_view message = "what do ya want for nothing?";
  EXPECT_EQ(zxu_hmacString(ZXUHmacAlgorithm::SHA256, key, message),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(zxu_hmacString(ZXUHmacAlgorithm::SHA1, key, message), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
  EXPECT_EQ(zxu_hmacString(ZXUHmacAlgorithm::MD5, key, message), "750c783e6ab0b503eaa86e310a5db738");
  EXPECT_EQ(zxu_hmacString(ZXUHmacAlgorithm::SHA256, "", ""),
            "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
  // The base64 is made from the 32 raw bytes, which gives 44 characters; encoding the hex text
  // would give 88.
  EXPECT_EQ(zxu_base64EncodedString(zxu_hmacData(ZXUHmacAlgorithm::SHA256, key, message)),
            "W9zBRr9gdU5qBCQmCJV1x1oAPwidJzmDnexYuWTsOEM=");
}

TEST(JSON, ReadsAndWrites) {
  const auto array = zxu_jsonValue("[1,2]");
  ASSERT_TRUE(array.isArray());
  EXPECT_EQ(array, plat::Value::array({1, 2}));

  plat::Error error;
  // No text at all gives null without an error, while cut-off text gives null with one, so a null
  // result alone doesn't prove a parse failure.
  EXPECT_TRUE(zxu_jsonValueWithError("", &error).isNull());
  EXPECT_TRUE(error.empty());
  EXPECT_TRUE(zxu_jsonValueWithError("{\"a\":", &error).isNull());
  EXPECT_EQ(error.domain, "NSCocoaErrorDomain");
  EXPECT_EQ(error.code, 3840);
  // The call above set the same code, so without this reset the check below would pass on the old
  // value.
  error = {};
  EXPECT_TRUE(zxu_jsonValueWithError("12", &error).isNull());  // fragments need their option
  EXPECT_EQ(error.code, 3840);
  EXPECT_EQ(zxu_jsonValueWithOptions("12", ZXUJSONReadingAllowFragments, nullptr), plat::Value(12));
  EXPECT_EQ(zxu_jsonValue(plat::Data{'{', '}'}), plat::Value::dictionary());

  // Mixes a number, text, null and a boolean, so the round trip also shows that each keeps its
  // kind.
  const auto object = plat::Value::dictionary({{"a", plat::Value::array({1, "x", nullptr, true})}});
  EXPECT_TRUE(zxu_isValidJSONObject(object));
  EXPECT_EQ(zxu_jsonValue(zxu_jsonRepresentation(object)), object);
  // Options of 0 give compact text, which can be compared exactly; the default form adds line
  // breaks.
  EXPECT_EQ(zxu_jsonRepresentationWithOptions(object, 0, nullptr), "{\"a\":[1,\"x\",null,true]}");
  EXPECT_NE(zxu_jsonRepresentation(object).find('\n'), std::string::npos);  // pretty printed

  // The outermost value must be an array or a dictionary, and each leaf must have a JSON form.
  // Dates, raw data and infinity, the result of 1.0 / 0.0, have none.
  struct Invalid {
    const char* name;
    plat::Value value;
  } invalid[] = {
      {"top-level text", plat::Value("x")},
      {"top-level number", plat::Value(1)},
      {"date leaf", plat::Value::array({plat::Date{1}})},
      {"data leaf", plat::Value::dictionary({{"d", plat::Data{1}}})},
      {"not finite", plat::Value::array({1.0 / 0.0})},
  };
  for (const auto& c : invalid) {
    error = {};
    EXPECT_FALSE(zxu_isValidJSONObject(c.value)) << c.name;
    EXPECT_EQ(zxu_jsonRepresentationWithError(c.value, &error), "") << c.name;
    // An unwritable value yields empty text and leaves the error untouched, so callers have to
    // look at the text or ask zxu_isValidJSONObject first.
    EXPECT_TRUE(error.empty()) << c.name;
  }
}

}  // namespace
