/*
 * Checks load patterns and the loads they hold. A pattern turns its time series into a load factor
 * and passes it to nodal loads, elemental loads and single-point constraints, while those marked
 * constant ignore it. The fixture tests go through a Domain, which resolves node and element tags;
 * the others drive patterns or loads directly. Stub elements record the factors they receive, so
 * delivery can be checked on them. For the transfer tests a pattern is sent through a channel, and
 * an empty one with the same database tag rebuilds itself with objects from a broker, whose
 * failures are provoked list by list.
 */
#include <gtest/gtest.h>

#include <string>

#include "MemoryChannel.h"
#include "StubElement.h"
#include "core/ID.h"
#include "core/Information.h"
#include "core/Matrix.h"
#include "core/RecordingStream.h"
#include "core/Vector.h"
#include "domain/Beam2dPointLoad.h"
#include "domain/Beam2dTempLoad.h"
#include "domain/Beam2dUniformLoad.h"
#include "domain/Beam3dPointLoad.h"
#include "domain/Beam3dUniformLoad.h"
#include "domain/BrickSelfWeight.h"
#include "domain/ConstantSeries.h"
#include "domain/Domain.h"
#include "domain/ElementalLoadIter.h"
#include "domain/LinearSeries.h"
#include "domain/LoadPattern.h"
#include "domain/NodalLoad.h"
#include "domain/NodalLoadIter.h"
#include "domain/Node.h"
#include "domain/SP_Constraint.h"
#include "domain/SP_ConstraintIter.h"
#include "persistence/FEM_ObjectBroker.h"

namespace {

Vector vec(std::initializer_list<double> values) {
    Vector v(static_cast<int>(values.size()));
    int i = 0;
    for (double x : values)
        v(i++) = x;
    return v;
}

ID ids(std::initializer_list<int> values) {
    ID id(static_cast<int>(values.size()));
    int i = 0;
    for (int v : values)
        id(i++) = v;
    return id;
}

// A domain with node 1 (two dofs) and, for the element loads, the two-dof
// stub elements 1, 2 and 3.
struct PatternTest : ::testing::Test {
    void SetUp() override {
        domain.addNode(new Node(1, 2, 0.0, 0.0));
        for (int tag = 1; tag <= 3; tag++)
            domain.addElement(new StubElement(tag, ids({1}), Matrix(2, 2), Matrix(2, 2)));
    }
    void TearDown() override { domain.clearAll(); }
    // The cast holds because SetUp adds nothing but stub elements. Ask only for tags still in the
    // domain, since the lookup result is dereferenced directly.
    StubElement &element(int tag) { return *static_cast<StubElement *>(domain.getElement(tag)); }

    Domain domain;
};

} // namespace

TEST_F(PatternTest, LinearSeriesScalesTheLoadUntilItIsMadeConstant) {
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(2.0));
    domain.addLoadPattern(pattern);
    // The last argument is the tag of the pattern that takes the load, so that pattern has to be
    // in the domain first.
    domain.addNodalLoad(new NodalLoad(1, 1, vec({10.0, -5.0})), 1);

    // The factor is 2.0 * 0.3 = 0.6, so the reference load (10, -5) arrives as (6, -3).
    domain.applyLoad(0.3);
    const Vector &p = domain.getNode(1)->getunbalLoad();
    EXPECT_NEAR(p(0), 6.0, 1e-12);
    EXPECT_NEAR(p(1), -3.0, 1e-12);
    EXPECT_NEAR(pattern->getLoadFactor(), 0.6, 1e-12);

    // From here the factor is frozen at 0.6; at time 0.9 the series would give 1.8 and a load of
    // 18. The node shows 6 and not 12, so a new application replaces the old loads instead of
    // adding to them.
    domain.setLoadConstant();
    domain.applyLoad(0.9);
    EXPECT_NEAR(domain.getNode(1)->getunbalLoad()(0), 6.0, 1e-12);
    EXPECT_NEAR(domain.getNode(1)->getunbalLoad()(1), -3.0, 1e-12);
}

