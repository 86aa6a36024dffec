/*
 * Registers four view controller classes under string names in the one shared class factory, and
 * has DownloadViewController install its own interface resource.
 */
#include "elearning/downloads/Download/ElearningDownloadViewStartup.h"

#include "elearning/downloads/Document/Reader/DocumentDownloadViewController.h"
#include "elearning/downloads/Document/Reader/DocumentViewController.h"
#include "elearning/downloads/Document/Reader/RZImageReaderViewController.h"
#include "elearning/downloads/Download/DownloadViewController.h"
#include "platform/base/ClassFactory.h"

// Run this before any code asks the factory for one of these names; an earlier lookup would come
// before the registrations made here.
void elearningDownloadViewStartup() {
  plat::ClassFactory::shared().registerClass<DownloadViewController>("DownloadViewController");
  DownloadViewController::registerNib();
  plat::ClassFactory::shared().registerClass<DocumentViewController>(DocumentViewController::kClassName);
  plat::ClassFactory::shared().registerClass<DocumentDownloadViewController>(
      DocumentDownloadViewController::kClassName);
  plat::ClassFactory::shared().registerClass<RZImageReaderViewController>(
      RZImageReaderViewController::kClassName);
}
