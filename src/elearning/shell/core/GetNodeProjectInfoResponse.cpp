/*
 * Property tables for the project answer and its entries, plus the conversion of the raw list into
 * typed objects.
 */
#include "elearning/shell/core/GetNodeProjectInfoResponse.h"

const appfw::ActiveClass& GetNodeProjectInfoItem::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetNodeProjectInfoItem>(
      "GetNodeProjectInfoItem", &ResponeActiveObject::activeClass(),
      {{"project_id", appfw::PropertyKind::Text},
       {"client_id", appfw::PropertyKind::Text},
       {"client_secret", appfw::PropertyKind::Text}});
  return cls;
}

const appfw::ActiveClass& GetNodeProjectInfoResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<GetNodeProjectInfoResponse>(
      "GetNodeProjectInfoResponse", &ResponeActiveObject::activeClass(),
      {{"items", appfw::PropertyKind::List, "GetNodeProjectInfoItem"}});
  return cls;
}

// Builds a new vector on each call. Elements that are not a GetNodeProjectInfoItem are skipped, so
// positions can shift: of three elements with an unusable second one, two are returned and the
// third stands at index 1.
std::vector<std::shared_ptr<GetNodeProjectInfoItem>> GetNodeProjectInfoResponse::items() const {
  std::vector<std::shared_ptr<GetNodeProjectInfoItem>> out;
  for (const auto& element : value("items").arrayItems())
    if (auto item = element.as<GetNodeProjectInfoItem>()) out.push_back(std::move(item));
  return out;
}