TEST_F(PatternTest, WithoutASeriesTheFactorIsZero) {
    LoadPattern *pattern = new LoadPattern(1);
    domain.addLoadPattern(pattern);
    domain.addNodalLoad(new NodalLoad(1, 1, vec({10.0, -5.0})), 1);
    domain.addNodalLoad(new NodalLoad(2, 1, vec({1.0, 2.0}), true), 1);
    domain.applyLoad(5.0);
    EXPECT_EQ(pattern->getLoadFactor(), 0.0);
    // Only the constant load is applied, in full.
    EXPECT_DOUBLE_EQ(domain.getNode(1)->getunbalLoad()(0), 1.0);
    EXPECT_DOUBLE_EQ(domain.getNode(1)->getunbalLoad()(1), 2.0);
}

// The derivative of lambda P with respect to a component of P is lambda at
// that component (1.0 for a constant load), and the pattern keeps its
// factor: a pattern made constant afterwards must not freeze a derivative.
TEST_F(PatternTest, LoadSensitivityCarriesThePatternFactorAndLeavesItAlone) {
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new LinearSeries(2.0));
    domain.addLoadPattern(pattern);
    domain.addNodalLoad(new NodalLoad(1, 1, vec({10.0, -5.0})), 1);
    domain.addNodalLoad(new NodalLoad(2, 1, vec({1.0, 2.0}), true), 1);
    domain.applyLoad(0.3);
    Node *node = domain.getNode(1);

    // The identifier is 1000 times the component, counted from 1, plus the node tag: 2 * 1000 + 1.
    EXPECT_EQ(pattern->activateParameter(2001), 0); // second component at node 1
    // applyLoad left (10 * 0.6 + 1, -5 * 0.6 + 2) = (7, -1) on the node. The sensitivity is added
    // to what is there, so the node is cleared first to show the derivative alone.
    node->zeroUnbalLoad();
    pattern->applyLoadSensitivity(0.3);
    // Both loads are on node 1: 0.6 from the scaled one, 1.0 from the
    // constant one.
    EXPECT_NEAR(node->getunbalLoad()(1), 1.6, 1e-12);
    EXPECT_EQ(node->getunbalLoad()(0), 0.0);
    EXPECT_NEAR(pattern->getLoadFactor(), 0.6, 1e-12);

    // Identifier 0 switches the parameter off, after which the sensitivity adds nothing.
    pattern->activateParameter(0);
    node->zeroUnbalLoad();
    pattern->applyLoadSensitivity(0.3);
    EXPECT_EQ(node->getunbalLoad()(1), 0.0);

    // Freezing now must keep 0.6, which gives 10 * 0.6 + 1 = 7; a factor of 1.0 would give 11.
    domain.setLoadConstant();
    domain.applyLoad(0.9);
    EXPECT_NEAR(node->getunbalLoad()(0), 7.0, 1e-12);
}

TEST_F(PatternTest, PatternSPsFollowTheFactorUnlessConstant) {
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new ConstantSeries(3.0));
    domain.addLoadPattern(pattern);
    // After the tag come the node, the dof counted from 0, the value and the constant flag. The
    // first constraint becomes 0.5 * 3.0 = 1.5 and the second keeps 0.5.
    SP_Constraint *varying = new SP_Constraint(1, 1, 0, 0.5, false);
    SP_Constraint *fixed = new SP_Constraint(2, 1, 1, 0.5, true);
    domain.addSP_Constraint(varying, 1);
    domain.addSP_Constraint(fixed, 1);
    EXPECT_EQ(varying->getLoadPatternTag(), 1);
    domain.applyLoad(0.0);
    EXPECT_DOUBLE_EQ(varying->getValue(), 1.5);
    EXPECT_DOUBLE_EQ(fixed->getValue(), 0.5);
}

TEST(LoadPattern, DuplicateLoadTagIsRefusedAndContentsMarkedOnce) {
    ConsoleRecorder console;
    MemoryChannel channel;
    LoadPattern pattern(1);
    NodalLoad *first = new NodalLoad(4, 1, vec({1.0}));
    // This load can live on the stack because the pattern refuses it and so must not take
    // ownership. It sits on another node than the first: the load tag alone decides what counts as
    // a duplicate.
    NodalLoad second(4, 2, vec({1.0}));
    ASSERT_TRUE(pattern.addNodalLoad(first));
    console.clear();
    EXPECT_FALSE(pattern.addNodalLoad(&second));
    EXPECT_NE(
        console.text().find("WARNING: LoadPattern::addNodalLoad() - load could not be added\n"),
        std::string::npos);
    EXPECT_EQ(pattern.removeNodalLoad(99), nullptr);
    // geoTag is the first entry of the pattern's head message.
    ASSERT_EQ(pattern.sendSelf(0, channel), 0);
    // The head is looked up as an ID message of 11 entries. Its first entry is 1 although
    // addNodalLoad was called twice, so a refused load does not count as a change.
    const std::vector<double> *head = channel.message('I', 11, 0, 0);
    ASSERT_NE(head, nullptr);
    EXPECT_EQ((*head)[0], 1.0);
    EXPECT_EQ(first->getLoadPatternTag(), 1);
    pattern.clearAll();
}

