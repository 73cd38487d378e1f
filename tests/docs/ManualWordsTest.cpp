// Every word a user can write has an entry in the user's manual: every
// command the interpreter registers (at start-up, with a model builder,
// with the reliability and database commands, with a display) and every
// type word of every dispatcher's table. An entry is a heading of a
// docs/*.md file that holds the word in backticks.

#include <algorithm>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <tcl.h>

#include "interpreter/builder/TypeWords.h"
#include "interpreter/commands.h"
#include "interpreter/parsers/DisplayCommands.h"
#include "interpreter/parsers/ElementCommand.h"

namespace {

typedef std::map<std::string, std::set<std::string>> WordsByFamily;

// What a command runs: a command of Tcl's that the program replaces (its
// `load` is the nodal load) runs something else afterwards.
struct Procedure {
    Tcl_ObjCmdProc *objProc;
    Tcl_CmdProc *proc;
    bool operator!=(const Procedure &other) const {
        return objProc != other.objProc || proc != other.proc;
    }
};

Procedure procedureOf(Tcl_Interp *interp, const std::string &word) {
    Tcl_CmdInfo info;
    if (Tcl_GetCommandInfo(interp, word.c_str(), &info) == 0)
        return {nullptr, nullptr};
    return {info.objProc, info.proc};
}

std::set<std::string> commandsOf(Tcl_Interp *interp) {
    std::set<std::string> words;
    if (Tcl_Eval(interp, "info commands") != TCL_OK)
        return words;
    int count = 0;
    const char **list = nullptr;
    if (Tcl_SplitList(interp, Tcl_GetStringResult(interp), &count, &list) != TCL_OK)
        return words;
    for (int i = 0; i < count; i++)
        words.insert(list[i]);
    Tcl_Free(reinterpret_cast<char *>(list));
    return words;
}

// The commands of the program: what `info commands` lists beyond Tcl's own
// once the start-up commands are in and each command that registers more
// has run.
std::set<std::string> programCommands() {
    Tcl_Interp *interp = Tcl_CreateInterp();
    std::map<std::string, Procedure> tclOwn;
    for (const std::string &word : commandsOf(interp))
        tclOwn[word] = procedureOf(interp, word);
    std::set<std::string> all;
    auto collect = [&]() {
        for (const std::string &word : commandsOf(interp)) {
            auto own = tclOwn.find(word);
            if (own == tclOwn.end() || own->second != procedureOf(interp, word))
                all.insert(word);
        }
    };
    EXPECT_EQ(registerStartupCommands(interp), 0);
    collect();
    // The builders' words, the reliability commands, save and restore (the
    // first `database` registers them, whatever its words), the uniaxial
    // tester's words, and the view commands of a display.
    const char *const scripts[] = {"model basic -ndm 3 -ndf 6", "reliability", "catch database",
                                   "model test", "wipe"};
    for (const char *script : scripts) {
        EXPECT_EQ(Tcl_Eval(interp, script), TCL_OK)
            << script << ": " << Tcl_GetStringResult(interp);
        collect();
    }
    registerDisplayCommands(interp);
    collect();
    // `video` registers `play` once its player stands, which needs a
    // record and a window; `play` is the one word it adds.
    all.insert("play");
    Tcl_Eval(interp, "wipeReliability");
    Tcl_DeleteInterp(interp);
    return all;
}

WordsByFamily programWords() {
    WordsByFamily words;
    words["(commands)"] = programCommands();
    struct Family {
        const char *command;
        WordList (*words)();
    };
    const Family families[] = {
        {"analysis", analysisTypeWords},
        {"system", systemTypeWords},
        {"numberer", numbererTypeWords},
        {"constraints", handlerTypeWords},
        {"algorithm", algorithmTypeWords},
        {"test", testTypeWords},
        {"integrator", integratorTypeWords},
        {"eigen", eigenOptionWords},
        {"model", modelBuilderTypeWords},
        {"database", databaseTypeWords},
        {"sensitivityAlgorithm", sensitivityAlgorithmTypeWords},
        {"sensitivityIntegrator", sensitivityIntegratorTypeWords},
        {"pattern", patternTypeWords},
        {"eleLoad", elementLoadTypeWords},
        {"time series", seriesTypeWords},
        {"element", elementTypeWords},
        {"forceBeamColumn integration", forceBeamColumnIntegrationWords},
        {"uniaxialMaterial", uniaxialMaterialTypeWords},
        {"nDMaterial", ndMaterialTypeWords},
        {"section", sectionTypeWords},
        {"geomTransf", geomTransfTypeWords},
        {"patch", patchTypeWords},
        {"layer", layerTypeWords},
        {"recorder", recorderTypeWords},
        {"yieldSurface_BC", yieldSurfaceTypeWords},
        {"ysEvolutionModel", evolutionModelTypeWords},
        {"plasticMaterial", plasticMaterialTypeWords},
        {"cyclicModel", cyclicModelTypeWords},
        {"randomVariable", randomVariableTypeWords},
        {"reliability tools", reliabilityToolTypeWords},
    };
    for (const Family &family : families) {
        const WordList list = family.words();
        EXPECT_FALSE(list.empty()) << family.command << " has no words";
        words[family.command].insert(list.begin(), list.end());
    }
    return words;
}

// The words in backticks on the heading lines of the manual's chapters.
std::set<std::string> documentedWords(const std::string &folder) {
    std::set<std::string> words;
    DIR *directory = opendir(folder.c_str());
    if (directory == nullptr) {
        ADD_FAILURE() << "no manual at " << folder;
        return words;
    }
    std::vector<std::string> chapters;
    while (dirent *entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0)
            chapters.push_back(folder + "/" + name);
    }
    closedir(directory);
    for (const std::string &chapter : chapters) {
        std::ifstream file(chapter);
        std::string line;
        bool inBlock = false;
        while (std::getline(file, line)) {
            if (line.compare(0, 3, "```") == 0)
                inBlock = !inBlock;
            if (inBlock || line.empty() || line[0] != '#')
                continue;
            std::size_t open = line.find('`');
            while (open != std::string::npos) {
                std::size_t close = line.find('`', open + 1);
                if (close == std::string::npos)
                    break;
                std::istringstream span(line.substr(open + 1, close - open - 1));
                std::string word;
                while (span >> word)
                    words.insert(word);
                open = line.find('`', close + 1);
            }
        }
    }
    return words;
}

TEST(ManualWords, EveryWordOfTheProgramHasAnEntryInTheManual) {
    const WordsByFamily words = programWords();
    const std::set<std::string> documented = documentedWords(TARVELIN_SOURCE_DIR "/docs");

    std::ostringstream missing;
    for (const auto &family : words)
        for (const std::string &word : family.second)
            if (documented.count(word) == 0)
                missing << "  " << family.first << ": " << word << "\n";
    EXPECT_TRUE(missing.str().empty())
        << "these words have no heading with them in backticks in docs/*.md:\n"
        << missing.str();
}

} // namespace
