/*
 * Pins down how plat::Value converts, compares, copies and passes through JSON and property list
 * text. Most tests run a table of inputs through one path, and the round trips compare the value
 * read back with the one written. A failed parse shows itself twice, as a null Value and as a
 * filled Error, so tests check both and start each case with a clean Error. Trees nested far
 * beyond what the parsers accept are also built directly in code, to show that working on them
 * does not use up the stack.
 */
#include "platform/base/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "platform/base/Error.h"
#include "platform/base/Object.h"
#include "platform/base/Text.h"

using plat::Value;

namespace {

// One row of the conversion table: an input and what each scalar accessor must answer. The two
// integer widths have separate columns because they part ways on large input.
struct Conversion {
  Value input;
  bool asBool;
  long long asInteger;
  int asInt;
  double asDouble;
  std::string asString;
};

// Holds no state of its own; it ties the test body to the rows of the table.
class ValueConversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(ValueConversion, ConvertsLikeThePlatform) {
  const auto& c = GetParam();
  EXPECT_EQ(c.input.boolValue(), c.asBool) << c.input;
  EXPECT_EQ(c.input.integerValue(), c.asInteger) << c.input;
  EXPECT_EQ(c.input.intValue(), c.asInt) << c.input;
  EXPECT_DOUBLE_EQ(c.input.doubleValue(), c.asDouble) << c.input;
  EXPECT_EQ(c.input.stringValue(), c.asString) << c.input;
}

// The largest values of the two integer types, which an oversized double is expected to stop at.
constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr int kIntMax = std::numeric_limits<int>::max();

// Doubles are cut towards zero and clamped, so 1e30 gives the maximum of each integer type.
// Integers are narrowed instead: 4294967296 is 2^32, whose low 32 bits are 0, so asInt is 0 while
// the boolean is still true. Text gives its leading number after any spaces, and "yes" or "true"
// counts as true although its number is 0. "00", "NO" and "abc" are false.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueConversion,
    ::testing::Values(
        Conversion{Value(), false, 0, 0, 0, ""}, Conversion{Value(true), true, 1, 1, 1, "1"},
        Conversion{Value(false), false, 0, 0, 0, "0"}, Conversion{Value(42), true, 42, 42, 42, "42"},
        Conversion{Value(-7), true, -7, -7, -7, "-7"}, Conversion{Value(3.99), true, 3, 3, 3.99, "3.99"},
        Conversion{Value(-3.99), true, -3, -3, -3.99, "-3.99"},
        Conversion{Value(0.5), true, 0, 0, 0.5, "0.5"},
        Conversion{Value(1e30), true, kMax, kIntMax, 1e30, "1e+30"},
        Conversion{Value("12abc"), true, 12, 12, 12, "12abc"},
        Conversion{Value("  -5"), true, -5, -5, -5, "  -5"}, Conversion{Value("abc"), false, 0, 0, 0, "abc"},
        Conversion{Value("3.5"), true, 3, 3, 3.5, "3.5"}, Conversion{Value("yes"), true, 0, 0, 0, "yes"},
        Conversion{Value("true"), true, 0, 0, 0, "true"}, Conversion{Value("00"), false, 0, 0, 0, "00"},
        Conversion{Value("NO"), false, 0, 0, 0, "NO"}, Conversion{Value(""), false, 0, 0, 0, ""},
        Conversion{Value(4294967296LL), true, 4294967296LL, 0, 4294967296.0, "4294967296"}));

// 18446744073709551615 is 2^64-1, beyond both the signed range and what a double holds exactly.
// The unsigned kind is kept for such values: 5ULL fits the signed range, so it becomes an ordinary
// Int.
TEST(Value, UnsignedBeyondSignedRangeStaysExact) {
  const Value big(18446744073709551615ULL);
  EXPECT_EQ(big.type(), Value::Type::UInt);
  EXPECT_EQ(big.unsignedLongLongValue(), 18446744073709551615ULL);
  EXPECT_EQ(big.stringValue(), "18446744073709551615");
  EXPECT_EQ(Value("18446744073709551615").unsignedLongLongValue(), 18446744073709551615ULL);
  EXPECT_EQ(Value(5ULL).type(), Value::Type::Int);
}