TEST(LoadPattern, ParametersAddressLoadsByNodeAndComponent) {
    ConsoleRecorder console;
    LoadPattern pattern(1);
    pattern.setTimeSeries(new LinearSeries(1.0));
    NodalLoad *load = new NodalLoad(1, 7, vec({1.0, 2.0, 3.0}));
    pattern.addNodalLoad(load);
    Information info;
    const char *words[] = {"-loadAtNode", "7", "2"};
    // The words give the node and then the component, while the identifier puts the component in
    // the thousands: 2 * 1000 + 7.
    EXPECT_EQ(pattern.setParameter(words, 3, info), 2007);
    info.doubleValue = 42.0;
    EXPECT_EQ(pattern.updateParameter(2007, info), 0);
    EXPECT_EQ(pattern.activateParameter(2007), 0);
    // The active parameter is reported as a pair of node tag and component, here (7, 2).
    const Vector &pairs = pattern.getNodalLoadSensitivity(1);
    ASSERT_EQ(pairs.Size(), 2);
    EXPECT_EQ(pairs(0), 7.0);
    EXPECT_EQ(pairs(1), 2.0);

    // The updated component is the second one.
    Domain domain;
    domain.addNode(new Node(7, 3, 0.0));
    // The load needs a domain to find node 7. The factor is 1.0 * 1.0, so the 42 arrives
    // unchanged, in entry 1 because dofs count from 0.
    pattern.setDomain(&domain);
    pattern.applyLoad(1.0);
    EXPECT_EQ(domain.getNode(7)->getunbalLoad()(1), 42.0);

    EXPECT_EQ(pattern.activateParameter(0), 0);
    // With no active parameter the result has one entry, so its size tells a caller whether there
    // is a pair to read.
    EXPECT_EQ(pattern.getNodalLoadSensitivity(1).Size(), 1);

    console.clear();
    // 999 splits into component 0 and node 999. Components start at 1, so the message is printed,
    // while the return value stays 0.
    EXPECT_EQ(pattern.activateParameter(999), 0);
    EXPECT_EQ(console.text(), "LoadPattern::gradient() -- error in identifier. \n");

    // A node without loads, a missing node word, other words.
    const char *noLoad[] = {"-loadAtNode", "8", "1"};
    const char *noNode[] = {"-loadAtNode"};
    const char *other[] = {"-other"};
    EXPECT_EQ(pattern.setParameter(noLoad, 3, info), -1);
    EXPECT_EQ(pattern.setParameter(noNode, 1, info), -1);
    EXPECT_EQ(pattern.setParameter(other, 1, info), -1);
    // 4500 asks for component 4, and 2008 for a node without loads in this pattern; neither finds
    // an entry to write.
    EXPECT_EQ(pattern.updateParameter(4500, info), -1);
    EXPECT_EQ(pattern.updateParameter(2008, info), -1);
    domain.clearAll();
    pattern.clearAll();
}

TEST(LoadPattern, ComponentsBeyondTheLoadAreNotWritten) {
    // A load on a one-dof node has no second or third component.
    LoadPattern pattern(1);
    NodalLoad *load = new NodalLoad(1, 5, vec({1.0}));
    pattern.addNodalLoad(load);
    Information info;
    info.doubleValue = 3.0;
    // Component 3 would lie past the end of the one-entry vector, so it is refused, while
    // component 1 at the same node is accepted.
    EXPECT_EQ(pattern.updateParameter(3005, info), -1);
    EXPECT_EQ(pattern.updateParameter(1005, info), 0);
    pattern.clearAll();
}

