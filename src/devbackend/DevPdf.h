#pragma once
// A PDF the backend serves for what the seed names: a document's pages, a chat's file.

#include <string>

namespace DevPdf {

// `pages` pages, each saying "<title> - page <n>" in a standard fixed-pitch face.
std::string pages(const std::string& title, int pages);

}  // namespace DevPdf