TEST(Value, NumbersCompareByValueAcrossKinds) {
  EXPECT_EQ(Value(1), Value(1.0));
  EXPECT_EQ(Value(true), Value(1));
  EXPECT_NE(Value(1), Value("1"));
  // Both have the same 64 bits, so a comparison that merely cast one side to the other's type
  // would call them equal.
  EXPECT_NE(Value(18446744073709551615ULL), Value(-1));
  EXPECT_EQ(Value::dictionary({{"a", 1}}), Value::dictionary({{"a", 1.0}}));
  EXPECT_NE(Value(), Value(0));
}

TEST(Value, CollectionsReadSafelyAndCopyOnWrite) {
  Value dict = Value::dictionary({{"list", Value::array({1, "two"})}});
  EXPECT_EQ(dict["list"][1], Value("two"));
  // Looking up a missing key gives null, and a lookup in null gives null again, so a chain of any
  // shape can be read without checking each step.
  EXPECT_TRUE(dict["missing"]["deeper"][3].isNull());
  EXPECT_TRUE(Value(5)["key"].isNull());

  Value copy = dict;
  // The change is two levels down. The copy must part from the original at the dictionary and at
  // the list inside it, or the original's list would grow to 3 as well.
  copy["list"].push_back(3);
  copy["new"] = "x";
  EXPECT_EQ(dict["list"].size(), 2u);
  EXPECT_FALSE(dict.contains("new"));
  EXPECT_EQ(copy["list"].size(), 3u);

  // Empty dictionaries made apart stay apart, however they are written.
  Value first = Value::dictionary(), second = Value::dictionary();
  first["a"] = 1;
  second.mutableDictionary()["b"] = 2;
  EXPECT_EQ(first.toJSON(), R"({"a":1})");
  EXPECT_EQ(second.toJSON(), R"({"b":2})");
  EXPECT_TRUE(Value::dictionary().empty());

  Value grown;
  // Writing through a key turns a null into a dictionary, at both levels here, so nested values
  // need no set-up beforehand.
  grown["a"]["b"] = 1;
  EXPECT_EQ(grown.toJSON(), R"({"a":{"b":1}})");
  EXPECT_TRUE(grown.erase("a"));
  EXPECT_TRUE(grown.empty());
}

TEST(Value, JSONRoundTripKeepsEveryKind) {
  // "min" is the lowest signed 64-bit number. Its digits without the sign exceed the signed
  // maximum by one, so reading the digits as signed and then negating would overflow.
  const std::string text = R"({"array":[1,-2,2.5,"s",true,false,null,{}],"big":18446744073709551615,)"
                           R"("min":-9223372036854775808,"nested":{"k":[]},"text":"\u4e2d\u6587 \"q\""})";
  plat::Error error;
  const Value v = Value::fromJSON(text, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(v["big"].type(), Value::Type::UInt);
  EXPECT_EQ(v["min"].integerValue(), std::numeric_limits<long long>::min());
  EXPECT_EQ(v["array"][2].type(), Value::Type::Double);
  EXPECT_EQ(v["text"].stringValue(), "\xe4\xb8\xad\xe6\x96\x87 \"q\"");
  // The values are compared and not the texts, because the same string may be written with escapes
  // or as plain UTF-8. Both forms of output have to read back as the same value.
  EXPECT_EQ(Value::fromJSON(v.toJSON()), v);
  EXPECT_EQ(Value::fromJSON(v.toJSON(true)), v);
}

TEST(Value, MalformedJSONFailsWithAnError) {
  // Empty input is an error too, and so is anything left over after a complete document.
  for (const char* bad : {"", "{", "[1,]", "{\"a\" 1}", "nul", "[1] trailing"}) {
    plat::Error error;
    EXPECT_TRUE(Value::fromJSON(bad, &error).isNull()) << bad;
    EXPECT_EQ(error.domain, "NSCocoaErrorDomain") << bad;
    EXPECT_EQ(error.code, 3840) << bad;
  }
}

