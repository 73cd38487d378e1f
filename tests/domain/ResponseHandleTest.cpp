/*
 * Checks that a response handle asks its element again at each request and prints the record it
 * holds. The handle passes its own Information to the element, which fills it according to the
 * response number. The vector or matrix given to the constructor fixes the kind and shape of the
 * record beforehand; without it the value is refused and nothing is printed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Matrix.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "domain/ResponseHandle.h"

namespace {

// Stands for an element: it knows response 1 (a vector of three forces) and
// response 2 (a 2 x 2 tangent).
struct FakeElement {
    // Changed between two requests to show that the handle does not keep an old result.
    double scale = 1.0;
    int getResponse(int responseID, Information &info) {
        if (responseID == 1) {
            Vector forces(3);
            for (int i = 0; i < 3; i++)
                forces(i) = scale * (i + 1);
            return info.setVector(forces);
        }
        if (responseID == 2) {
            Matrix k(2, 2);
            k(0, 0) = 4 * scale;
            k(0, 1) = -1;
            k(1, 0) = -1;
            k(1, 1) = 4 * scale;
            return info.setMatrix(k);
        }
        return -1;
    }
};

class FakeHandle : public ResponseHandle {
public:
    // No shape reaches the base here, so the record has no place for the element's value.
    FakeHandle(FakeElement &element, int responseID) : element(element), responseID(responseID) {}
    FakeHandle(FakeElement &element, int responseID, const Vector &shape)
        : ResponseHandle(shape), element(element), responseID(responseID) {}
    FakeHandle(FakeElement &element, int responseID, const Matrix &shape)
        : ResponseHandle(shape), element(element), responseID(responseID) {}
    int getResponse() override { return element.getResponse(responseID, getInformation()); }

private:
    FakeElement &element;
    int responseID;
};

// The console stream ends up on standard error, so the capture has to surround the print call.
std::string printed(ResponseHandle &handle) {
    testing::internal::CaptureStderr();
    handle.print(*consoleStream, 7);
    return testing::internal::GetCapturedStderr();
}

TEST(ResponseHandle, RefillsTheRecordAtEveryRequest) {
    FakeElement element;
    FakeHandle handle(element, 1, Vector(3));
    ASSERT_EQ(handle.getResponse(), 0);
    EXPECT_EQ(printed(handle), "1 2 3 ");
    element.scale = 0.5;
    ASSERT_EQ(handle.getResponse(), 0);
    EXPECT_EQ(printed(handle), "0.5 1 1.5 ");
    EXPECT_EQ(handle.getInformation().getData()(2), 1.5);
}

TEST(ResponseHandle, MatrixTemplatePrintsOneLinePerRowToAFile) {
    FakeElement element;
    FakeHandle handle(element, 2, Matrix(2, 2));
    ASSERT_EQ(handle.getResponse(), 0);
    std::string name = std::string(::testing::TempDir()) + "response_handle.out";
    {
        // The stream's block ends before the file is read back: its destructor flushes and closes
        // the file.
        std::ofstream file(name);
        handle.print(file, 0);
    }
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "4 -1 \n-1 4 \n");
    std::remove(name.c_str());
}

TEST(ResponseHandle, RecordWithoutTemplateRefusesTheValue) {
    FakeElement element;
    FakeHandle handle(element, 1);
    EXPECT_EQ(handle.getResponse(), -1);
    EXPECT_EQ(printed(handle), "");
    // The template would fit a vector, but the element does not know response 9 and its -1 comes
    // back through the handle.
    FakeHandle unknown(element, 9, Vector(3));
    EXPECT_LT(unknown.getResponse(), 0);
}

} // namespace
