/*
 * Declares the material's three text properties, spelled exactly as the JSON keys and the
 * accessors' lookups need them.
 */
#include "elearning/shell/core/ZUQGetImImageIdResponse.h"

const appfw::ActiveClass& ZUQGetImImageIdResponse::activeClass() {
  static const appfw::ActiveClass cls = appfw::ActiveClass::of<ZUQGetImImageIdResponse>(
      "ZUQGetImImageIdResponse", &ResponeActiveObject::activeClass(),
      {{"material_id", appfw::PropertyKind::Text},
       {"source_id", appfw::PropertyKind::Text},
       {"md5", appfw::PropertyKind::Text}});
  return cls;
}
