#include "devbackend/DevPdf.h"

#include <cstdio>
#include <vector>

// The cross-reference offsets are counted.
std::string DevPdf::pages(const std::string& title, int pages) {
  std::vector<std::string> objects;
  std::string kids;
  for (int p = 0; p < pages; ++p)
    kids += std::to_string(4 + 2 * p) + " 0 R ";
  objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
  objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
  // A standard face is drawn by any reader in a face of its own with the standard's widths: only
  // a fixed-pitch face lays its letters without gaps in whatever face the reader substitutes.
  objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  for (int p = 0; p < pages; ++p) {
    const std::string text =
        "BT /F1 18 Tf 72 720 Td (" + title + " - page " + std::to_string(p + 1) + ") Tj ET";
    objects.push_back(
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 3 0 R >> >> "
        "/Contents " +
        std::to_string(5 + 2 * p) + " 0 R >>");
    objects.push_back("<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream");
  }
  std::string out = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(out.size());
    out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const std::size_t xref = out.size();
  out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const auto offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    out += line;
  }
  out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  return out;
}
