#include "harness/scratch.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zymaro-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path = pattern;
  // Every user may read and write in it: some tests run a part as an unprivileged user.
  std::filesystem::permissions(path, std::filesystem::perms::all);
}

ScratchDir::~ScratchDir() {
  std::error_code error;
  std::filesystem::remove_all(path, error);
}

void ScratchDir::put(const std::string& name, const std::string& bytes) const {
  std::ofstream(at(name), std::ios::binary) << bytes;
}

std::string ScratchDir::get(const std::string& name) const {
  std::ifstream file(at(name), std::ios::binary);
  if (!file) return "(missing)";
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void ScratchDir::copy(const std::string& fromDirectory, const std::string& name) const {
  std::filesystem::copy_file(fromDirectory + "/" + name, at(name),
                             std::filesystem::copy_options::overwrite_existing);
}
