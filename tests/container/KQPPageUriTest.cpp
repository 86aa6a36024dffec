// Page addresses: kinds, validity, parts and parameters.
#include <gtest/gtest.h>

#include <optional>

#include "container/ContainerFixture.h"
#include "container/KQPPageUri.h"
#include "container/KQPPageWrapper.h"
#include "container/KQPProtocolUtils.h"

namespace {

using Text = std::optional<std::string>;

struct UriCase {
  const char* url;
  bool parses;  // pageURIWithURL gives an object
  bool valid;
  Text protocol;
  // 0 for "cmp", 1 for "http" and "https", -1 for other schemes. The match is case-sensitive, so
  // "CMP" and "HTTP" are -1.
  int type;
  Text plugin;
  Text page;
  // The path piece after the page: "page/3" gives "3", while "page/" gives none. A third piece, as
  // in "a/b/c", makes the whole address invalid.
  Text seq;
  Text withoutParameters;
  plat::Value params;  // null: no parameters expected (an empty dictionary)
};

class PageAddresses : public ::testing::TestWithParam<UriCase> {};

TEST_P(PageAddresses, KindPartsAndParameters) {
  ContainerFixture f;
  const auto& c = GetParam();
  const auto uri = KQPPageUri::pageURIWithURL(c.url);
  ASSERT_EQ(uri != nullptr, c.parses) << c.url;
  // An invalid text is logged; so is nothing else.
  EXPECT_EQ(f.log.contains(kqplog::Error, "不合法"), !c.parses) << c.url;
  // The rejected rows end here, since there is no object to question.
  if (!uri) return;
  EXPECT_EQ(uri->isValid(), c.valid);
  EXPECT_EQ(uri->getProtocol(), c.protocol);
  EXPECT_EQ(uri->getProtocolType(), c.type);
  EXPECT_EQ(uri->getPlugin(), c.plugin);
  EXPECT_EQ(uri->getPageName(), c.page);
  EXPECT_EQ(uri->getPageSeq(), c.seq);
  EXPECT_EQ(uri->getUrlWithoutParameters(), c.withoutParameters);
  // An invalid object answers null for its parameters, not an empty dictionary, so the comparison
  // applies to valid rows only.
  if (c.valid) {
    EXPECT_EQ(uri->getParam(), c.params.isNull() ? plat::Value::dictionary() : c.params) << c.url;
  }
}

const auto D = [](std::initializer_list<std::pair<const std::string, plat::Value>> items) {
  return plat::Value::dictionary(items);
};

INSTANTIATE_TEST_SUITE_P(
    Table, PageAddresses,
    ::testing::Values(
        UriCase{"cmp://rar.od.irodov.notice/receivedNotice?noticeid=7",
                true,
                true,
                "cmp",
                0,
                "rar.od.irodov.notice",
                "receivedNotice",
                {},
                "cmp://rar.od.irodov.notice/receivedNotice",
                D({{"noticeid", "7"}})},
        UriCase{
            "cmp://com.x.y/page/3", true, true, "cmp", 0, "com.x.y", "page", "3", "cmp://com.x.y/page/3", {}},
        UriCase{
            "cmp://com.x.y/page/", true, true, "cmp", 0, "com.x.y", "page", {}, "cmp://com.x.y/page/", {}},
        UriCase{"cmp://com.x.y/a/b/c", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"cmp://com.x.y", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"cmp://com.x.y/", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{
            "cmpx://com.x.y/page", true, true, "cmpx", -1, "com.x.y", "page", {}, "cmpx://com.x.y/page", {}},
        UriCase{"CMP://com.x.y/page", true, true, "CMP", -1, "com.x.y", "page", {}, "CMP://com.x.y/page", {}},
        UriCase{"https://host/p?a=1&a=2",
                true,
                true,
                "html",
                1,
                "host",
                {},
                {},
                "https://host/p",
                D({{"a", "2"}})},
        UriCase{"http://host/a/b/c/d?x=%E4%BD%A0&flag&e=",
                true,
                true,
                "html",
                1,
                "host",
                {},
                {},
                "http://host/a/b/c/d",
                D({{"x", "你"}, {"e", ""}})},
        UriCase{"httpx://host/p", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"HTTP://host/page", true, true, "HTTP", -1, "host", "page", {}, "HTTP://host/page", {}},
        UriCase{"HTTP://host/", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"foo://host/page/2", true, true, "foo", -1, "host", "page", "2", "foo://host/page/2", {}},
        UriCase{"cmp://com.x.y/has space", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"cmp://com.x.y/页面", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"cmp://com.x.y/p?bad=%zz", false, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"", true, false, {}, -1, {}, {}, {}, {}, {}},
        UriCase{"  \n", true, false, {}, -1, {}, {}, {}, {}, {}}));

TEST(PageAddresses, OlderPlatformsSplitTheQueryByHand) {
  ContainerFixture f;
  // The device facts are copied, changed in one field and put back whole. This comes before the
  // address is made, so both its parsing and its parameters see version 7.1.
  auto facts = plat::Device::current();
  facts.systemVersion = "7.1";
  plat::Device::set(facts);
  // Keys are taken as written, values decoded up to a second "=", pieces without "=" skipped,
  // the last duplicate wins.
  const auto uri = KQPPageUri::pageURIWithURL("cmp://a.b/p?k%41=1&x=a%20b=c&flag&k%41=2&e=");
  ASSERT_TRUE(uri);
  EXPECT_EQ(uri->getParam(), plat::Value::dictionary({{"k%41", "2"}, {"x", "a b"}, {"e", ""}}));
}

TEST(PageAddresses, TextOperationsAndReplacement) {
  ContainerFixture f;
  const auto uri = KQPPageUri::pageURIWithURL("http://a/b//c?q=1");
  ASSERT_TRUE(uri);
  // Split at "//", the text gives "http:", "a/b" and "c?q=1". The answer is the second piece, so a
  // later "//" cuts off the rest of the path along with the query.
  EXPECT_EQ(uri->getUrlWithoutProtocal(), "a/b");
  EXPECT_EQ(uri->getPageUrl(), "http://a/b//c?q=1");
  EXPECT_NE(uri->description().find("> http://a/b//c?q=1"), std::string::npos);

  // Setting parameters replaces those read from the text, and a null value leaves an empty
  // dictionary, not null.
  uri->setParam(plat::Value::dictionary({{"k", "v"}}));
  EXPECT_EQ(uri->getParam()["k"], plat::Value("v"));
  uri->setParam(plat::Value());
  EXPECT_TRUE(uri->getParam().empty());

  // Replacing the text chooses the kind anew; an invalid text leaves an object that answers nothing.
  uri->setUrl("cmp://c.d/page");
  EXPECT_EQ(uri->getProtocolType(), 0);
  EXPECT_EQ(uri->getPageName(), "page");
  // This text has no page, so it is invalid. The plugin and parameters of the earlier address must
  // not survive the replacement.
  uri->setUrl("cmp://c.d");
  EXPECT_FALSE(uri->isValid());
  EXPECT_EQ(uri->getPlugin(), std::nullopt);
  EXPECT_TRUE(uri->getParam().isNull());
}

// Null is handled at two levels: stored under a key it reads back as empty text, and given as the
// whole parameter set it clears everything to an empty dictionary.
TEST(PageWrapper, ParametersAndController) {
  auto controller = std::make_shared<plat::ViewController>();
  KQPPageWrapper wrapper(controller);
  EXPECT_EQ(wrapper.getController(), controller);
  wrapper.setParam("nil", plat::Value());
  wrapper.setParam("n", 3);
  EXPECT_EQ(wrapper.getParam("nil"), plat::Value(""));
  EXPECT_EQ(wrapper.getParam("n").intValue(), 3);
  wrapper.setParam(plat::Value());
  EXPECT_TRUE(wrapper.getParam().empty());
}

// Both halves are trimmed before they are tested, so " \n" counts as empty and gives no id at all,
// not "com.x." with a trailing dot. Values that are not text are refused, never converted: 5 does
// not become "5".
TEST(ComponentIds, TrimmedPartsJoinedByDot) {
  EXPECT_EQ(KQPProtocolUtils::getComId("rar.od.irodov ", " im"), "rar.od.irodov.im");
  EXPECT_EQ(KQPProtocolUtils::getComId("\tcom.x\n", "a"), "com.x.a");
  EXPECT_EQ(KQPProtocolUtils::getComId("com.x", ""), std::nullopt);
  EXPECT_EQ(KQPProtocolUtils::getComId("com.x", " \n"), std::nullopt);
  EXPECT_EQ(KQPProtocolUtils::getComId(plat::Value(), "a"), std::nullopt);
  EXPECT_EQ(KQPProtocolUtils::getComId("com.x", 5), std::nullopt);
}

}  // namespace
