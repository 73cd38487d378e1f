/*
 * Builds the suffix with its own leading blank, so callers append it directly to their text.
 */
#include "core/SystemReason.h"

#include <cstring>

std::string systemReason(int errorNumber) {
    if (errorNumber == 0)
        return std::string();
    return std::string(" (") + std::strerror(errorNumber) + ")";
}