// A replaced character may be shown in a name, but a credential, an id, a key or an address that
// holds one is broken: the answer is refused whole, as the broken answer it is. Keys that differ
// only in their bad bytes stay two entries.
TEST(Value, ARepairedTokenIdKeyOrAddressRefusesTheAnswer) {
  // The key nearest to the string decides. "uids" applies its rule to the strings in its array,
  // while "remark" lets a damaged one through. An unpaired escaped surrogate counts as damage just
  // as a bad byte does, and one broken field deep inside "items" is enough to refuse the document.
  const struct {
    const char* text;
    bool read;
  } cases[] = {
      {"{\"access_token\":\"\xFF\xFE\xFD\",\"nick_name\":\"Li\"}", false},
      {"{\"mac_key\":\"k\xC0\"}", false},
      {"{\"user_id\":\"1\xFF\"}", false},
      {"{\"items\":[{\"uri\":\"20\xFF\"}]}", false},
      {"{\"convid\":\"c\\uD800\"}", false},
      {"{\"avatarUrl\":\"https://h/\xFF.png\"}", false},
      {"{\"uids\":[\"1\",\"2\xFF\"]}", false},
      {"{\"nick_name\":\"Li\xFF\",\"access_token\":\"good\"}", true},
      {"{\"user_id\":\"1\",\"remark\":[\"\xFF\"]}", true},
  };
  for (const auto& c : cases) {
    plat::Error error;
    const Value v = Value::fromJSON(c.text, &error);
    EXPECT_EQ(error.empty(), c.read) << c.text;
    EXPECT_EQ(v.isNull(), !c.read) << c.text;
    if (!c.read) {
      EXPECT_EQ(error.code, 3840) << c.text;
    }
  }
  // Replacing the bad bytes while reading would turn the first two keys into the same text and
  // lose one entry. They are replaced on writing instead, so the output is valid UTF-8.
  const Value keys = Value::fromJSON("{\"a\xFF\":1,\"a\xFE\":2,\"b\":3}");
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys["a\xFF"].integerValue(), 1);
  EXPECT_EQ(keys["a\xFE"].integerValue(), 2);
  EXPECT_TRUE(plat::text::isValidUTF8(keys.toJSON()));
}

