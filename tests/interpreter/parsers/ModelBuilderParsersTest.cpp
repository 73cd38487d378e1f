#include <gtest/gtest.h>

#include <string>

#include "ParserTestSupport.h"
#include "interpreter/parsers/ModelBuilderParsers.h"

namespace {

class ModelBuilderParsersTest : public ParserTest {};

// Every word the builder registers answers: its own words through their
// handlers, every other word through a row of the parsers' table. A row
// whose word the builder does not register would never be reached.
TEST_F(ModelBuilderParsersTest, EveryBuilderWordReachesAHandler) {
    makeBuilder(2, 3);
    for (int i = 0; i < TclModelBuilder::numCommandWords; i++) {
        const char *word = TclModelBuilder::commandWords[i];
        run(word);
        EXPECT_EQ(messages().find("no parser has been given"), std::string::npos) << word;
    }
    for (const BuilderParserRow &row : modelBuilderParsers) {
        bool registered = false;
        for (int i = 0; i < TclModelBuilder::numCommandWords; i++)
            registered = registered || std::string(row.word) == TclModelBuilder::commandWords[i];
        EXPECT_TRUE(registered) << row.word;
        EXPECT_NE(row.handler, nullptr) << row.word;
    }
}

} // namespace
