// Writing a data file back without ever losing it: the new text goes into a file beside the
// old one, is flushed to disk and renamed over it, so the name always holds a whole table,
// the old one or the new one. The version it replaces is kept under the name with
// the extension .BAK (HOPSAAU.BAK).
#pragma once

#include <string>

namespace platform {

// Where the data file of this name is written: the current directory (the first of the
// search path) when a read takes it from there, else the user's data directory; "" when
// there is no user data directory.
std::string DataWriteDirectory(const std::string& name);
// Writes the bytes as the data file of this name, creating the user's data directory when
// needed. False when it cannot, with the reason in error ("Cannot write HOPSAAU.DAT:
// permission denied"); the old file is then as it was.
bool WriteDataFile(const std::string& name, const std::string& bytes, std::string& error);

// Writes the bytes as the file of this name in a folder of the user's data directory
// (designs/), made when needed: a new file beside the old, flushed and renamed over it, with
// no .BAK kept. False when it cannot, with the reason in error.
bool WriteUserFolderFile(const std::string& folder, const std::string& name,
                         const std::string& bytes, std::string& error);
// Where WriteUserFolderFile puts the file ("" when there is no user data directory).
std::string UserFolderPath(const std::string& folder, const std::string& name);

}  // namespace platform