// A friend list whose one remark name holds a fault of encoding: that name loses only its bad
// bytes (each ill-formed sequence, each unpaired escaped surrogate, one U+FFFD), the list stays.
TEST(Value, AStringWithBadEncodingCostsItsBadBytesNotTheDocument) {
  // The UTF-8 bytes of U+FFFD, the replacement character.
  const std::string kBad = "\xEF\xBF\xBD";
  struct Case {
    const char* what;
    std::string inName;  // as it stands between the quotes
    std::string read;
  };
  // The number of replacements follows how far a sequence was valid. E4 B8 is a proper start cut
  // short and costs one. C0 can never start a sequence, so C0 AF costs two. E0 and ED limit the
  // byte that may follow, so E0 80 AF costs three and the six surrogate bytes cost six. Some
  // literals are split before "b" because a hex escape would take that letter in as another digit.
  const std::vector<Case> cases = {
      {"a stray continuation byte", "Li\x80Na", "Li" + kBad + "Na"},
      {"a byte never in UTF-8", "Li\xFFNa", "Li" + kBad + "Na"},
      {"an overlong slash",
       "a\xC0\xAF"
       "b",
       "a" + kBad + kBad + "b"},
      {"an overlong three-byte form",
       "a\xE0\x80\xAF"
       "b",
       "a" + kBad + kBad + kBad + "b"},
      {"a sequence cut by the quote", "Wang\xE4\xB8", "Wang" + kBad},
      {"a sequence cut by a letter", "\xE4\xB8Wang", kBad + "Wang"},
      {"an encoded surrogate (CESU)", "\xED\xA0\xBD\xED\xB8\x80", kBad + kBad + kBad + kBad + kBad + kBad},
      {"a lone high surrogate escape", R"(a\uD800b)", "a" + kBad + "b"},
      {"a lone low surrogate escape", R"(a\uDC00b)", "a" + kBad + "b"},
      {"a high surrogate before a plain escape", R"(\uD83D\u0041)", kBad + "A"},
      {"two highs, then a low", R"(\uD83D\uD83D\uDE00)", kBad + "\xF0\x9F\x98\x80"},
      {"a high surrogate at the end", R"(z\uDBFF)", "z" + kBad},
      {"a pair stays a pair", R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
      {"an escaped backslash before u", R"(\\uD800)", R"(\uD800)"},
  };
  for (const auto& c : cases) {
    // The damaged name stands between two sound entries. A sequence cut short must not swallow the
    // closing quote, or the third entry and the total would be misread.
    const std::string text = R"({"items":[{"uid":1,"remark":"Zhao"},{"uid":2,"remark":")" + c.inName +
                             R"("},{"uid":3,"remark":"Qian"}],"total":3})";
    plat::Error error;
    const Value v = Value::fromJSON(text, &error);
    ASSERT_TRUE(error.empty()) << c.what << ": " << error;
    ASSERT_EQ(v["items"].size(), 3u) << c.what;
    EXPECT_EQ(v["items"][1]["remark"].stringValue(), c.read) << c.what;
    EXPECT_EQ(v["items"][2]["remark"].stringValue(), "Qian") << c.what;
    EXPECT_EQ(v["total"].integerValue(), 3) << c.what;
    EXPECT_TRUE(plat::text::isValidUTF8(v.toJSON())) << c.what;
  }
  // A key keeps its bytes as they came (the writer replaces them); a text whose fault is not its
  // encoding still fails whole.
  EXPECT_EQ(Value::fromJSON("{\"n\xFFme\":1}").dictionaryItems().begin()->first, "n\xFFme");
  // Each text has a fault of grammar beside its bad encoding: a byte outside any string, a
  // trailing comma, an unknown escape, a missing comma. Repairing the string must not hide that
  // fault.
  for (const std::string& bad : {std::string("[1,\xFF]"), std::string("[\"\xFF\",]"),
                                 std::string("\"a\\x\xFF\""), std::string("[\"\\uD800\" 1]")}) {
    plat::Error error;
    EXPECT_TRUE(Value::fromJSON(bad, &error).isNull()) << bad;
    EXPECT_EQ(error.code, 3840) << bad;
  }
}

// The shapes nestedJSON can build. Unclosed has the opening brackets of arrays and nothing after
// them.
enum class Nesting { Arrays, Objects, Alternating, Unclosed };

// `depth` arrays or objects, each holding the next, around a 1.
std::string nestedJSON(std::size_t depth, Nesting nesting) {
  // Levels count from 0 at the outside. Alternating puts arrays on even levels and objects on odd
  // ones, so a depth of 2 gives [{"k":1}].
  const auto isObject = [nesting](std::size_t level) {
    return nesting == Nesting::Objects || (nesting == Nesting::Alternating && level % 2 == 1);
  };
  std::string text;
  for (std::size_t i = 0; i < depth; ++i)
    text += isObject(i) ? "{\"k\":" : "[";
  if (nesting == Nesting::Unclosed) return text;
  text += "1";
  // Closes from the inside out. The test reads i before lowering it, so the unsigned counter ends
  // after level 0 without wrapping into the loop.
  for (std::size_t i = depth; i-- > 0;)
    text += isObject(i) ? '}' : ']';
  return text;
}

