#include "interpreter/builder/WordTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <tcl.h>

#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "interpreter/builder/TclModelBuilder.h"

namespace {

int one() {
    return 1;
}
int two() {
    return 2;
}

typedef int (*Handler)();
const WordRow<Handler> firstRows[] = {{"Elastic", one}, {"ElasticPP", two}, {"Later", nullptr}};
const WordRow<Handler> secondRows[] = {{"Later", two}, {"Steel01", two}, {"Elastic", two}};
const WordTable<WordRow<Handler>> first = firstRows;
const WordTable<WordRow<Handler>> second = secondRows;
const WordTable<WordRow<Handler>> *const chain[] = {&first, &second};

TEST(WordTable, WordsMatchWholeAndByCase) {
    EXPECT_EQ(handlerOf(findWord(first, "Elastic")), one);
    EXPECT_EQ(handlerOf(findWord(first, "ElasticPP")), two);
    for (const char *word : {"elastic", "Elast", "ElasticP", "ElasticPPGap", "", "Elastic "})
        EXPECT_EQ(findWord(first, word), nullptr) << word;
    EXPECT_EQ(findWord(first, nullptr), nullptr);
}

TEST(WordTable, ARowStillToComeAnswersAsAnUnknownWord) {
    ASSERT_NE(findWord(first, "Later"), nullptr);
    EXPECT_EQ(handlerOf(findWord(first, "Later")), nullptr);
    EXPECT_EQ(handlerOf(findWord(first, "Unknown")), nullptr);
}

// The words a table answers are the ones a user can write: a row still to
// come is left out, a row of a plain value (no handler) always counts.
TEST(WordTable, ItsWordsAreTheRowsThatAreBuilt) {
    const WordList built = wordsOf(first);
    const std::vector<std::string> words(built.begin(), built.end());
    EXPECT_EQ(words, (std::vector<std::string>{"Elastic", "ElasticPP"}));

    enum class Kind { A, B };
    const WordRow<Kind> kinds[] = {{"a", Kind::A}, {"b", Kind::B}};
    const WordList kindWords = wordsOf(kinds);
    EXPECT_EQ(std::vector<std::string>(kindWords.begin(), kindWords.end()),
              (std::vector<std::string>{"a", "b"}));
}

// The first table that names the word decides, even when its row is still
// to come: a later table's row for the same word is never reached.
TEST(WordTable, AChainTakesTheFirstTableThatNamesTheWord) {
    EXPECT_EQ(handlerOf(findWord(chain, "Elastic")), one);
    EXPECT_EQ(handlerOf(findWord(chain, "Steel01")), two);
    EXPECT_EQ(handlerOf(findWord(chain, "Later")), nullptr);
    EXPECT_EQ(findWord(chain, "Concrete01"), nullptr);
}

int seenArgc = 0;
Domain *seenDomain = nullptr;
TclModelBuilder *seenBuilder = nullptr;

int recordingParser(ClientData, Tcl_Interp *, int argc, const char **, Domain *domain,
                    TclModelBuilder *builder) {
    seenArgc = argc;
    seenDomain = domain;
    seenBuilder = builder;
    return TCL_OK;
}

const BuilderParserRow testParserRows[] = {{"element", recordingParser}};
const WordTable<BuilderParserRow> testParsers = testParserRows;

// The builder forwards a word to the parser handed over for it, with its
// Domain and itself; a word with no parser fails with a message instead of
// reaching nothing.
TEST(WordTable, TheBuilderForwardsToTheParsersItWasGiven) {
    Tcl_Interp *interp = Tcl_CreateInterp();
    Domain domain;
    {
        TclModelBuilder::setParsers(testParsers);
        TclModelBuilder builder(domain, interp, 2, 3);
        ConsoleRecorder console;
        EXPECT_EQ(Tcl_Eval(interp, "element truss 1 2 3"), TCL_OK);
        EXPECT_EQ(seenArgc, 5);
        EXPECT_EQ(seenDomain, &domain);
        EXPECT_EQ(seenBuilder, &builder);

        EXPECT_EQ(Tcl_Eval(interp, "section Elastic 1"), TCL_ERROR);
        EXPECT_EQ(console.text(), "WARNING section - no parser has been given for this word\n");
    }
    Tcl_DeleteInterp(interp);
}

} // namespace
