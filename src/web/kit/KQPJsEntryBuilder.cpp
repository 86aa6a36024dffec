/*
 * Writes the page script that exposes one native module. The constructor takes the names and build
 * assembles the text once and keeps it, so the class name in it stays the same for this builder.
 */
#include "web/kit/KQPJsEntryBuilder.h"

#include <cstdio>
#include <random>

#include "foundation/ZXULog.h"

KQPJsEntryBuilder KQPJsEntryBuilder::builderWithEntryName(std::string entryName,
                                                          std::vector<std::string> methods) {
  return KQPJsEntryBuilder(std::move(entryName), std::move(methods));
}

KQPJsEntryBuilder::KQPJsEntryBuilder(std::string entryName, std::vector<std::string> methods)
    : entryName_(std::move(entryName)), methods_(std::move(methods)) {}

std::string KQPJsEntryBuilder::makeClassName() {
  // One generator per thread, so concurrent builds share no random state.
  thread_local std::mt19937_64 generator{std::random_device{}()};
  std::uniform_int_distribution<unsigned> byte(0, 255);
  unsigned char b[16];
  for (auto& x : b)
    x = static_cast<unsigned char>(byte(generator));
  // These masks set the UUID version and variant bits: 0xAB in byte 6 becomes 0x4B, and 0xFF in
  // byte 8 becomes 0xBF.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  // The text needs 38 bytes: five underscores, 32 hex digits and the terminator.
  char text[40];
  std::snprintf(text, sizeof text, "_%02X%02X%02X%02X_%02X%02X_%02X%02X_%02X%02X_%02X%02X%02X%02X%02X%02X",
                b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                b[15]);
  return text;
}

std::optional<std::string> KQPJsEntryBuilder::build() {
  if (entryString_) return entryString_;
  if (methods_.empty() || entryName_.empty()) return std::nullopt;
  const std::string c = makeClassName();
  const std::string& e = entryName_;
  std::string s;
  s += "function " + c + "(){ return this; };\n";
  s += c + ".prototype.isPromise = false;\n";
  s += c + ".prototype.promise = function() {\n";
  // The promise variant is made once per entry name and kept in the page. It differs from the
  // plain instance only in isPromise, which each method passes on to invokeCallExec.
  s += "var obj = Bridge.promiseEntry[\"" + e + "\"];\n";
  s += "if (obj) { return obj; }\n";
  s += "else { obj = new " + c + "(); obj.isPromise = true; Bridge.promiseEntry[\"" + e +
       "\"] = obj; return obj; }\n";
  s += "};\n";
  for (const auto& m : methods_) {
    // Names are inserted unescaped, so they must be valid as script property names.
    s += c + ".prototype." + m + " = function(param, callback) {\n";
    s += "  return Bridge.invokeCallExec(\"" + e + "\", \"" + m + "\", param, callback, this.isPromise);\n";
    s += "};\n";
  }
  s += "var entryObj = new " + c + "();\n";
  s += "Bridge.entry[\"" + e + "\"] = entryObj;\n";
  entryString_ = s;
  ZXU_LOG_DEBUG("the inject js entry is : {}", s);
  return entryString_;
}
