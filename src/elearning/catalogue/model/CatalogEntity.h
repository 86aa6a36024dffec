#pragma once
// The open-course filter groups: a group (CatalogEntity) and its options (CatalogsSubEntity).
// Prepared groups start with their "all" option, whose id and code are the group's own: an
// option whose id equals its group's id means no restriction in that group.

#include <optional>
#include <string>

#include "appframework/ActiveObject.h"
#include "elearning/catalogue/model/CatalogueValues.h"

class CatalogsSubEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  // The value sent as a filter.
  const plat::Value& id() const { return value("id"); }
  std::string code() const { return value("code").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
};

class CatalogEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  const plat::Value& id() const { return value("id"); }
  std::string code() const { return value("code").stringValue(); }
  std::string title() const { return value("title").stringValue(); }
  // The options in server order; nothing when the group came without any.
  std::optional<EntityList<CatalogsSubEntity>> catalogs() const {
    return entityList<CatalogsSubEntity>(value("catalogs"));
  }
  void setCatalogs(const EntityList<CatalogsSubEntity>& options) {
    setValue("catalogs", entityListValue(std::optional(options)));
  }
  // Puts the group's all option (its own id and code, titled `allText` followed by the group's
  // title) in front of its options.
  void prependAllOption(const std::string& allText);
};