TEST(Value, JSONNestingIsBoundedAndRefusedClearly) {
  constexpr std::size_t kLimit = Value::kMaxJSONNesting;
  struct Case {
    const char* what;
    std::string text;
    bool parses;
  };
  // The cases at the limit and one past it fix the exact boundary. The 200,000-deep ones show that
  // the refusal comes as an ordinary error, however far beyond the limit the text goes.
  const std::vector<Case> cases = {
      {"arrays at the limit", nestedJSON(kLimit, Nesting::Arrays), true},
      {"objects at the limit", nestedJSON(kLimit, Nesting::Objects), true},
      {"arrays and objects alternating at the limit", nestedJSON(kLimit, Nesting::Alternating), true},
      {"arrays one past the limit", nestedJSON(kLimit + 1, Nesting::Arrays), false},
      {"objects one past the limit", nestedJSON(kLimit + 1, Nesting::Objects), false},
      {"200,000 arrays", nestedJSON(200000, Nesting::Arrays), false},
      {"200,000 objects", nestedJSON(200000, Nesting::Objects), false},
      {"200,000 alternating", nestedJSON(200000, Nesting::Alternating), false},
      {"200,000 unclosed arrays", nestedJSON(200000, Nesting::Unclosed), false},
  };
  for (const auto& c : cases) {
    plat::Error error;
    const Value v = Value::fromJSON(c.text, &error);
    if (c.parses) {
      ASSERT_TRUE(error.empty()) << c.what << ": " << error;
      // The generated text has no spaces, so the compact output must match it character for
      // character.
      EXPECT_EQ(v.toJSON(), c.text) << c.what;
      EXPECT_EQ(Value::fromJSON(v.toJSON(true)), v) << c.what;
    } else {
      EXPECT_TRUE(v.isNull()) << c.what;
      EXPECT_EQ(error.code, 3840) << c.what;
      // The wording names the limit as a number, so changing kMaxJSONNesting means changing this
      // text too. For the unclosed text it also shows that the depth was refused before the
      // missing end was noticed.
      EXPECT_NE(error.localizedDescription().find("512 levels"), std::string::npos)
          << c.what << ": " << error;
    }
  }
}

TEST(Value, ADeepValueBuiltInCodeIsComparedWrittenCopiedAndFreedWithoutRecursion) {
  // Deep enough that one stack frame per level overflows the stack, sanitizers or not.
  constexpr std::size_t kDepth = 100000;
  const auto build = [](Value innermost) {
    Value v = std::move(innermost);
    // Even steps wrap the value in an array and odd ones in an object. The last step is 99,999,
    // which is odd, so the outermost level is an object with the key "k".
    for (std::size_t i = 0; i < kDepth; ++i) {
      if (i % 2 == 0) {
        v = Value(Value::Array{std::move(v)});
      } else {
        Value holder;
        holder["k"] = std::move(v);
        v = std::move(holder);
      }
    }
    return v;
  };
  Value deep = build(1);
  // The trees differ only in the innermost value, so a comparison has to go down through the full
  // depth to answer. 1 and 1.0 are equal there, 1 and 2 are not.
  EXPECT_EQ(deep, build(1.0));
  EXPECT_NE(deep, build(2));

  const std::string text = deep.toJSON();
  // There are 50,000 pairs of levels. An array adds 2 characters and {"k":} adds 6, which with the
  // single digit in the middle makes 400,001.
  EXPECT_EQ(text.size(), kDepth / 2 * (2 + 6) + 1);
  EXPECT_EQ(text.substr(0, 8), "{\"k\":[{\"");
  EXPECT_EQ(deep.description(), text);
  plat::Error error;
  // The nesting limit binds the reader and not the writer, so this text can be written but not
  // read back.
  EXPECT_TRUE(Value::fromJSON(text, &error).isNull());
  EXPECT_EQ(error.code, 3840);

  Value copy = deep;
  // The copy shares the tree until this change, which must leave the original's list at one
  // element.
  copy["k"].push_back(2);
  EXPECT_EQ(deep["k"].size(), 1u);
  EXPECT_EQ(copy["k"].size(), 2u);
  copy = Value();
  // The source lives inside the value being replaced, so the child has to be taken out before the
  // old tree is let go.
  deep = std::move(deep["k"]);  // the rest of the tree goes as the top is replaced
  EXPECT_TRUE(deep.isArray());

  // Shared between threads, the tree is freed by whichever lets go last, on its own stack.
  std::vector<std::thread> holders;
  // Each thread owns a copy taken when its lambda is made. With the main thread's own there are
  // five holders, and which of them lets go last is left to chance.
  for (int i = 0; i < 4; ++i)
    holders.emplace_back([held = deep]() mutable { held = Value(); });
  deep = Value();
  for (auto& holder : holders)
    holder.join();
}

