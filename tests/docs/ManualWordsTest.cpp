// Every word a user can write has an entry in the user's manual: every
// command the interpreter registers (at start-up, with a model builder,
// with the reliability and database commands, with a display) and every
// type word of every dispatcher's table. An entry is a heading of a
// docs/*.md file that holds the word in backticks.
//
// The manual's index (docs/index.md) lists every such word, in
// alphabetical order, with a link to each entry that holds it; every link
// of the manual leads to a heading or a file that is there; and each
// chapter's line of examples links scripts of examples/ that use its words.

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <sys/stat.h>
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

// Gathered once: some commands register their words only the first time
// they run in the process (`database` its `save` and `restore`).
WordsByFamily gatherProgramWords() {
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

const WordsByFamily &programWords() {
    static const WordsByFamily words = gatherProgramWords();
    return words;
}

// One heading of a chapter: its level, its text, the anchor a link to it
// names, and the words it holds in backticks.
struct Heading {
    int level = 0;
    std::string text;
    std::string anchor;
    std::vector<std::string> words;
};

// A chapter of the manual: its file name, its lines, and its headings in
// order. Lines inside fenced blocks are marked, so that a script's
// comments are taken for neither headings nor links.
struct Chapter {
    std::string name;
    std::vector<std::string> lines;
    std::vector<bool> inBlock;
    std::vector<Heading> headings;
    std::set<std::string> anchors;
};

std::vector<std::string> backtickedWords(const std::string &line) {
    std::vector<std::string> words;
    std::size_t open = line.find('`');
    while (open != std::string::npos) {
        std::size_t close = line.find('`', open + 1);
        if (close == std::string::npos)
            break;
        std::istringstream span(line.substr(open + 1, close - open - 1));
        std::string word;
        while (span >> word)
            words.push_back(word);
        open = line.find('`', close + 1);
    }
    return words;
}

std::string withoutBackticks(const std::string &text) {
    std::string plain;
    for (char c : text)
        if (c != '`')
            plain += c;
    return plain;
}

// The anchor a Markdown viewer gives a heading: its text in lower case,
// blanks turned into hyphens, the letters, digits, hyphens and underscores
// kept and every other sign dropped (the backticks, commas, parentheses,
// and of the characters beyond ASCII the dashes, quotes and signs of the
// general punctuation block and of Latin-1).
std::string anchorOf(const std::string &text) {
    std::string anchor;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (std::isalnum(c))
                anchor += static_cast<char>(std::tolower(c));
            else if (c == ' ')
                anchor += '-';
            else if (c == '-' || c == '_')
                anchor += static_cast<char>(c);
            i++;
            continue;
        }
        const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned codePoint = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (std::size_t k = 1; k < length && i + k < text.size(); k++)
            codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        const bool sign = (codePoint >= 0x2000 && codePoint <= 0x206F) ||
                          (codePoint >= 0xA0 && codePoint <= 0xBF) || codePoint == 0xD7 ||
                          codePoint == 0xF7;
        if (!sign)
            anchor.append(text, i, length);
        i += length;
    }
    return anchor;
}

std::vector<Chapter> readManual(const std::string &folder) {
    std::vector<Chapter> chapters;
    DIR *directory = opendir(folder.c_str());
    if (directory == nullptr) {
        ADD_FAILURE() << "no manual at " << folder;
        return chapters;
    }
    std::vector<std::string> names;
    while (dirent *entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name.size() > 3 && name.compare(name.size() - 3, 3, ".md") == 0)
            names.push_back(name);
    }
    closedir(directory);
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) {
        Chapter chapter;
        chapter.name = name;
        std::ifstream file(folder + "/" + name);
        std::string line;
        bool inBlock = false;
        // A second heading of the same text gets "-1", a third "-2", ...
        std::map<std::string, int> repeats;
        while (std::getline(file, line)) {
            const bool fence = line.compare(0, 3, "```") == 0;
            if (fence)
                inBlock = !inBlock;
            chapter.lines.push_back(line);
            chapter.inBlock.push_back(inBlock || fence);
            if (inBlock || fence || line.empty() || line[0] != '#')
                continue;
            Heading heading;
            while (heading.level < static_cast<int>(line.size()) && line[heading.level] == '#')
                heading.level++;
            std::size_t first = line.find_first_not_of(' ', heading.level);
            std::size_t last = line.find_last_not_of(' ');
            heading.text = first == std::string::npos ? "" : line.substr(first, last - first + 1);
            const std::string base = anchorOf(withoutBackticks(heading.text));
            std::string anchor = base;
            while (chapter.anchors.count(anchor) != 0)
                anchor = base + "-" + std::to_string(++repeats[base]);
            heading.anchor = anchor;
            heading.words = backtickedWords(line);
            chapter.anchors.insert(anchor);
            chapter.headings.push_back(heading);
        }
        chapters.push_back(chapter);
    }
    return chapters;
}

