/*
 * Checks calling member functions by selector text. Each test class builds one static table of its
 * selectors, Derived's table links to Base's, and the virtual selectorTable() tells which table an
 * object answers from. The factory test asks about the same selectors through a registered class
 * name, and the last test covers values that hold objects.
 */
#include "platform/base/SelectorTable.h"

#include <gtest/gtest.h>

#include "platform/base/ClassFactory.h"

namespace {

class Base : public plat::Object {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Built once, on first use; the null says there is no base table to go on to.
    static const auto table = plat::SelectorTable::of<Base>(nullptr, {{"hello:param:", &Base::hello}});
    return table;
  }
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value hello(const plat::Value&, const plat::Value& param) {
    return "hello " + param["name"].stringValue();
  }
};

class Derived : public Base {
 public:
  static const plat::SelectorTable& classSelectors() {
    // Lists only count:param:; hello:param: is found through the link to Base's table.
    static const auto table =
        plat::SelectorTable::of<Derived>(&Base::classSelectors(), {{"count:param:", &Derived::count}});
    return table;
  }
  // Without this override a Derived would answer from Base's table, and count:param: would not be
  // found.
  const plat::SelectorTable* selectorTable() const override { return &classSelectors(); }
  plat::Value count(const plat::Value& caller, const plat::Value&) {
    ++calls;
    return plat::Value::dictionary({{"calls", calls}, {"caller", caller}});
  }
  int calls = 0;
};

TEST(SelectorTable, CallsMembersByTextAndChainsToTheBaseClass) {
  Derived d;
  EXPECT_TRUE(d.respondsToSelector("hello:param:"));
  EXPECT_TRUE(d.respondsToSelector("count:param:"));
  // The whole text has to match; the beginning of a selector is not enough.
  EXPECT_FALSE(d.respondsToSelector("count:"));
  EXPECT_EQ(d.performSelector("hello:param:", {}, plat::Value::dictionary({{"name", "x"}})),
            plat::Value("hello x"));
  EXPECT_EQ(d.performSelector("count:param:", "me", {})["caller"], plat::Value("me"));
  // Starts as true, so the check below shows that the failed call wrote false. A null result alone
  // could also come from a member that returned null.
  bool answered = true;
  EXPECT_TRUE(d.performSelector("nope:param:", {}, {}, &answered).isNull());
  EXPECT_FALSE(answered);
  EXPECT_EQ(Derived::classSelectors().selectors(),
            (std::vector<std::string>{"count:param:", "hello:param:"}));
  EXPECT_FALSE(Base().respondsToSelector("count:param:"));
}

TEST(ClassFactory, CreatesOnlyRegisteredClassesAndKnowsTheirSelectors) {
  auto& factory = plat::ClassFactory::shared();
  factory.registerClass<Derived>("TestDerived");
  const auto made = factory.create("TestDerived");
  ASSERT_TRUE(made);
  EXPECT_TRUE(std::dynamic_pointer_cast<Derived>(made));
  EXPECT_TRUE(factory.classRespondsToSelector("TestDerived", "hello:param:"));
  EXPECT_FALSE(factory.classRespondsToSelector("TestDerived", "other:param:"));
  EXPECT_EQ(factory.create("NotRegistered"), nullptr);
  EXPECT_FALSE(factory.classRespondsToSelector("NotRegistered", "hello:param:"));
  // The factory is shared by the process, so the test takes its name out again.
  factory.unregisterClass("TestDerived");
  EXPECT_FALSE(factory.hasClass("TestDerived"));
}

TEST(Value, HoldsObjectsByIdentity) {
  auto a = std::make_shared<Derived>();
  // Both objects are fresh and alike in content, so only identity can make the two values differ.
  const plat::Value va(a), vb(std::make_shared<Derived>());
  EXPECT_EQ(va, plat::Value(a));
  EXPECT_NE(va, vb);
  EXPECT_EQ(va.as<Derived>(), a);
  EXPECT_TRUE(plat::Value(1).as<Derived>() == nullptr);
}

}  // namespace