TEST(Value, PropertyListRoundTripKeepsEveryKind) {
  Value v = Value::dictionary({
      {"bool", true},
      {"no", false},
      {"int", -42},
      {"big", 18446744073709551615ULL},
      {"real", 2.25},
      {"text", "a < b & c"},
      {"data", plat::Data{0, 1, 2, 255}},
      {"date", plat::Date{1767600000.25}},
      {"list", Value::array({1, "x", Value::array({})})},
      {"dict", Value::dictionary({})},
  });
  plat::Error error;
  const std::string xml = v.toPropertyList(&error);
  ASSERT_TRUE(error.empty()) << error;
  // The fraction of a second has to survive: 1767600000.25 seconds after the start of 1970 is
  // written with .25 before the Z. The search string also fixes the line break and the tab of
  // indentation.
  EXPECT_NE(xml.find("<key>date</key>\n\t<date>2026-01-05T08:00:00.25Z</date>"), std::string::npos) << xml;
  const Value back = Value::fromPropertyList(xml, &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(back, v);
  // The kinds are checked apart from equality, since numbers already compare equal across kinds.
  EXPECT_EQ(back["date"].type(), Value::Type::Date);
  EXPECT_EQ(back["data"].type(), Value::Type::Data);
}

TEST(Value, PropertyListRefusesWhatItCannotHold) {
  plat::Error error;
  // A value that cannot be written gives an empty string and code 3851, unlike the 3840 that marks
  // text which cannot be read.
  EXPECT_EQ(Value::dictionary({{"n", Value()}}).toPropertyList(&error), "");
  EXPECT_EQ(error.code, 3851);
  for (const char* bad :
       {"", "<plist><dict><key>a</key></dict></plist>", "<plist><integer>x</integer></plist>",
        "<plist><foo/></plist>", "<notplist/>", "<plist><data>!!</data></plist>"}) {
    // The same Error serves each pass, so it is cleared first; a 3840 left from the case before
    // would otherwise satisfy the check.
    error = {};
    EXPECT_TRUE(Value::fromPropertyList(bad, &error).isNull()) << bad;
    EXPECT_EQ(error.code, 3840) << bad;
  }
}

TEST(Value, PropertyListNestingIsBoundedByTheReader) {
  const auto nested = [](std::size_t depth) {
    std::string xml = "<plist>";
    for (std::size_t i = 0; i < depth; ++i)
      xml += "<array>";
    xml += "<true/>";
    for (std::size_t i = 0; i < depth; ++i)
      xml += "</array>";
    return xml + "</plist>";
  };
  // The XML reader refuses documents nesting elements more than about 256 deep.
  for (const auto& [depth, reads] :
       std::vector<std::pair<std::size_t, bool>>{{250, true}, {300, false}, {200000, false}}) {
    plat::Error error;
    const Value v = Value::fromPropertyList(nested(depth), &error);
    EXPECT_EQ(error.empty(), reads) << depth << ": " << error;
    if (!reads) continue;
    const std::string written = v.toPropertyList(&error);
    EXPECT_EQ(Value::fromPropertyList(written), v) << depth;
  }
}

// A description given by the caller is used as it stands; otherwise a general sentence is built
// from the domain and the code. An Error with a domain counts as true even when its code is 0, so
// callers cannot take a zero code to mean success.
TEST(Error, DescribesItselfFromUserInfoOrGenerically) {
  EXPECT_EQ(plat::Error::withDescription("D", 5, "broken").localizedDescription(), "broken");
  // In the device's language, Chinese on the phone the tests stand for.
  EXPECT_EQ(plat::Error("com.x", -1).localizedDescription(), "未能完成操作。（com.x错误-1。）");
  EXPECT_FALSE(plat::Error());
  EXPECT_TRUE(plat::Error("d", 0));
}

}  // namespace
