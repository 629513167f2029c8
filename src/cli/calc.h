// zymaro-calc: every figure of the screens from the command line. The command runs on the
// platform backend installed (the program's own, or the headless test machine) and reads
// the data files by the same search path as the screens.
#pragma once

#include <string>
#include <vector>

namespace calc {

// Runs the command line (without the program's name). The output goes to out, all of it
// or none: on an error out stays empty and err holds the message. Returns the exit status:
// 0, 1 for a value outside its screen's range or a data file that cannot be used, 2 for a
// usage error.
int RunCalc(const std::vector<std::string>& arguments, std::string& out, std::string& err);

}  // namespace calc
