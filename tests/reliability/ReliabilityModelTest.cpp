#include <gtest/gtest.h>

#include <string>

#include "core/RecordingStream.h"
#include "reliability/CorrelationCoefficient.h"
#include "reliability/NormalRV.h"
#include "reliability/ReliabilityModel.h"

namespace {

// A normal variable that counts its destruction.
class CountedRV : public NormalRV {
public:
    CountedRV(int tag, int &deleted) : NormalRV(tag, 0.0, 1.0), deleted(deleted) {}
    ~CountedRV() override { ++deleted; }

private:
    int &deleted;
};

} // namespace

TEST(ReliabilityModel, FreshModelIsEmpty) {
    ReliabilityModel model;
    EXPECT_EQ(model.getNumberOfRandomVariables(), 0);
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 0);
    EXPECT_EQ(model.getNumberOfLimitStateFunctions(), 0);
    EXPECT_EQ(model.getNumberOfRandomVariablePositioners(), 0);
    EXPECT_EQ(model.getNumberOfParameterPositioners(), 0);
    EXPECT_EQ(model.getNumberOfModulatingFunctions(), 0);
    EXPECT_EQ(model.getNumberOfFilters(), 0);
    EXPECT_EQ(model.getNumberOfSpectra(), 0);
    EXPECT_EQ(model.getActiveLimitStateFunctionTag(), 1);
    model.setActiveLimitStateFunctionTag(4);
    EXPECT_EQ(model.getActiveLimitStateFunctionTag(), 4);
    EXPECT_EQ(model.getRandomVariable(1), nullptr);
    EXPECT_EQ(model.getCorrelationCoefficient(1), nullptr);
}

TEST(ReliabilityModel, DuplicateTagIsRefusedAndStaysTheCallers) {
    ReliabilityModel model;
    NormalRV *first = new NormalRV(3, 0.0, 1.0);
    NormalRV *second = new NormalRV(3, 5.0, 1.0);
    EXPECT_TRUE(model.addRandomVariable(first));
    ConsoleRecorder console;
    EXPECT_FALSE(model.addRandomVariable(second));
    EXPECT_NE(console.text().find("WARNING ArrayOfTaggedObjects::addComponent() - component"),
              std::string::npos);
    EXPECT_EQ(model.getNumberOfRandomVariables(), 1);
    EXPECT_EQ(model.getRandomVariable(3), first);
    delete second;
}

TEST(ReliabilityModel, RemovedItemsAreNotDestroyed) {
    int deleted = 0;
    CountedRV *rv = new CountedRV(1, deleted);
    {
        ReliabilityModel model;
        model.addRandomVariable(rv);
        EXPECT_EQ(model.removeRandomVariable(1), 0);
        EXPECT_EQ(model.removeRandomVariable(7), 0);
        EXPECT_EQ(model.getNumberOfRandomVariables(), 0);
        EXPECT_EQ(model.getRandomVariable(1), nullptr);
    }
    EXPECT_EQ(deleted, 0);
    delete rv;
    EXPECT_EQ(deleted, 1);
}

TEST(ReliabilityModel, DestroysItsRandomVariablesAndCorrelations) {
    int deleted = 0;
    {
        ReliabilityModel model;
        model.addRandomVariable(new CountedRV(1, deleted));
        model.addRandomVariable(new CountedRV(2, deleted));
        model.addCorrelationCoefficient(new CorrelationCoefficient(1, 1, 2, 0.3));
    }
    EXPECT_EQ(deleted, 2);
}

TEST(ReliabilityModel, CorrelationCoefficientsByNumber) {
    ReliabilityModel model;
    EXPECT_TRUE(model.addCorrelationCoefficient(new CorrelationCoefficient(1, 1, 2, 0.5)));
    EXPECT_TRUE(model.addCorrelationCoefficient(new CorrelationCoefficient(2, 2, 3, -0.3)));
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 2);
    CorrelationCoefficient *c = model.getCorrelationCoefficient(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRv1(), 2);
    EXPECT_EQ(c->getRv2(), 3);
    EXPECT_EQ(c->getCorrelation(), -0.3);
    EXPECT_EQ(model.removeCorrelationCoefficient(2), 0);
    EXPECT_EQ(model.getNumberOfCorrelationCoefficients(), 1);
    delete c;
}

TEST(ReliabilityItem, AuxiliaryTagAndRenumbering) {
    NormalRV rv(5, 0.0, 1.0);
    rv.setAuxTag(12);
    EXPECT_EQ(rv.getAuxTag(), 12);
    EXPECT_EQ(rv.setNewTag(2), 0);
    EXPECT_EQ(rv.getTag(), 2);
}
