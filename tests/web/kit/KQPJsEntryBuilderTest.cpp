#include "web/kit/KQPJsEntryBuilder.h"

#include <regex>

#include "WebKitFixture.h"

namespace {

TEST(KQPJsEntryBuilderTest, TheEntryScriptHasItsExactFormAndAFreshClassEachBuild) {
  auto builder = KQPJsEntryBuilder::builderWithEntryName("Oqx-Utils", {"getLocalValue", "setLocalValue"});
  const auto script = builder.build();
  ASSERT_TRUE(script.has_value());
  const std::string c = script->substr(std::string("function ").size(), 37);
  EXPECT_TRUE(
      std::regex_match(c, std::regex("_[0-9A-F]{8}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{12}")))
      << c;
  EXPECT_EQ(*script, "function " + c + "(){ return this; };\n" + c + ".prototype.isPromise = false;\n" + c +
                         ".prototype.promise = function() {\n"
                         "var obj = Bridge.promiseEntry[\"Oqx-Utils\"];\n"
                         "if (obj) { return obj; }\n"
                         "else { obj = new " +
                         c +
                         "(); obj.isPromise = true; Bridge.promiseEntry[\"Oqx-Utils\"] = obj; return obj; }\n"
                         "};\n" +
                         c +
                         ".prototype.getLocalValue = function(param, callback) {\n"
                         "  return Bridge.invokeCallExec(\"Oqx-Utils\", \"getLocalValue\", param, callback, "
                         "this.isPromise);\n"
                         "};\n" +
                         c +
                         ".prototype.setLocalValue = function(param, callback) {\n"
                         "  return Bridge.invokeCallExec(\"Oqx-Utils\", \"setLocalValue\", param, callback, "
                         "this.isPromise);\n"
                         "};\n"
                         "var entryObj = new " +
                         c +
                         "();\n"
                         "Bridge.entry[\"Oqx-Utils\"] = entryObj;\n");
  EXPECT_EQ(builder.build(), script);  // kept
  const auto other = KQPJsEntryBuilder::builderWithEntryName("Oqx-Utils", {"getLocalValue"}).build();
  EXPECT_NE(other->substr(9, 37), c);
  EXPECT_FALSE(KQPJsEntryBuilder::builderWithEntryName("x", {}).build().has_value());
  EXPECT_FALSE(KQPJsEntryBuilder::builderWithEntryName("", {"a"}).build().has_value());
}

TEST(KQPJsEntryBuilderTest, GeneratedMethodsForwardTheirFiveArgumentsToTheBridgeScript) {
  auto context = plat::ScriptContext::create("about:blank", "agent");
  context->evaluate(R"(var calls = [];
    var Bridge = {entry: {}, promiseEntry: {}, invokeCallExec: function (e, m, p, c, promise) {
      calls.push([e, m, JSON.stringify(p), c, promise].join('|')); return 'answer'; }};)");
  context->evaluate(*KQPJsEntryBuilder::builderWithEntryName("m", {"a", "b"}).build());
  EXPECT_EQ(context->evaluate("Bridge.entry.m.a({x: 1}, 'cb')"), "answer");
  context->evaluate("Bridge.entry.m.promise().b(2); Bridge.entry.m.promise().b(3);");
  EXPECT_EQ(context->evaluate("calls.join(';')"), "m|a|{\"x\":1}|cb|false;m|b|2||true;m|b|3||true");
  EXPECT_EQ(context->evaluate("Bridge.entry.m.promise() === Bridge.promiseEntry.m"), "true");
}

}  // namespace