TEST(LoadPattern, ParameterCallsWithoutSeriesWarn) {
    ConsoleRecorder console;
    LoadPattern pattern(1);
    Information info;
    pattern.activateParameter(0);
    EXPECT_EQ(console.text(), "set/update/activate parameter is illegaly called in LoadPattern \n");
}

TEST(LoadPattern, CopySharesTheSeriesAndBothCanBeDeleted) {
    // The copy refers to the same series; deleting both patterns must free it
    // once (the address sanitizer checks the double free).
    LoadPattern *original = new LoadPattern(3);
    original->setTimeSeries(new LinearSeries(4.0));
    // The factor 4.0 * 0.5 = 2.0 is computed before copying, so the copy must carry it over
    // without an applyLoad of its own.
    original->applyLoad(0.5);
    LoadPattern *copy = original->getCopy();
    EXPECT_EQ(copy->getTag(), 3);
    EXPECT_DOUBLE_EQ(copy->getLoadFactor(), 2.0);
    delete original;
    copy->applyLoad(1.0); // the series outlives the original
    EXPECT_DOUBLE_EQ(copy->getLoadFactor(), 4.0);
    delete copy;
}

TEST(LoadPattern, PrintListsSeriesAndContents) {
    RecordingStream s;
    LoadPattern pattern(2);
    pattern.setTimeSeries(new ConstantSeries(1.5));
    pattern.addNodalLoad(new NodalLoad(1, 4, vec({1.0})));
    pattern.Print(s, 0);
    // The nodal load prints its node tag 4, not its own tag 1, and the empty lists still print
    // their headings.
    EXPECT_EQ(s.text, "Load Pattern: 2\nConstant Series: factor: 1.5\n  Nodal Loads: \n"
                      "Nodal Load: 4 load : 1 \n\n  Elemental Loads: \n\n  Single Point "
                      "Constraints: \n");
    pattern.clearAll();
}

TEST_F(PatternTest, RemovedAndDeletedNodeIsNotLoadedThroughAStalePointer) {
    ConsoleRecorder console;
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new ConstantSeries(1.0));
    domain.addLoadPattern(pattern);
    domain.addNode(new Node(2, 2, 1.0, 0.0));
    domain.addNodalLoad(new NodalLoad(1, 2, vec({1.0, 1.0})), 1);
    // This first application succeeds and gives the load a chance to remember its node, which is
    // what makes the second one a real check.
    domain.applyLoad(0.0);
    delete domain.removeNode(2);
    console.clear();
    domain.applyLoad(0.0); // the load finds no node and says so
    // rfind with position 0 can match only at the start of the text, so this is a prefix check and
    // what follows is ignored.
    EXPECT_EQ(console.text().rfind("WARNING NodalLoad::applyLoad() - No associated Node node ", 0),
              0u);
}

TEST_F(PatternTest, ElementLoadReachesTheElementsTheDomainHolds) {
    ConsoleRecorder console;
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new ConstantSeries(2.0));
    domain.addLoadPattern(pattern);
    // Element 9 is not in the domain. The load is still accepted, prints one warning, and acts on
    // the elements that were found.
    Beam2dUniformLoad *load = new Beam2dUniformLoad(1, 3.0, 0.5, ids({1, 2, 9}));
    ASSERT_TRUE(domain.addElementalLoad(load, 1));
    EXPECT_EQ(console.text(),
              "WARNING - ElementalLoad::setDomain - ele with tag 9 does not exist in the domain\n");
    domain.applyLoad(0.0);
    // A one-entry list means a single delivery with factor 2.0. Element 3 exists but is not named
    // by the load, so its list stays empty.
    EXPECT_EQ(element(1).loadFactors, std::vector<double>{2.0});
    EXPECT_EQ(element(2).loadFactors, std::vector<double>{2.0});
    EXPECT_TRUE(element(3).loadFactors.empty());
}

