#pragma once
// The parameters of hybrid page actions, read from what the page sent. An entity reads its keys
// only from a dictionary; from anything else it stays empty. Values are kept as the page sent
// them (a key holding something else than text is left unset).

#include <optional>
#include <string>

#include "platform/base/Value.h"

class QYVWEntity {
 public:
  QYVWEntity() = default;
  explicit QYVWEntity(const plat::Value&) {}

 protected:
  static std::optional<std::string> text(const plat::Value& json, const char* key);
  static bool flag(const plat::Value& json, const char* key);
};

class QYVToastEntity : public QYVWEntity {
 public:
  explicit QYVToastEntity(const plat::Value& json);
  std::optional<std::string> msg;
  double time = 0;
};

class QYVPageJumpEntity : public QYVWEntity {
 public:
  QYVPageJumpEntity() = default;
  explicit QYVPageJumpEntity(const plat::Value& json);
  std::optional<std::string> page;
  std::optional<std::string> url;
  std::optional<std::string> jsFunc;
  std::optional<std::string> jsFuncParam;
  std::optional<std::string> jsFinishFunc;
  std::optional<std::string> jsFinishFuncParam;
  bool isAddRefresh = false;
};

class QYVCloseCurrViewEntity : public QYVWEntity {
 public:
  explicit QYVCloseCurrViewEntity(const plat::Value& json);
  std::optional<std::string> page;
  std::optional<std::string> url;
  std::optional<std::string> jsFunc;
  std::optional<std::string> jsFuncParam;
};

class QYVMenuEntity : public QYVWEntity {
 public:
  QYVMenuEntity() = default;
  explicit QYVMenuEntity(const plat::Value& json);
  std::optional<std::string> menu;
  std::optional<std::string> params;
  std::optional<std::string> url;
  bool isAddRefresh = false;
};