// The words in backticks on the heading lines of the manual's chapters.
std::set<std::string> documentedWords(const std::vector<Chapter> &manual) {
    std::set<std::string> words;
    for (const Chapter &chapter : manual)
        for (const Heading &heading : chapter.headings)
            words.insert(heading.words.begin(), heading.words.end());
    return words;
}

const std::string manualFolder = TARVELIN_SOURCE_DIR "/docs";
const char *const indexName = "index.md";

TEST(ManualWords, EveryWordOfTheProgramHasAnEntryInTheManual) {
    const WordsByFamily &words = programWords();
    const std::set<std::string> documented = documentedWords(readManual(manualFolder));

    std::ostringstream missing;
    for (const auto &family : words)
        for (const std::string &word : family.second)
            if (documented.count(word) == 0)
                missing << "  " << family.first << ": " << word << "\n";
    EXPECT_TRUE(missing.str().empty())
        << "these words have no heading with them in backticks in docs/*.md:\n"
        << missing.str();
}

// The links of a line, as the targets between "](" and ")".
std::vector<std::string> linksOf(const std::string &line) {
    std::vector<std::string> targets;
    std::size_t at = line.find("](");
    while (at != std::string::npos) {
        std::size_t close = line.find(')', at + 2);
        if (close == std::string::npos)
            break;
        targets.push_back(line.substr(at + 2, close - at - 2));
        at = line.find("](", close);
    }
    return targets;
}

