// Data files that are no plain readable file, as hostile users and odd machines leave them
// where the program looks for its tables: a directory, a FIFO, a device, a file nobody may
// read, a symbolic link loop, a file far too large. Each is made in a directory of the
// test's own, with the error the program names it by.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

enum class BadFile { Directory, Fifo, Device, Unreadable, LinkLoop, TooLarge };

// Every kind, for tables of cases.
const std::vector<BadFile>& AllBadFiles();
// What the kind is, for failure messages.
const char* Describe(BadFile kind);
// The error that names a data file of this kind.
std::string BadFileError(BadFile kind, const std::string& name);

// Copies every file of the source directory into the directory (readable by everyone).
void CopyFiles(const std::filesystem::path& source, const std::filesystem::path& directory);
// Puts an entry of this kind by this name in the directory, in place of any file there.
void MakeBadFile(const std::filesystem::path& directory, const std::string& name, BadFile kind);

// Runs the code, as an unprivileged user when the tests run as root (root may read a file
// whatever its permissions); false when it failed a test expectation or did not end.
bool RunUnprivileged(const std::function<void()>& code);
