/*
 * Ties the keys of the version history to the record members, in tables built on first use and
 * then shared. "description" fills desc, and sizeTitle has no key because it is measured, not
 * loaded.
 */
#include "social/appsetting/ASVersionRecord.h"

const ZXUFieldTable<ASVersionDetail>& ASVersionDetail::fields() {
  using D = ASVersionDetail;
  static const auto table =
      ZXUFieldTable<D>("ASVersionDetail").field("title", &D::title).field("detail", &D::detail);
  return table;
}

const ZXUFieldTable<ASVersionRecord>& ASVersionRecord::fields() {
  using R = ASVersionRecord;
  static const auto table = ZXUFieldTable<R>("ASVersionRecord")
                                .field("version", &R::version)
                                .field("description", &R::desc)
                                .field("date", &R::date)
                                .field("items", &R::items, zxu_field::ModelList<ASVersionDetail>{});
  return table;
}
