#ifndef TARVELIN_RELIABILITY_RELIABILITYANALYSIS_H
#define TARVELIN_RELIABILITY_RELIABILITYANALYSIS_H

// A reliability analysis: made by its run command from tools that already
// exist, run once, it writes a results file of boxes and leaves its results
// in the limit-state functions. The helpers write the box format all results
// files share: 71-character lines framed by "#", a header with the function
// number, labelled values, and signed table columns. They set the
// adjustment, precision and width before each value; a table switches the
// notation for its columns. Every box starts from the stream's format of a
// fresh file, so that a value line reads alike in the first box and in the
// tenth: a table's fixed notation left over from the box before would print
// a far-tail pf1 of 2.75e-89 as "0.00000".

#include <iosfwd>
#include <string>

class ReliabilityAnalysis {
public:
    virtual ~ReliabilityAnalysis() = default;

    // 0 on success, -1 on failure (after a message).
    virtual int analyze() = 0;

protected:
    // Opens the results file for writing, or says that it cannot (who names
    // the analysis) and gives false: results written nowhere are no results,
    // so an analysis opens its file before it computes anything.
    static bool openResults(std::ofstream &file, const std::string &name, const char *who);
    // Closes it; false after a message when what was written did not all
    // reach the file (a full disk, a file that went away).
    static bool closeResults(std::ofstream &file, const std::string &name, const char *who);

    // Gives the stream back the format of a fresh file (general notation,
    // precision 6, right adjustment, no width), then the 71 "#" line that
    // opens a box.
    static void writeBoxStart(std::ostream &file);
    // The 71 "#" line and the two empty lines that end a box.
    static void writeBoxEnd(std::ostream &file);
    static void writeBlankLine(std::ostream &file);
    // text, the number left-adjusted in 4 characters, closing.
    static void writeHeader(std::ostream &file, const char *text, int number, const char *closing);
    // A 56-character label, the value left-adjusted in 12 characters with
    // precision 5, and "  #".
    static void writeValueLine(std::ostream &file, const char *label, double value);
    static void writeValueLine(std::ostream &file, const char *label, int value);
    // A blank or "-", then the absolute value in the field.
    static void writeSigned(std::ostream &file, double value, int precision, int width);
    static void setScientific(std::ostream &file);
    static void setFixed(std::ostream &file);
};

#endif
