// Writing a data file back without ever losing it: the new text goes into a file made
// afresh beside the old one, is flushed to disk and renamed over it, so the name always
// holds a whole table, the old one or the new one. The version it replaces is kept under
// the name with the extension .BAK (HOPSAAU.BAK). A name that is a symbolic link is written
// through to the link's target, in the target's own directory.
#pragma once

#include <string>

namespace platform {

// Where the data file of this name is written: the current directory (the first of the
// search path) when it was read from there, else the user's data directory; "" when there
// is no user data directory.
std::string DataWriteDirectory(const std::string& name);

// How writing a data file went.
struct DataFileWrite {
  // ChangedOnDisk: the file is not the one last read by that name (another program changed,
  // made or removed it since), and nothing was written.
  // Unchanged: the file holds these bytes already, and nothing was written (so its .BAK
  // keeps the version before).
  enum Status { Written, Unchanged, ChangedOnDisk, Failed } status = Failed;
  // Written: where the file went: "the current directory", "the user data directory", or
  // the directory of a symbolic link's target.
  std::string place;
  std::string linkTarget;  // the file written when the name is a symbolic link, else ""
  // Failed: why, with the name ("Cannot write HOPSAAU.DAT: file too large"); a line end
  // parts a message too long for one line.
  std::string error;
};
// Writes the bytes as the data file of this name, making the user's data directory when
// needed. Unless anyway, a file that is not the one last read by that name is left as it
// is. On failure the old file is as it was.
DataFileWrite WriteDataTable(const std::string& name, const std::string& bytes, bool anyway);
// The same whatever the file holds now: false when it cannot, with the reason in error
// (true when the file holds the bytes already).
bool WriteDataFile(const std::string& name, const std::string& bytes, std::string& error);

// Writes the bytes as the file of this name in a folder of the user's data directory
// (designs/), made when needed: a new file beside the old, flushed and renamed over it, with
// no .BAK kept. False when it cannot, with the reason in error.
bool WriteUserFolderFile(const std::string& folder, const std::string& name,
                         const std::string& bytes, std::string& error);
// Where WriteUserFolderFile puts the file ("" when there is no user data directory).
std::string UserFolderPath(const std::string& folder, const std::string& name);

}  // namespace platform
