#pragma once
// The start-up of the catalogue models, made once by the process entry (and by tests on a fresh
// sandbox) after ElearningCore::start: registers the answer and entity classes by name, by which
// the request routine and the object store create them.

class CatalogueModel {
 public:
  static void start();
};
