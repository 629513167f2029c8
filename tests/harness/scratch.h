// A scratch directory for tests that write files: made empty, removed with everything in it
// at the end of the test.
#pragma once

#include <string>

struct ScratchDir {
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // The path of a file or folder inside it.
  std::string at(const std::string& name) const { return path + "/" + name; }
  void put(const std::string& name, const std::string& bytes) const;
  // The file's bytes; "(missing)" when there is no such file.
  std::string get(const std::string& name) const;
  // Copies a file of a fixture folder (tests/fixtures/...) into it.
  void copy(const std::string& fromDirectory, const std::string& name) const;

  std::string path;
};
