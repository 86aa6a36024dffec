// Typed properties, the handler-name rule and the event entry of the component base.
#include <gtest/gtest.h>

#include "container/ContainerFixture.h"
#include "container/KQPComponentBase.h"
#include "container/KQPPageUri.h"
#include "container/RecordingComponent.h"

namespace {

// Checks how a component reads typed values from its declaration, how a handler name becomes a
// selector, and what the event entry logs and answers. The property tests set one JSON dictionary,
// or none, and read it through the typed getters, each with a default. The event test sends names
// through the four-argument entry, which looks for the formed selector, logs when it is lacking,
// and still hands the plain name to the overridable three-argument form.
TEST(ComponentBase, TypedPropertiesAndDefaults) {
  ContainerFixture f;
  const plat::Value json = plat::Value::dictionary({{"zero", "0"},
                                                    {"no", false},
                                                    {"yes", "true"},
                                                    {"YES", "YES"},
                                                    {"abc", "abc"},
                                                    {"twelve", "12"},
                                                    {"n", 12},
                                                    {"nil", plat::Value()},
                                                    {"empty", ""},
                                                    {"page", "cmp://a.b/p?x=1"},
                                                    {"color", "#ff000080"},
                                                    {"badColor", "#12345"}});
  KQPComponentBase component;
  component.setJson(json);

  struct BoolCase {
    const char* name;
    bool defaultValue;
    bool expected;
  };
  // The default counts only for an absent name. A declared value that does not read as true gives
  // false, so "abc" with default true is false, while the number 12 is true.
  for (const auto& c :
       {BoolCase{"absent", true, true}, BoolCase{"absent", false, false}, BoolCase{"zero", true, false},
        BoolCase{"no", true, false}, BoolCase{"yes", false, true}, BoolCase{"YES", false, true},
        BoolCase{"n", false, true}, BoolCase{"abc", true, false}})
    EXPECT_EQ(component.getPropertyBool(c.name, c.defaultValue), c.expected) << c.name;

  EXPECT_EQ(component.getPropertyInt("twelve", 3), 12);
  EXPECT_EQ(component.getPropertyInt("n", 3), 12);
  // Declared but not a number: the result is 0, not the default 3.
  EXPECT_EQ(component.getPropertyInt("abc", 3), 0);
  EXPECT_EQ(component.getPropertyInt("absent", -5), -5);

  EXPECT_TRUE(component.getProperty("nil", "d").isNull());  // declared null stays null
  EXPECT_EQ(component.getProperty("absent", "d"), plat::Value("d"));
  EXPECT_TRUE(component.getProperty("absent").isNull());

  const auto fallback = KQPPageUri::pageURIWithURL("cmp://d.e/f");
  EXPECT_EQ(component.getPropertyPageUri("page", fallback)->getPageName(), "p");
  // The fallback itself comes back, not a copy parsed anew.
  EXPECT_EQ(component.getPropertyPageUri("absent", fallback), fallback);

  const auto image = plat::Image().withName("fallback");
  // An empty string counts as no image and gives the fallback, unlike the non-empty name below,
  // which keeps its own name even when no such image is found.
  EXPECT_EQ(component.getPropertyImage("empty", image).name(), "fallback");
  EXPECT_EQ(component.getPropertyImage("absent", image).name(), "fallback");
  EXPECT_EQ(component.getPropertyImage("page", image).name(), "cmp://a.b/p?x=1");  // looked up, not found

  // The key marks this colour, so the check on the absent name can tell that it got the default.
  const plat::Color blue = plat::Color::blueColor().withKey("blue");
  // The digits are read as red, green, blue, alpha: ff gives red 1, and 80 is 128, so alpha is
  // 128/255, about 0.5.
  const auto red = component.getPropertyColor("color", blue);
  ASSERT_TRUE(red);
  EXPECT_DOUBLE_EQ(red->red(), 1);
  EXPECT_DOUBLE_EQ(red->alpha(), 128 / 255.0);
  EXPECT_EQ(component.getPropertyColor("absent", blue)->key(), "blue");
  // Five digits are no colour. A declared but unreadable colour gives nothing, not the default
  // blue.
  EXPECT_EQ(component.getPropertyColor("badColor", blue), std::nullopt);
}

TEST(ComponentBase, ComponentWithoutDeclarationReadsDefaults) {
  KQPComponentBase component;
  EXPECT_TRUE(component.json().empty());
  EXPECT_EQ(component.getPropertyInt("x", 4), 4);
  EXPECT_TRUE(component.getPropertyBool("x", true));
}

// A name that already contains "param:" stays as it is, even "xparam:y". Otherwise "param:" is
// added, after a colon if the name does not end in one: "foo" and "foo:" both become "foo:param:".
TEST(ComponentBase, HandlerNameRule) {
  for (const auto& [name, selector] :
       std::vector<std::pair<std::string, std::string>>{{"foo", "foo:param:"},
                                                        {"foo:", "foo:param:"},
                                                        {"foo:param:", "foo:param:"},
                                                        {"foo:bar:", "foo:bar:param:"},
                                                        {"xparam:y", "xparam:y"}})
    EXPECT_EQ(KQPComponentBase::responeMethodNameWithMethodName(name), selector) << name;
}

// Answers the registered name "me_goToHomePage" itself, without a selector of the formed name.
class OverridingComponent : public RecordingComponent {
 public:
  // Declaring this overload hides the inherited four-argument receiveEvent, which the test calls;
  // the using line below brings it back.
  plat::Value receiveEvent(const plat::Value& caller, const std::string& methodName,
                           const plat::Value& param) override {
    if (methodName == "me_goToHomePage") return "home";
    return RecordingComponent::receiveEvent(caller, methodName, param);
  }
  using RecordingComponent::receiveEvent;
};

TEST(ComponentBase, EventEntryLogsUnknownSelectorsEvenWhenAnOverrideAnswers) {
  ContainerFixture f;
  OverridingComponent component;
  EXPECT_EQ(component.receiveEvent({}, "ev", "me_goToHomePage", {}), plat::Value("home"));
  EXPECT_TRUE(f.log.contains(kqplog::Error, "接收到事件【ev】,却无法响应方法【me_goToHomePage:param:】"));
  // Cleared so that the last check speaks for the two calls below alone.
  f.log.clear();
  EXPECT_EQ(component.receiveEvent({}, "ev", "handle", plat::Value::dictionary({{"n", 1}})), plat::Value(""));
  // A blank method name answers null and is not logged as an unknown selector.
  EXPECT_TRUE(component.receiveEvent({}, "ev", " ", {}).isNull());
  EXPECT_TRUE(f.log.errors().empty());
}

}  // namespace