TEST_F(PatternTest, RemovingAnElementFromTheLoadKeepsTheOthers) {
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new ConstantSeries(1.0));
    domain.addLoadPattern(pattern);
    Beam2dUniformLoad *load = new Beam2dUniformLoad(1, 3.0, 0.5, ids({1, 2, 3}));
    domain.addElementalLoad(load, 1);
    // The return value is the number of elements left: 3 - 1 = 2, and still 2 when tag 8 is not in
    // the list.
    EXPECT_EQ(load->removeElement(2), 2);
    EXPECT_EQ(load->removeElement(8), 2);
    const ID &tags = load->getElementTags();
    EXPECT_EQ(tags(0), 1);
    // The slot of a removed element is set to -1 and not closed up, so the other tags keep their
    // positions. Code that walks the tags has to expect the -1.
    EXPECT_EQ(tags(1), -1);
    EXPECT_EQ(tags(2), 3);
    domain.applyLoad(0.0);
    EXPECT_EQ(element(1).loadFactors.size(), 1u);
    EXPECT_TRUE(element(2).loadFactors.empty());
    EXPECT_EQ(element(3).loadFactors.size(), 1u);
}

TEST_F(PatternTest, RemovedAndDeletedElementIsNotReachedByItsLoad) {
    LoadPattern *pattern = new LoadPattern(1);
    pattern->setTimeSeries(new ConstantSeries(1.0));
    domain.addLoadPattern(pattern);
    domain.addElementalLoad(new Beam2dUniformLoad(1, 3.0, 0.5, ids({1, 2})), 1);
    delete domain.removeElement(2);
    // Element 2 is already freed, so the load has to notice that it is gone; calling it here would
    // use deleted memory.
    domain.applyLoad(0.0);
    EXPECT_EQ(element(1).loadFactors.size(), 1u);
}

TEST(ElementalLoad, LoadWithoutDomainAppliesToNothing) {
    Beam2dUniformLoad load(1, 3.0, 0.5, ids({1}));
    load.applyLoad(1.0);
    BrickSelfWeight blank;
    blank.applyLoad(1.0);
    EXPECT_EQ(blank.getElementTags().Size(), 0);
}

TEST(ElementalLoad, DataAreTheStoredValuesWithTheClassTag) {
    struct Case {
        ElementalLoad *load;
        int type;
        std::vector<double> values;
    };
    ID tags = ids({1});
    Beam2dUniformLoad u2(1, 3.0, 0.5, tags);
    // The constructor takes 10.0, 0.25 and then -2.0, but the data order is 10.0, -2.0, 0.25. The
    // 3d point load likewise moves its last argument, 6.0, in front of 0.75.
    Beam2dPointLoad p2(5, 10.0, 0.25, tags, -2.0);
    Beam3dUniformLoad u3(1, 1.0, 2.0, 3.0, tags);
    Beam3dPointLoad p3(1, 4.0, 5.0, 0.75, tags, 6.0);
    BrickSelfWeight brick(1, tags);
    Beam2dTempLoad temp(1, 1.0, 2.0, 3.0, 4.0, tags);
    Case cases[] = {
        {&u2, 3, {3.0, 0.5}},      {&p2, 4, {10.0, -2.0, 0.25}},
        {&u3, 5, {1.0, 2.0, 3.0}}, {&p3, 6, {4.0, 5.0, 6.0, 0.75}},
        {&brick, 7, {0.0}},        {&temp, 8, {1.0, 2.0, 3.0, 4.0}},
    };
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so a getData that does not set the type is
        // caught.
        int type = 0;
        const Vector &data = c.load->getData(type, 17.0); // the factor is not applied
        EXPECT_EQ(type, c.type);
        ASSERT_EQ(data.Size(), static_cast<int>(c.values.size())) << c.type;
        for (int i = 0; i < data.Size(); i++)
            EXPECT_EQ(data(i), c.values[static_cast<std::size_t>(i)]) << c.type;
        EXPECT_EQ(c.load->getClassTag(), c.type);
    }
}

TEST(ElementalLoad, OneDataVectorPerClass) {
    ID tags = ids({1});
    Beam2dUniformLoad a(1, 1.0, 2.0, tags), b(2, 3.0, 4.0, tags);
    int type;
    // The returned vector is shared by the loads of this class, so the second call changes
    // first(0) from 1.0 to 3.0. Read or copy the values before asking another load.
    const Vector &first = a.getData(type, 1.0);
    const Vector &second = b.getData(type, 1.0);
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first(0), 3.0);
}

