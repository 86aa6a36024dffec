#pragma once
// The job service's banners: pictures that link to a train ("train"), a job guide ("job") or an
// open course ("other"). The recommendations hand each banner to the banner strip as its
// dictionary (toDictionary: the fields that are present, a missing one leaves its key out).

#include <memory>
#include <optional>
#include <string>

#include "elearning/catalogue/model/CatalogueValues.h"
#include "elearning/shell/core/ResponeActiveObject.h"

class BannerEntity : public appfw::ActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::string channel() const { return value("channel").stringValue(); }
  const plat::Value& link_id() const { return value("link_id"); }
  std::string title() const { return value("title").stringValue(); }
  std::string logo_url() const { return value("logo_url").stringValue(); }

  // {"channel", "link_id", "title", "logo_url"} for the fields that are present.
  plat::Value toDictionary() const;
};

// The answer: {"items": [banner, ...]}.
class BannerResponse : public ResponeActiveObject {
 public:
  static const appfw::ActiveClass& activeClass();
  const appfw::ActiveClass& objectClass() const override { return activeClass(); }

  std::optional<EntityList<BannerEntity>> items() const { return entityList<BannerEntity>(value("items")); }
};

// The banner classes by name, for the routine and the object store; made once at start-up
// (after the catalogue models' start).
void catalogueBannerStartup();
