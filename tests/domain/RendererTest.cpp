/*
 * Checks how a renderer is found by its title and what a save returns. A renderer can be found
 * from its construction until its destruction, so the order and scope of the declarations decide
 * which one the static save reaches. The recording subclass keeps the file names, which shows both
 * the renderer that was reached and the one passed over.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/RecordingStream.h"
#include "output/RendererStub.h"

namespace {

// Remembers the files it was asked to save.
class SavingRenderer : public RendererStub {
public:
    explicit SavingRenderer(const char *title) : RendererStub(title) {}
    using RendererStub::saveImage;
    // Overriding the one-argument form alone would hide the static two-argument overload in this
    // class; the using declaration keeps it visible.
    int saveImage(const char *fileName) override {
        saved.push_back(fileName);
        return 0;
    }
    std::vector<std::string> saved;
};

} // namespace

TEST(Renderer, SavesTheImageOfTheRendererFoundByTitle) {
    SavingRenderer plot("plot");
    SavingRenderer model("model");
    EXPECT_EQ(Renderer::saveImage("model", "m1"), 0);
    EXPECT_EQ(model.saved, std::vector<std::string>{"m1"});
    EXPECT_TRUE(plot.saved.empty());
}

TEST(Renderer, SameTitleFindsTheLowerSlotAndFreedSlotsAreReused) {
    auto *first = new SavingRenderer("a");
    SavingRenderer second("b");
    SavingRenderer third("b");
    // Two renderers match b; second was built before third and holds the lower slot.
    Renderer::saveImage("b", "x");
    EXPECT_EQ(second.saved.size(), 1u);
    EXPECT_TRUE(third.saved.empty());

    // The first slot is free again; a new renderer titled b takes it and is
    // then found before the others.
    delete first;
    SavingRenderer fourth("b");
    Renderer::saveImage("b", "y");
    EXPECT_EQ(fourth.saved, std::vector<std::string>{"y"});
    EXPECT_EQ(second.saved.size(), 1u);
}

TEST(Renderer, SavingWithoutAFoundRendererOrAWriterFails) {
    ConsoleRecorder console;
    { SavingRenderer gone("gone"); }
    // The renderer died at the end of its block, and its title went with it.
    EXPECT_EQ(Renderer::saveImage("gone", "f"), -1);
    EXPECT_EQ(console.text(), "Renderer::saveImage - no renderer with title: gone found\n");

    // Titles are compared whole and case-sensitively.
    SavingRenderer model("model");
    console.clear();
    EXPECT_EQ(Renderer::saveImage("Model", "f"), -1);
    EXPECT_EQ(Renderer::saveImage("mode", "f"), -1);
    EXPECT_TRUE(model.saved.empty());

    RendererStub stub;
    console.clear();
    EXPECT_EQ(stub.saveImage("f"), -1);
    EXPECT_EQ(console.text(), "Renderer::saveImage - no default implementation provided\n");
}