TEST(ElementalLoad, TemperatureFormsFillAllFour) {
    RecordingStream s;
    // One top and one bottom value serve both ends, so 20 and 5 become 20, 5, 20, 5.
    Beam2dTempLoad load(1, 20.0, 5.0, ids({4}));
    load.Print(s, 0);
    EXPECT_EQ(s.text, "Beam2dTempLoad - reference load : 20 change in temp at top of node 1 : 5 "
                      "change in temp at bottom of node 1\n20 change in temp at top of node 2 : 5 "
                      "change in temp at bottom of node 2\n  elements acted on: 4 \n");
    int type;
    // One value fills the four entries. The load is a temporary that is gone after this statement,
    // so the next line can use the reference only because the data vector does not live in the
    // object.
    const Vector &uniform = Beam2dTempLoad(2, 7.0, ids({4})).getData(type, 1.0);
    EXPECT_EQ(uniform(3), 7.0);
}

namespace {

// Makes the blank objects a pattern needs to rebuild itself.
class TestBroker : public FEM_ObjectBroker {
public:
    NodalLoad *getNewNodalLoad(int classTag) override {
        return classTag == 1 ? new NodalLoad(classTag) : nullptr;
    }
    ElementalLoad *getNewElementalLoad(int classTag) override {
        if (classTag == 3)
            return new Beam2dUniformLoad();
        if (classTag == 6)
            return new Beam3dPointLoad();
        return nullptr;
    }
    SP_Constraint *getNewSP(int classTag) override {
        return classTag == 1 ? new SP_Constraint(classTag) : nullptr;
    }
    TimeSeries *getPtrTimeSeries(int classTag) override {
        return classTag == 1 ? new LinearSeries(1.0) : nullptr;
    }
};

} // namespace

TEST(LoadPattern, SentPatternIsRebuiltByAnEmptyOne) {
    MemoryChannel channel;
    TestBroker broker;
    LoadPattern pattern(6);
    pattern.setDbTag(1);
    pattern.setTimeSeries(new LinearSeries(3.0));
    pattern.addNodalLoad(new NodalLoad(1, 2, vec({1.0, 2.0})));
    pattern.addNodalLoad(new NodalLoad(2, 3, vec({4.0}), true));
    pattern.addElementalLoad(new Beam2dUniformLoad(1, 5.0, 6.0, ids({1, 2})));
    pattern.addElementalLoad(new Beam3dPointLoad(2, 1.0, 2.0, 0.5, ids({3}), 4.0));
    pattern.addSP_Constraint(new SP_Constraint(3, 2, 1, 0.25, false));
    // The factor is 3.0 * 2.0 = 6.0 and is then frozen, so both its value and the constant state
    // have to survive the transfer.
    pattern.applyLoad(2.0);
    pattern.setLoadConstant();
    ASSERT_EQ(pattern.sendSelf(1, channel), 0);

    ConsoleRecorder console; // the received loads have no domain to act on
    LoadPattern copy;
    copy.setDbTag(1);
    ASSERT_EQ(copy.recvSelf(1, channel, broker), 0) << console.text();
    EXPECT_EQ(copy.getTag(), 6);
    EXPECT_DOUBLE_EQ(copy.getLoadFactor(), 6.0);
    copy.applyLoad(100.0); // constant: the factor stays
    EXPECT_DOUBLE_EQ(copy.getLoadFactor(), 6.0);

    int numNodal = 0;
    NodalLoadIter &loads = copy.getNodalLoads();
    // Sums node tags instead of counting: 2 + 3 = 5 shows that both loads came back with their
    // nodes. The iterator returns null at the end.
    while (NodalLoad *load = loads())
        numNodal += load->getNodeTag();
    EXPECT_EQ(numNodal, 5);
    // Both element loads came back, though their messages carry no tag.
    int numElemental = 0;
    int type;
    ElementalLoadIter &elementLoads = copy.getElementalLoads();
    while (ElementalLoad *load = elementLoads()) {
        numElemental++;
        load->getData(type, 1.0);
        if (type == 3) {
            EXPECT_EQ(load->getElementTags().Size(), 2);
        }
    }
    EXPECT_EQ(numElemental, 2);
    SP_ConstraintIter &sps = copy.getSPs();
    SP_Constraint *sp = sps();
    ASSERT_NE(sp, nullptr);
    EXPECT_EQ(sp->getNodeTag(), 2);
    EXPECT_EQ(sp->getLoadPatternTag(), 6);

    // Unchanged contents are refreshed without the pair lists.
    // (The two pair lists of loads are the only IDs of four entries.)
    EXPECT_EQ(channel.sends('I', 4), 2);
    // Two loads with a pair each make four entries, while the single constraint makes two. The
    // second send must leave the count at 2, and the receiver then works with the objects it
    // already has.
    ASSERT_EQ(pattern.sendSelf(2, channel), 0);
    EXPECT_EQ(channel.sends('I', 4), 2);
    EXPECT_EQ(copy.recvSelf(2, channel, broker), 0);

    pattern.clearAll();
    copy.clearAll();
}

