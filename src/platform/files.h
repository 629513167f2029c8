// What the platform's reading and writing of data files share.
#pragma once

#include <cstddef>
#include <string>

#include "platform/platform.h"

namespace platform {

// What the last successful read of a data file by its name found: the directory it came
// from and a hash of its bytes, so a writer can tell whether the file is still the one read.
struct DataFileStamp {
  std::string directory;
  size_t contentHash = 0;
};
size_t ContentHash(const std::string& bytes);
// False when no read of that name succeeded since the machine started (or the last write).
bool LastRead(const std::string& name, DataFileStamp& stamp);
// Records what a read or a write of the name left in the directory.
void RememberContent(const std::string& name, const std::string& directory,
                     const std::string& bytes);
// Forgets every read (a new machine starts).
void ForgetReads();
// Finds and reads a data file as ReadDataFile does, without recording the read.
DataFileRead FindDataFile(const std::string& name, std::string& bytes);

// What the system said about a failed open, read or write, short and in lower case
// ("permission denied").
std::string SystemReason(int error);

}  // namespace platform
