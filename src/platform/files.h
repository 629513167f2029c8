// What the platform's reading and writing of data files share.
#pragma once

#include <string>

namespace platform {

// What the system said about a failed open, read or write, short and in lower case
// ("permission denied").
std::string SystemReason(int error);

}  // namespace platform
