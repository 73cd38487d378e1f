#ifndef TARVELIN_TESTS_OUTPUT_RECORDERTESTSUPPORT_H
#define TARVELIN_TESTS_OUTPUT_RECORDERTESTSUPPORT_H

// Helpers of the recorder tests: reading a written file back, and the
// "%26.16e" field a node recorder writes, formatted by the C library.

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "domain/Domain.h"

// The domain's destructor leaves its nodes to clearAll.
struct Model : Domain {
    ~Model() override { clearAll(); }
};

inline std::vector<std::string> readLines(const std::string &name) {
    std::vector<std::string> lines;
    std::ifstream in(name);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

inline std::string readFile(const std::string &name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool fileExists(const std::string &name) {
    std::ifstream in(name);
    return in.good();
}

inline std::string field(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%26.16e ", value);
    return text;
}

#endif
