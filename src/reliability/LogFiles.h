#ifndef TARVELIN_RELIABILITY_LOGFILES_H
#define TARVELIN_RELIABILITY_LOGFILES_H

// The log files of the design-point search pieces (the convergence checks,
// the Armijo rule, the search's design-point print): each is opened, emptied,
// in the current directory the first time it is needed, and stays open until
// the program ends, so that a run's searches all land in one file.

#include <fstream>

namespace logFiles {

std::ofstream &stream(const char *name);

} // namespace logFiles

#endif
