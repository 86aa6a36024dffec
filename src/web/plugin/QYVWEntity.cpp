/*
 * Turns the value a page sent into typed parameter entities. A constructor keeps its defaults
 * unless that value is a dictionary, then takes its keys through two shared readers that check the
 * type first.
 */
#include "web/plugin/QYVWEntity.h"

// Nothing is converted: a key holding the number 5 stays unset, while an empty text counts as set.
std::optional<std::string> QYVWEntity::text(const plat::Value& json, const char* key) {
  if (const auto* value = json[key].asString()) return *value;
  return std::nullopt;
}

// The text "1" does not switch a flag on; the number 1 does.
bool QYVWEntity::flag(const plat::Value& json, const char* key) {
  const auto& value = json[key];
  return value.isNumber() && value.boolValue();
}

QYVToastEntity::QYVToastEntity(const plat::Value& json) {
  if (!json.isDictionary()) return;
  msg = text(json, "msg");
}

QYVPageJumpEntity::QYVPageJumpEntity(const plat::Value& json) {
  if (!json.isDictionary()) return;
  page = text(json, "page");
  url = text(json, "url");
  jsFunc = text(json, "jsFunc");
  jsFuncParam = text(json, "jsFuncParam");
  jsFinishFunc = text(json, "jsFinishFunc");
  jsFinishFuncParam = text(json, "jsFinishFuncParam");
  isAddRefresh = flag(json, "addRefresh");
}

QYVCloseCurrViewEntity::QYVCloseCurrViewEntity(const plat::Value& json) {
  if (!json.isDictionary()) return;
  page = text(json, "page");
  url = text(json, "url");
  jsFunc = text(json, "jsFunc");
  jsFuncParam = text(json, "jsFuncParam");
}

QYVMenuEntity::QYVMenuEntity(const plat::Value& json) {
  if (!json.isDictionary()) return;
  menu = text(json, "menu");
  params = text(json, "params");
  url = text(json, "url");
  isAddRefresh = flag(json, "addRefresh");
}
