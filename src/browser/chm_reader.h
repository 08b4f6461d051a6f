// TChmReader: the objects (pages, images, contents) of a compiled help file,
// read through chmlib.
#pragma once

#include <memory>
#include <optional>
#include <string>

struct chmFile;

namespace quarn {

class TChmReader {
 public:
  // Opens a compiled help file; empty when it is missing or not readable as
  // one.
  static std::unique_ptr<TChmReader> Open(const std::string& fileName);
  ~TChmReader();
  TChmReader(const TChmReader&) = delete;
  TChmReader& operator=(const TChmReader&) = delete;

  // The bytes of an object ("/html/intro.htm", found without regard to
  // case); empty when it is missing, damaged or implausibly large.
  std::optional<std::string> Read(const std::string& objectPath);
  // The path of the file's contents object: the first ".hhc" at its root,
  // else the first in any folder; empty when there is none.
  std::string ContentsObject();

 private:
  explicit TChmReader(chmFile* file) : file_(file) {}
  chmFile* file_;
};

}  // namespace quarn
