#include "interpreter/builder/TclCommand.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/RecordingStream.h"

namespace {

int throwingHandler(ClientData, Tcl_Interp *, int, const char **) {
    throw std::bad_alloc();
}

TEST(TclCommand, AnEscapingAllocationFailureBecomesAnError) {
    Tcl_Interp *interp = Tcl_CreateInterp();
    registerCommand<throwingHandler>(interp, "grow");
    ConsoleRecorder console;
    EXPECT_EQ(Tcl_Eval(interp, "grow 1"), TCL_ERROR);
    EXPECT_EQ(console.text(), "WARNING grow - ran out of memory\n");
    Tcl_DeleteInterp(interp);
}

TEST(TclCommand, FormatNumberKeepsEveryCharacter) {
    EXPECT_EQ(formatNumber("%f", 1.5), "1.500000");
    EXPECT_EQ(formatNumber("%35.20f", 0.0).size(), 35u);
    // %f of 1e300 has 301 digits before the point.
    EXPECT_EQ(formatNumber("%f", 1e300).size(), 301u + 7u);
    EXPECT_EQ(formatNumber("%d", -42), "-42");
}

} // namespace

// Words beyond the int range are refused, also those Tcl would wrap into it.
TEST(TclCommand, IntegerWordsBeyondTheIntRangeAreRefused) {
    struct Case {
        const char *word;
        bool accepted;
        int value;
    };
    const Case cases[] = {
        {"7", true, 7},
        {" -12 ", true, -12},
        {"0x10", true, 16},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"4294967295", false, 0},
        {"-4294967295", false, 0},
        {"18446744073709551615", false, 0},
        {"-18446744073709551615", false, 0},
        {"0xFFFFFFFFFFFFFFFF", false, 0},
        {"99999999999999999999999", false, 0},
        {"1.0", false, 0},
        {"abc", false, 0},
        {"", false, 0},
    };
    Tcl_Interp *interp = Tcl_CreateInterp();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        int value = 99;
        EXPECT_EQ(getIntWord(interp, c.word, &value) == TCL_OK, c.accepted);
        EXPECT_EQ(value, c.accepted ? c.value : 99);
        EXPECT_EQ(getIntWord(nullptr, c.word, &value) == TCL_OK, c.accepted);
    }
    Tcl_DeleteInterp(interp);
}

// One warning names the command by its first word or its first two, the
// tag when there is one, the words, and the form after the naming words;
// no word ignored, no warning.
TEST(TclCommand, TheWarningOfIgnoredWordsNamesTheCommandTheWordsAndTheForm) {
    struct Case {
        std::vector<const char *> words;
        std::optional<int> tag;
        int first;
        const char *syntax;
        CommandName name;
        const char *expected;
    } cases[] = {
        {{"mass", "1", "1", "1", "7"},
         1,
         4,
         "nodeTag? [ndf values?]",
         CommandName::word,
         "WARNING mass 1: 7 is ignored; why: mass nodeTag? [ndf values?]\n"},
        {{"element", "quad", "1", "0.0", "1.8"},
         1,
         3,
         "eleTag? ...",
         CommandName::wordAndType,
         "WARNING element quad 1: 0.0 1.8 are ignored; why: element quad eleTag? ...\n"},
        {{"wipe", "all"},
         std::nullopt,
         1,
         "",
         CommandName::word,
         "WARNING wipe: all is ignored; why: wipe\n"},
        // The naming words are never among the ignored ones.
        {{"gFunEvaluator", "Basic", "extra"},
         std::nullopt,
         0,
         "",
         CommandName::wordAndType,
         "WARNING gFunEvaluator Basic: extra is ignored; why: gFunEvaluator Basic\n"},
        {{"mass", "1", "1", "1"}, 1, 4, "nodeTag? [ndf values?]", CommandName::word, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        ConsoleRecorder console;
        warnIgnoredWords(static_cast<int>(c.words.size()), c.words.data(), c.tag, c.first, "why",
                         c.syntax, c.name);
        EXPECT_EQ(console.text(), c.expected);
    }
}

// Words that need not be the last are named in the order given.
TEST(TclCommand, TheWarningOfIgnoredWordsTakesWordsFromAnywhere) {
    const char *words[] = {"region", "3", "-ele", "1", "x", "-node", "2", "y"};
    ConsoleRecorder console;
    warnIgnoredWords(words, 3, {4, 7}, "why", "tag? ...", CommandName::word);
    EXPECT_EQ(console.text(), "WARNING region 3: x y are ignored; why: region tag? ...\n");
    ConsoleRecorder quiet;
    warnIgnoredWords(words, 3, {}, "why", "tag? ...", CommandName::word);
    EXPECT_EQ(quiet.text(), "");
}

// The small decimal words that the element commands are full of are read
// without Tcl; every word gives what Tcl itself reads from it.
TEST(TclCommand, IntegerWordsReadAsTclReadsThem) {
    const char *words[] = {"0",         "-0",         "+0",         "+5",    "-7",         "42",
                           "999999999", "1000000000", "-123456789", "010",   "007",        "-08",
                           "1 ",        " 1",         "1a",         "-",     "+",          "--1",
                           "+-1",       "0b101",      "0o17",       "1_000", "12345678901"};
    Tcl_Interp *interp = Tcl_CreateInterp();
    for (const char *word : words) {
        SCOPED_TRACE(word);
        Tcl_Obj *object = Tcl_NewStringObj(word, -1);
        Tcl_IncrRefCount(object);
        Tcl_WideInt wide = 0;
        // Within the int range: beyond it getIntWord refuses (above).
        bool tclReads = Tcl_GetWideIntFromObj(nullptr, object, &wide) == TCL_OK &&
                        wide >= INT_MIN && wide <= INT_MAX;
        Tcl_DecrRefCount(object);
        int value = 99;
        bool read = getIntWord(interp, word, &value) == TCL_OK;
        EXPECT_EQ(read, tclReads);
        if (read) {
            EXPECT_EQ(value, wide);
        }
    }
    Tcl_DeleteInterp(interp);
}