bool exists(const std::string &path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

TEST(ManualWords, EveryLinkOfTheManualLeadsToAHeadingOrAFile) {
    const std::vector<Chapter> manual = readManual(manualFolder);
    std::map<std::string, const Chapter *> byName;
    for (const Chapter &chapter : manual)
        byName[chapter.name] = &chapter;
    std::ostringstream broken;
    for (const Chapter &chapter : manual) {
        for (std::size_t n = 0; n < chapter.lines.size(); n++) {
            if (chapter.inBlock[n])
                continue;
            for (const std::string &target : linksOf(chapter.lines[n])) {
                if (target.compare(0, 7, "http://") == 0 || target.compare(0, 8, "https://") == 0)
                    continue;
                const std::size_t hash = target.find('#');
                const std::string file = target.substr(0, hash);
                const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
                const Chapter *to = file.empty() ? &chapter : nullptr;
                if (to == nullptr && byName.count(file) != 0)
                    to = byName[file];
                bool found = false;
                if (to != nullptr)
                    found = anchor.empty() || to->anchors.count(anchor) != 0;
                else
                    found = anchor.empty() && exists(manualFolder + "/" + file);
                if (!found)
                    broken << "  " << chapter.name << ":" << n + 1 << ": " << target << "\n";
            }
        }
    }
    EXPECT_TRUE(broken.str().empty()) << "these links lead to no heading or file of docs/:\n"
                                      << broken.str();
}

// Whether a heading says more than its words: "Errors of `model`" does,
// "`BandGeneral` (also `BandGEN`)" does not.
bool saysMore(const Heading &heading) {
    std::string outside;
    bool inSpan = false;
    for (char c : heading.text) {
        if (c == '`')
            inSpan = !inSpan;
        else if (!inSpan)
            outside += std::isalnum(static_cast<unsigned char>(c)) ? c : ' ';
    }
    std::istringstream stream(outside);
    std::string word;
    while (stream >> word)
        if (word != "also")
            return true;
    return false;
}

// Where an entry of a word sits, for the link's text: a heading that says
// more than its words, or names a command with its type (`recorder
// display`), names itself; otherwise the words of the nearest heading
// above that holds words (its command, as `uniaxialMaterial` above
// `Steel01`), else the nearest section above ("Quads"), else the chapter.
std::string entryLabel(const Chapter &chapter, std::size_t index) {
    const Heading &entry = chapter.headings[index];
    const std::string text = withoutBackticks(entry.text);
    if (saysMore(entry) || entry.text.find(' ') < entry.text.find('`', 1))
        return text;
    std::string section;
    int above = entry.level;
    for (std::size_t k = index; k-- > 0;) {
        const Heading &heading = chapter.headings[k];
        if (heading.level >= above)
            continue;
        above = heading.level;
        if (!heading.words.empty() && heading.level > 1) {
            std::string label;
            for (const std::string &word : heading.words)
                label += (label.empty() ? "" : " ") + word;
            return label;
        }
        if (heading.level > 1 && section.empty())
            section = withoutBackticks(heading.text);
        if (heading.level == 1)
            return section.empty() ? withoutBackticks(heading.text) : section;
    }
    return section.empty() ? chapter.name : section;
}

// The order of the index: by the word in lower case without the hyphen
// that starts an option word, then as written.
std::string indexKey(const std::string &word) {
    std::string key;
    for (char c : word.substr(word[0] == '-' ? 1 : 0))
        key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return key + '\x01' + word;
}

TEST(ManualWords, TheIndexListsEveryWordWithEachOfItsEntries) {
    const std::vector<Chapter> manual = readManual(manualFolder);
    std::set<std::string> words;
    for (const auto &family : programWords())
        words.insert(family.second.begin(), family.second.end());

    // Every entry of each word: the headings that hold it, with the text
    // a link to it would show.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> entries;
    const Chapter *index = nullptr;
    for (const Chapter &chapter : manual) {
        if (chapter.name == indexName) {
            index = &chapter;
            continue;
        }
        for (std::size_t k = 0; k < chapter.headings.size(); k++) {
            const Heading &heading = chapter.headings[k];
            std::set<std::string> seen;
            for (const std::string &word : heading.words)
                if (words.count(word) != 0 && seen.insert(word).second)
                    entries[word].push_back(
                        {chapter.name + "#" + heading.anchor, entryLabel(chapter, k)});
        }
    }
    auto lineOf = [&](const std::string &word) {
        std::string line = "- `" + word + "`:";
        const auto &list = entries[word];
        for (std::size_t k = 0; k < list.size(); k++)
            line += std::string(k == 0 ? " " : ", ") + "[" + list[k].second + "](" + list[k].first +
                    ")";
        return line;
    };
    ASSERT_NE(index, nullptr) << "docs/" << indexName << " is missing";

    // The index's lines of words: "- `word`: [where](chapter.md#anchor), ...".
    std::ostringstream problems;
    std::map<std::string, std::set<std::string>> listed;
    std::string previous;
    for (std::size_t n = 0; n < index->lines.size(); n++) {
        const std::string &line = index->lines[n];
        if (index->inBlock[n] || line.compare(0, 3, "- `") != 0)
            continue;
        const std::size_t close = line.find('`', 3);
        if (close == std::string::npos)
            continue;
        const std::string word = line.substr(3, close - 3);
        if (words.count(word) == 0) {
            problems << "  line " << n + 1 << ": `" << word << "` is no word of the program\n";
            continue;
        }
        if (listed.count(word) != 0)
            problems << "  line " << n + 1 << ": `" << word << "` is listed twice\n";
        if (!previous.empty() && indexKey(word) < indexKey(previous))
            problems << "  line " << n + 1 << ": `" << word << "` comes before `" << previous
                     << "` in alphabetical order\n";
        previous = word;
        for (const std::string &target : linksOf(line))
            listed[word].insert(target);
    }
    for (const std::string &word : words) {
        std::set<std::string> expected;
        for (const auto &entry : entries[word])
            expected.insert(entry.first);
        if (listed.count(word) == 0)
            problems << "  `" << word << "` is missing; its line:\n    " << lineOf(word) << "\n";
        else if (listed[word] != expected)
            problems << "  `" << word << "` does not link each of its entries once; its line:\n    "
                     << lineOf(word) << "\n";
    }
    EXPECT_TRUE(problems.str().empty()) << "docs/" << indexName << ":\n" << problems.str();
}

// The command words and their type words in a script: the first two words
// of each command (at the start of a line, after ";", "{" or "[").
std::set<std::string> scriptWords(const std::string &path) {
    std::set<std::string> words;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#')
            continue;
        std::string segment;
        auto take = [&]() {
            std::istringstream stream(segment);
            std::string word;
            for (int k = 0; k < 2 && stream >> word; k++) {
                while (!word.empty() && (word.back() == '}' || word.back() == ']'))
                    word.pop_back();
                if (!word.empty())
                    words.insert(word);
            }
            segment.clear();
        };
        for (char c : line) {
            if (c == ';' || c == '{' || c == '[')
                take();
            else
                segment += c;
        }
        take();
    }
    return words;
}

