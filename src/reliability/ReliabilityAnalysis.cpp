/*
 * Opens and closes the results file and formats the boxes written into it. A box runs from
 * writeBoxStart, which resets the stream, through header, value and table lines to writeBoxEnd.
 * The helpers share only the stream's own state: adjustment, precision and notation stay set until
 * changed, whereas a width applies to the next output alone and so is set again before each value.
 */
#include "reliability/ReliabilityAnalysis.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <ostream>

#include "core/MessageStream.h"
#include "core/SystemReason.h"

namespace {
const char *const border =
    "#######################################################################";
const char *const blankLine =
    "#                                                                     #";
} // namespace

bool ReliabilityAnalysis::openResults(std::ofstream &file, const std::string &name,
                                      const char *who) {
    // Clears an older error, so that the message cannot report the reason of some earlier call.
    errno = 0;
    file.open(name, std::ios::out | std::ios::trunc);
    if (file.is_open())
        return true;
    const int error = errno;
    *consoleStream << who << " - could not open the results file " << name.c_str()
                   << systemReason(error) << ".\n";
    return false;
}

bool ReliabilityAnalysis::closeResults(std::ofstream &file, const std::string &name,
                                       const char *who) {
    // Closing flushes the last buffered text; the stream's failure state is sticky, so errors of
    // earlier writes show up here as well.
    file.close();
    if (!file.fail())
        return true;
    *consoleStream << who << " - could not write the results file " << name.c_str() << ".\n";
    return false;
}

void ReliabilityAnalysis::writeBoxStart(std::ostream &file) {
    // Replaces all format flags at once, which also drops a scientific or fixed notation left by a
    // table.
    file.flags(std::ios::dec | std::ios::skipws);
    file.precision(6);
    file.width(0);
    file.fill(' ');
    file << border << "\n";
}

void ReliabilityAnalysis::writeBoxEnd(std::ostream &file) {
    file << border << "\n\n\n";
    file.flush();
}

void ReliabilityAnalysis::writeBlankLine(std::ostream &file) {
    file << blankLine << "\n";
}

void ReliabilityAnalysis::writeHeader(std::ostream &file, const char *text, int number,
                                      const char *closing) {
    file << text;
    file.setf(std::ios::left, std::ios::adjustfield);
    file.width(4);
    file << number;
    file << closing << "\n";
}

void ReliabilityAnalysis::writeValueLine(std::ostream &file, const char *label, double value) {
    file << label;
    file.setf(std::ios::left, std::ios::adjustfield);
    file.precision(5);
    file.width(12);
    file << value;
    file << "  #"
         << "\n";
}

void ReliabilityAnalysis::writeValueLine(std::ostream &file, const char *label, int value) {
    file << label;
    file.setf(std::ios::left, std::ios::adjustfield);
    file.width(12);
    file << value;
    file << "  #"
         << "\n";
}

void ReliabilityAnalysis::writeSigned(std::ostream &file, double value, int precision, int width) {
    // The sign stands outside the field, so the digits of a column line up: -1.5 in width 6 takes
    // 7 characters, and so does 1.5.
    file << (value < 0.0 ? "-" : " ");
    file.setf(std::ios::left, std::ios::adjustfield);
    file.precision(precision);
    file.width(width);
    file << std::fabs(value);
}

void ReliabilityAnalysis::setScientific(std::ostream &file) {
    file.setf(std::ios::scientific, std::ios::floatfield);
}

void ReliabilityAnalysis::setFixed(std::ostream &file) {
    file.setf(std::ios::fixed, std::ios::floatfield);
}
