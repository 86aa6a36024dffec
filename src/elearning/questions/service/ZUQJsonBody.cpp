/*
 * Writes answer lists as JSON and reads back the question id of a body. ordered_json keeps
 * insertion order, where plain json would sort the names.
 */
#include "elearning/questions/service/ZUQJsonBody.h"

#include <nlohmann/json.hpp>

std::string ZUQJsonBody::list(const std::vector<Members>& objects) {
  auto out = nlohmann::ordered_json::array();
  for (const auto& members : objects) {
    auto object = nlohmann::ordered_json::object();
    for (const auto& [name, value] : members)
      if (!value.isNull()) object[name] = nlohmann::ordered_json::parse(value.toJSON());
    out.push_back(std::move(object));
  }
  return out.dump();
}

std::string ZUQJsonBody::firstQuestionId(const std::string& body) {
  // Parsing without exceptions gives a discarded value for bad text, which is no array and so ends
  // as "".
  const auto parsed = nlohmann::json::parse(body, nullptr, false);
  if (!parsed.is_array() || parsed.empty() || !parsed[0].is_object()) return "";
  const auto id = parsed[0].find("questionId");
  if (id == parsed[0].end()) return "";
  return id->is_string() ? id->get<std::string>() : id->dump();
}
