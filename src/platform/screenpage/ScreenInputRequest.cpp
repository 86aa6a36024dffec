/*
 * Turns a request body into a callable holding its own copies of the values, so parsing and
 * refusing touch no ScreenInput and can happen off the main thread. The caller gets either that
 * callable, to run later against the ScreenInput, or a finished refusal. Only the presence and
 * JSON type of members are judged here; ranges, phases and action names are checked by the
 * ScreenInput methods when the callable runs.
 */
#include <nlohmann/json.hpp>

#include "platform/screenpage/ScreenInput.h"

namespace plat {

namespace {

using nlohmann::json;
using Answer = ScreenInput::Answer;

Answer refusal(int status, const std::string& why) {
  return {status, json{{"ok", false}, {"error", why}}.dump()};
}

// Takes integers as well as fractions, but not numeric text such as "5"; on false, out keeps its
// old value.
bool number(const json& j, const char* key, double& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  out = it->get<double>();
  return true;
}

bool text(const json& j, const char* key, std::string& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

}  // namespace

std::variant<ScreenInput::Request, Answer> ScreenInput::readRequest(std::string_view path,
                                                                    std::string_view body) {
  // With exceptions off, malformed input gives a discarded value instead of throwing.
  const json j = json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return refusal(400, "the body is not a JSON object");
  double x = 0, y = 0;
  if (path == "/tap") {
    if (!number(j, "x", x) || !number(j, "y", y)) return refusal(400, "x and y must be numbers");
    return Request([x, y](ScreenInput& input) { return input.tap(x, y); });
  }
  if (path == "/touch") {
    if (!number(j, "x", x) || !number(j, "y", y)) return refusal(400, "x and y must be numbers");
    std::string phase;
    if (!text(j, "phase", phase)) return refusal(400, "phase must be a text");
    return Request([phase, x, y](ScreenInput& input) { return input.touch(phase, x, y); });
  }
  if (path == "/scroll") {
    double dx = 0, dy = 0;
    if (!number(j, "x", x) || !number(j, "y", y) || !number(j, "dx", dx) || !number(j, "dy", dy))
      return refusal(400, "x, y, dx and dy must be numbers");
    return Request([x, y, dx, dy](ScreenInput& input) { return input.scroll(x, y, dx, dy); });
  }
  if (path == "/key") {
    std::string typed, key;
    const bool hasText = text(j, "text", typed);
    const bool hasKey = text(j, "key", key);
    // Equal flags mean both or neither. A member of the wrong type counts as absent, so {"text":
    // "a", "key": 5} types "a".
    if (hasText == hasKey) return refusal(400, "give either text or key");
    return Request([typed, key](ScreenInput& input) { return input.key(typed, key); });
  }
  if (path == "/action") {
    std::string name;
    if (!text(j, "name", name)) return refusal(400, "name must be a text");
    double seconds = 0;
    // Left out, seconds stays 0, which advanceClock refuses; a null is present but no number, so
    // it is refused here.
    if (j.contains("seconds") && !number(j, "seconds", seconds))
      return refusal(400, "seconds must be a number");
    return Request([name, seconds](ScreenInput& input) { return input.action(name, seconds); });
  }
  // Reached only with a JSON object: a malformed body gets 400 even on an unknown path.
  return refusal(404, "no input request at " + std::string(path));
}

}  // namespace plat