namespace {

// How the broker of a rebuild fails the objects of one of the three lists.
enum class Fault { none, cannotMake, cannotReceive, sameTag };

// A received object that refuses its message, or that comes back with the
// tag of the one before it.
template <class Base> class FaultyObject : public Base {
public:
    FaultyObject(Fault fault) : fault(fault) {}
    // cannotReceive fails before the message is read. Otherwise the real message is read first and
    // the tag is then replaced by 7, so the first such object is accepted and the second collides
    // with it.
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override {
        if (fault == Fault::cannotReceive)
            return -1;
        int res = Base::recvSelf(commitTag, channel, broker);
        // this-> is required because setTag comes from a base that depends on the template
        // parameter.
        this->setTag(7);
        return res;
    }

private:
    Fault fault;
};

// FaultyObject default-constructs its base, so this class provides a default constructor that
// passes class tag 1. The constraint class below does the same.
class NodalLoadOfClass : public NodalLoad {
public:
    NodalLoadOfClass() : NodalLoad(1) {}
};

class SP_OfClass : public SP_Constraint {
public:
    SP_OfClass() : SP_Constraint(1) {}
};

// Makes working objects except in the list whose fault is set. The separate fields let the other
// lists rebuild normally, so that a failure in a later list can be reached.
class FaultyBroker : public TestBroker {
public:
    Fault nodal = Fault::none, elemental = Fault::none, sp = Fault::none;

    NodalLoad *getNewNodalLoad(int classTag) override {
        // The qualified TestBroker:: call is not virtual; an unqualified one would come back to
        // this override and recurse. The lambda delays creation, so no object is made and lost
        // when a fault is active.
        return make<NodalLoadOfClass>(nodal, [&] { return TestBroker::getNewNodalLoad(classTag); });
    }
    ElementalLoad *getNewElementalLoad(int classTag) override {
        return make<Beam2dUniformLoad>(elemental,
                                       [&] { return TestBroker::getNewElementalLoad(classTag); });
    }
    SP_Constraint *getNewSP(int classTag) override {
        return make<SP_OfClass>(sp, [&] { return TestBroker::getNewSP(classTag); });
    }

private:
    // The return type is taken from plain(), a pointer to the base load or constraint class. Null,
    // the ordinary object and a FaultyObject all convert to it, whereas plain auto deduction would
    // fail on the differing types.
    template <class T, class Plain> auto make(Fault fault, Plain plain) -> decltype(plain()) {
        if (fault == Fault::none)
            return plain();
        if (fault == Fault::cannotMake)
            return nullptr;
        return new FaultyObject<T>(fault);
    }
};

} // namespace