// Each chapter with entries has one line "**Examples.** ..." that links the
// scripts of examples/ using its words, or examples/ itself when every
// script uses them, or none. Each script it links uses at least one word
// of the chapter's headings, and each script is linked from some chapter.
TEST(ManualWords, EachChapterLinksTheExamplesThatUseItsWords) {
    const std::vector<Chapter> manual = readManual(manualFolder);
    const std::string examples = TARVELIN_SOURCE_DIR "/examples";
    std::map<std::string, std::set<std::string>> scripts;
    DIR *directory = opendir(examples.c_str());
    ASSERT_NE(directory, nullptr) << "no folder " << examples;
    while (dirent *entry = readdir(directory)) {
        std::string name = entry->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tcl") == 0)
            scripts[name] = scriptWords(examples + "/" + name);
    }
    closedir(directory);

    std::ostringstream problems;
    std::set<std::string> linked;
    const std::string marker = "**Examples.**";
    for (const Chapter &chapter : manual) {
        std::set<std::string> words;
        for (const Heading &heading : chapter.headings)
            words.insert(heading.words.begin(), heading.words.end());
        if (chapter.name == indexName || words.empty())
            continue;
        // The line and the lines of its paragraph.
        std::vector<std::string> targets;
        int count = 0;
        for (std::size_t n = 0; n < chapter.lines.size(); n++) {
            if (chapter.inBlock[n] || chapter.lines[n].compare(0, marker.size(), marker) != 0)
                continue;
            count++;
            for (std::size_t k = n; k < chapter.lines.size() && !chapter.lines[k].empty(); k++)
                for (const std::string &target : linksOf(chapter.lines[k]))
                    targets.push_back(target);
        }
        if (count != 1) {
            problems << "  " << chapter.name << " has " << count << " lines starting " << marker
                     << "\n";
            continue;
        }
        std::vector<std::string> named;
        for (const std::string &target : targets) {
            if (target == "../examples" || target == "../examples/") {
                for (const auto &script : scripts)
                    named.push_back(script.first);
            } else if (target.compare(0, 12, "../examples/") == 0) {
                named.push_back(target.substr(12));
            }
        }
        for (const std::string &name : named) {
            auto script = scripts.find(name);
            if (script == scripts.end()) {
                problems << "  " << chapter.name << " links " << name
                         << ", which is not in examples/\n";
                continue;
            }
            linked.insert(name);
            const bool uses = std::any_of(script->second.begin(), script->second.end(),
                                          [&](const std::string &w) { return words.count(w); });
            if (!uses)
                problems << "  " << chapter.name << " links " << name
                         << ", which uses none of its words\n";
        }
    }
    for (const auto &script : scripts)
        if (linked.count(script.first) == 0)
            problems << "  examples/" << script.first << " is linked from no chapter\n";
    EXPECT_TRUE(problems.str().empty()) << problems.str();
}

} // namespace
