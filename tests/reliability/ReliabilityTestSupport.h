#ifndef TARVELIN_TESTS_RELIABILITY_RELIABILITYTESTSUPPORT_H
#define TARVELIN_TESTS_RELIABILITY_RELIABILITYTESTSUPPORT_H

// What the tests of the reliability analyses share: an interpreter of
// their own, a scratch directory to run in (the analyses write their
// results and log files to the current directory, and tests run in
// parallel), and a model of normal random variables with limit-state
// functions.

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <tcl.h>

#include "reliability/LimitStateFunction.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"

class TclInterpreter {
public:
    TclInterpreter() : interp(Tcl_CreateInterp()) {}
    ~TclInterpreter() { Tcl_DeleteInterp(interp); }
    TclInterpreter(const TclInterpreter &) = delete;
    TclInterpreter &operator=(const TclInterpreter &) = delete;

    // The result of a script, which must succeed.
    std::string eval(const char *script) {
        int code = Tcl_Eval(interp, script);
        std::string result = Tcl_GetStringResult(interp);
        return code == TCL_OK ? result : "error: " + result;
    }

    Tcl_Interp *interp;
};

// Makes a fresh directory current for the life of the object, and removes
// it with the files written into it.
class ScratchDirectory {
public:
    ScratchDirectory() {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here) != nullptr)
            previous = here;
        char pattern[] = "/tmp/tarvelin-reliability-XXXXXX";
        if (mkdtemp(pattern) != nullptr) {
            path = pattern;
            if (chdir(path.c_str()) != 0)
                path.clear();
        }
    }
    ~ScratchDirectory() {
        if (!previous.empty() && chdir(previous.c_str()) != 0)
            return;
        if (path.empty())
            return;
        if (DIR *dir = opendir(path.c_str())) {
            while (dirent *entry = readdir(dir)) {
                std::string name = entry->d_name;
                if (name != "." && name != "..")
                    std::remove((path + "/" + name).c_str());
            }
            closedir(dir);
        }
        rmdir(path.c_str());
    }
    ScratchDirectory(const ScratchDirectory &) = delete;
    ScratchDirectory &operator=(const ScratchDirectory &) = delete;

private:
    std::string previous;
    std::string path;
};

inline std::string fileText(const char *name) {
    std::ifstream file(name);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> fileLines(const char *name) {
    std::ifstream file(name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(file, line))
        lines.push_back(line);
    return lines;
}

struct NormalVariable {
    double mean;
    double stdv;
};

// Normal random variables 1..n and limit-state functions 1..m.
inline void fillModel(ReliabilityModel &model, const std::vector<NormalVariable> &variables,
                      const std::vector<std::string> &functions) {
    int tag = 1;
    for (const NormalVariable &v : variables)
        model.addRandomVariable(new NormalRV(tag++, v.mean, v.stdv));
    tag = 1;
    for (const std::string &expression : functions)
        model.addLimitStateFunction(new LimitStateFunction(tag++, expression.c_str()));
}

#endif