// The three lists are rebuilt by one routine; each failure must still name
// its own list and give its own code.
TEST(LoadPattern, ARebuildNamesTheListWhoseObjectFails) {
    struct Case {
        // A pointer to member picks the broker field to set, so one loop can cover the three
        // lists.
        Fault FaultyBroker::*list;
        Fault fault;
        int result;
        const char *text;
    };
    // Failing to create or receive gives -2 and failing to add gives -3. The first object of a
    // list already fails with -2, hence database tags 4, 6 and 8 in the messages; a tag clash
    // needs the second object.
    const Case cases[] = {
        {&FaultyBroker::nodal, Fault::cannotMake, -2,
         "LoadPattern::recv - cannot create NodalLoad with classTag 1\n"},
        {&FaultyBroker::nodal, Fault::cannotReceive, -2,
         "LoadPattern::recvSelf - NodalLoad with dbTag 4 failed in recvSelf\n"},
        {&FaultyBroker::nodal, Fault::sameTag, -3,
         "WARNING ArrayOfTaggedObjects::addComponent() - component with tag already exists, "
         "not adding component with tag: 7\n"
         "WARNING: LoadPattern::addNodalLoad() - load could not be added\n"
         "LoadPattern::recvSelf - failed adding NodalLoad tagged 7 into LP!\n"},
        {&FaultyBroker::elemental, Fault::cannotMake, -2,
         "LoadPattern::recv - cannot create ElementalLoad with classTag 3\n"},
        {&FaultyBroker::elemental, Fault::cannotReceive, -2,
         "LoadPattern::recvSelf - Ele with dbTag 6 failed in recvSelf\n"},
        {&FaultyBroker::elemental, Fault::sameTag, -3,
         "WARNING ArrayOfTaggedObjects::addComponent() - component with tag already exists, "
         "not adding component with tag: 7\n"
         "WARNING: LoadPattern::addElementalLoad() - load could not be added\n"
         "LoadPattern::recvSelf - could not add Ele with tag 7 into LP!\n"},
        {&FaultyBroker::sp, Fault::cannotMake, -2,
         "LoadPattern::recv - cannot create SP_Constraint with classTag 1\n"},
        {&FaultyBroker::sp, Fault::cannotReceive, -2,
         "LoadPattern::recvSelf - SP_Constraint with dbTag 8 failed in recvSelf\n"},
        {&FaultyBroker::sp, Fault::sameTag, -3,
         "WARNING ArrayOfTaggedObjects::addComponent() - component with tag already exists, "
         "not adding component with tag: 7\n"
         "WARNING: LoadPattern::addSP_Constraint() - load could not be added\n"
         "LoadPattern::recvSelf - could not add SP_Constraint with tag 7 into LP!\n"},
    };

    // Two objects in each list; the channel numbers the three lists 1 to 3
    // and then the objects in list order, 4 to 9. A second object of tag 7
    // is refused by the container and then by the pattern.
    MemoryChannel channel;
    LoadPattern pattern(6);
    pattern.setDbTag(100);
    pattern.addNodalLoad(new NodalLoad(1, 2, vec({1.0, 2.0})));
    pattern.addNodalLoad(new NodalLoad(2, 3, vec({4.0, 5.0})));
    pattern.addElementalLoad(new Beam2dUniformLoad(1, 5.0, 6.0, ids({1, 2})));
    pattern.addElementalLoad(new Beam2dUniformLoad(2, 7.0, 8.0, ids({3})));
    pattern.addSP_Constraint(new SP_Constraint(3, 2, 1, 0.25, false));
    pattern.addSP_Constraint(new SP_Constraint(4, 3, 0, 0.5, false));
    // Sent once and received many times: the channel keeps its messages, so the cases below read
    // the same data.
    ASSERT_EQ(pattern.sendSelf(1, channel), 0);

    for (const Case &c : cases) {
        FaultyBroker broker;
        // The dot in c.list binds tighter than .*, so this means broker.*(c.list): the selected
        // field gets the fault and the other two stay none.
        broker.*c.list = c.fault;
        // Made anew in each pass, so the text compared below holds the messages of this case
        // alone.
        ConsoleRecorder console;
        LoadPattern copy;
        copy.setDbTag(100);
        EXPECT_EQ(copy.recvSelf(1, channel, broker), c.result) << c.text;
        EXPECT_EQ(console.text(), c.text);
        copy.clearAll();
    }

    // Control run: with no fault set the same messages are received successfully, so the failures
    // above come from the broker.
    FaultyBroker plain;
    LoadPattern whole;
    whole.setDbTag(100);
    EXPECT_EQ(whole.recvSelf(1, channel, plain), 0);
    whole.clearAll();
    pattern.clearAll();
}

TEST(LoadPattern, ReceiveWithoutBrokerObjectsFails) {
    ConsoleRecorder console;
    MemoryChannel channel;
    FEM_ObjectBroker nothing;
    LoadPattern pattern(1);
    pattern.addNodalLoad(new NodalLoad(1, 2, vec({1.0})));
    ASSERT_EQ(pattern.sendSelf(0, channel), 0);
    // Neither pattern sets a database tag, so both have the same default. The copy therefore finds
    // the head message and fails later, when the base broker cannot make the load.
    LoadPattern copy;
    EXPECT_EQ(copy.recvSelf(0, channel, nothing), -2);
    EXPECT_EQ(console.text(), "LoadPattern::recv - cannot create NodalLoad with classTag 1\n");
    pattern.clearAll();
}
