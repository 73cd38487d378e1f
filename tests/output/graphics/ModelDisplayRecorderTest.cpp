#include <gtest/gtest.h>

#include <string>

#include "DrawingElement.h"
#include "GraphicsTestSupport.h"
#include "core/RecordingStream.h"
#include "domain/Domain.h"
#include "domain/Node.h"
#include "output/RecorderTestSupport.h"
#include "output/graphics/ModelDisplayRecorder.h"

namespace {

// Nodes at (0, 0) and (4, 2) and an element drawing the line from (0, 0) to
// (4, 0). The default view is centred on (2, 1) with the window
// [-2.5, 2.5] both ways (0.625 of the largest extent, 4): in a 200-pixel
// window 40 pixels a unit, so the line runs over columns 20 to 179 on the
// edge 60 pixels above the bottom, lighting row 140 from the top.
struct FramedModel : Model {
    FramedModel() {
        addNode(new Node(1, 2, 0.0, 0.0));
        addNode(new Node(2, 2, 4.0, 2.0));
        element = new DrawingElement(7, 0.0, 0.0, 4.0, 0.0);
        addElement(element);
    }
    DrawingElement *element;
};

void lookDownZ(ModelDisplayRecorder &recorder) {
    recorder.setVPN(0, 0, 1);
    recorder.setVUP(0, 1, 0);
    recorder.setPRP(2, 1, 50);
}

BmpImage saved(ModelDisplayRecorder &recorder, const std::string &name) {
    std::remove((name + ".BMP").c_str());
    EXPECT_EQ(recorder.saveImage(name.c_str()), 0);
    BmpImage image;
    EXPECT_TRUE(image.read(name + ".BMP"));
    return image;
}

} // namespace

TEST(ModelDisplayRecorder, DefaultViewFramesTheModelAsItIsAtTheFirstDrawing) {
    FramedModel model;
    ModelDisplayRecorder recorder("model", 0, 0, 200, 200, model, 1);
    ASSERT_TRUE(recorder.hasWindow());
    lookDownZ(recorder);
    EXPECT_EQ(recorder.displayModel(1, 0, 1.0f), 0);
    BmpImage first = saved(recorder, "framed");
    EXPECT_EQ(first.inkSpan(140), std::make_pair(20, 179));
    EXPECT_EQ(first.inkCount(), 160);

    // A node far away added later leaves the view as it was.
    model.addNode(new Node(3, 2, 100.0, 0.0));
    recorder.displayModel(1, 0, 1.0f);
    EXPECT_EQ(saved(recorder, "framed-later").bytes, first.bytes);
}

TEST(ModelDisplayRecorder, RefusedViewValuesLeaveTheDefaultsInForce) {
    FramedModel model;
    ConsoleRecorder console;
    ModelDisplayRecorder recorder("refused", 0, 0, 200, 200, model, 1);
    lookDownZ(recorder);
    EXPECT_EQ(recorder.setViewWindow(1, -1, -1, 1), -1);
    EXPECT_EQ(recorder.setClippingPlanes(-5, 5), -1);
    recorder.displayModel(1, 0, 1.0f);
    EXPECT_EQ(saved(recorder, "refused").inkSpan(140), std::make_pair(20, 179));

    // Values the renderer takes replace the defaults: a window twice as
    // wide halves the line around the centre, columns 60 to 139.
    recorder.setViewWindow(-5, 5, -5, 5);
    recorder.displayModel(1, 0, 1.0f);
    BmpImage wider = saved(recorder, "wider");
    EXPECT_EQ(wider.inkSpan(120), std::make_pair(60, 139));
}

TEST(ModelDisplayRecorder, HandsItsModesAndFactorToEveryElementAndReportsFailures) {
    FramedModel model;
    ConsoleRecorder console;
    ModelDisplayRecorder recorder("modes", 0, 0, 100, 100, model, 0);
    lookDownZ(recorder);
    model.element->result = -3;
    EXPECT_EQ(recorder.displayModel(2, -1, 10.0f), 0); // the nodes drew last
    EXPECT_EQ(model.element->modes, std::vector<int>{2});
    EXPECT_EQ(model.element->factors, std::vector<float>{10.0f});
    EXPECT_EQ(console.text(), "Renderer::displayModel() - Element: \n7 failed to display itself\n");

    // Mode 0 asks no element; the nodes are then the last to answer.
    EXPECT_EQ(recorder.displayModel(0, 3, 1.0f), 0);
    EXPECT_EQ(model.element->modes.size(), 1u);
    // The nodes off: the element's answer is the recorder's.
    EXPECT_EQ(recorder.displayModel(1, 0, 1.0f), -3);
    // A commit draws with the modes last given.
    EXPECT_EQ(recorder.record(4, 0.5), -3);
    EXPECT_EQ(model.element->modes, (std::vector<int>{2, 1, 1}));
}

TEST(ModelDisplayRecorder, WipeClearsTheWindowBeforeEveryDrawing) {
    // The element's line scaled by the factor: (0, 0)-(4, 0), then
    // (0, 0)-(2, 0). Without wiping both stay on the picture.
    for (int wipe : {0, 1}) {
        FramedModel model;
        ModelDisplayRecorder recorder("wipe", 0, 0, 200, 200, model, wipe);
        lookDownZ(recorder);
        recorder.displayModel(1, 0, 1.0f);
        recorder.displayModel(1, 0, 0.5f);
        BmpImage image = saved(recorder, "wipe" + std::to_string(wipe));
        EXPECT_EQ(image.inkSpan(140), std::make_pair(20, wipe ? 99 : 179)) << wipe;
    }
}

TEST(ModelDisplayRecorder, ViewCommandsActOnTheNewestRecorderUntilAnyIsDeleted) {
    FramedModel model;
    EXPECT_EQ(ModelDisplayRecorder::current(), nullptr);
    auto *older = new ModelDisplayRecorder("older", 0, 0, 20, 20, model, 0);
    EXPECT_EQ(ModelDisplayRecorder::current(), older);
    auto *newer = new ModelDisplayRecorder("newer", 0, 0, 20, 20, model, 0);
    EXPECT_EQ(ModelDisplayRecorder::current(), newer);
    delete older;
    EXPECT_EQ(ModelDisplayRecorder::current(), nullptr);
    delete newer;
    EXPECT_EQ(ModelDisplayRecorder::current(), nullptr);
}

TEST(ModelDisplayRecorder, SavesAnotherRendererByItsTitle) {
    FramedModel model;
    ModelDisplayRecorder main("main", 0, 0, 30, 20, model, 0);
    ModelDisplayRecorder other("other", 0, 0, 50, 40, model, 0);
    std::remove("by-title.BMP");
    EXPECT_EQ(ModelDisplayRecorder::saveImage("main", "by-title"), 0);
    BmpImage image;
    ASSERT_TRUE(image.read("by-title.BMP"));
    EXPECT_EQ(image.width(), 30);
    EXPECT_EQ(image.height(), 20);
}
