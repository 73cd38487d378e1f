#ifndef TARVELIN_DOMAIN_DOMAIN_H
#define TARVELIN_DOMAIN_DOMAIN_H

// The model: nodes, elements, single- and multi-point constraints and load
// patterns, the model time, the recorders called at every commit, the regions
// and the eigenvalues of the last eigen analysis. It applies the loads of a
// time, commits, reverts and updates the state, and tells the analysis that
// the model changed through a change stamp that moves only when asked.
//
// An add hands the object to the domain only when it answers true; a remove
// hands it back without deleting it. Each kind of component has one iterator
// owned by the domain: every getter resets and returns it, so only one walk
// of a kind may be in progress.

#include "core/Vector.h"
#include "domain/CurrentTimeStep.h"

class Element;
class Node;
class SP_Constraint;
class MP_Constraint;
class LoadPattern;
class NodalLoad;
class ElementalLoad;
class MeshRegion;
class Recorder;
class Graph;
class MessageStream;
class ObjectChannel;
class FEM_ObjectBroker;
class ID;
class TaggedObjectStorage;
class ElementIter;
class NodeIter;
class SP_ConstraintIter;
class MP_ConstraintIter;
class DomainElementIter;
class DomainNodeIter;
class DomainSP_Iter;
class DomainMP_Iter;
class DomainPatternIter;
class DomainAllSP_Iter;

class Domain {
public:
    Domain();
    virtual ~Domain();

    Domain(const Domain &) = delete;
    Domain &operator=(const Domain &) = delete;

    // False, with a message, for a repeated tag, a node the model lacks, or
    // an element whose setDomain could not build it on its nodes (it left
    // its domain link null); a refused element stays the caller's.
    virtual bool addElement(Element *theElement);
    virtual bool addNode(Node *theNode);
    virtual bool addSP_Constraint(SP_Constraint *theSp, int loadPatternTag);
    virtual bool addSP_Constraint(SP_Constraint *theSp);
    virtual bool addMP_Constraint(MP_Constraint *theMp);
    virtual bool addLoadPattern(LoadPattern *thePattern);
    virtual bool addNodalLoad(NodalLoad *theLoad, int loadPatternTag);
    virtual bool addElementalLoad(ElementalLoad *theLoad, int loadPatternTag);

    // Deletes every object, recorder and region.
    virtual void clearAll();

    virtual Element *removeElement(int tag);
    virtual Node *removeNode(int tag);
    virtual SP_Constraint *removeSP_Constraint(int tag, int loadPatternTag);
    virtual SP_Constraint *removeSP_Constraint(int tag);
    virtual MP_Constraint *removeMP_Constraint(int tag);
    virtual LoadPattern *removeLoadPattern(int tag);
    virtual NodalLoad *removeNodalLoad(int tag, int loadPatternTag);
    virtual ElementalLoad *removeElementalLoad(int tag, int loadPatternTag);

    virtual ElementIter &getElements();
    virtual NodeIter &getNodes();
    virtual SP_ConstraintIter &getSPs();
    virtual MP_ConstraintIter &getMPs();
    virtual DomainPatternIter &getLoadPatterns();
    // The domain's own SPs, then those of every load pattern. Shares the SP
    // and pattern iterators: do not interleave with getSPs or getLoadPatterns.
    virtual SP_ConstraintIter &getAllSPs();

    virtual Element *getElement(int tag);
    virtual Node *getNode(int tag);
    virtual SP_Constraint *getSP_Constraint(int tag);
    virtual MP_Constraint *getMP_Constraint(int tag);
    virtual LoadPattern *getLoadPattern(int tag);

    virtual double getCurrentTime() const;
    virtual int getNumElements() const;
    virtual int getNumNodes() const;
    virtual int getNumSPs() const;
    virtual int getNumMPs() const;
    virtual int getNumLoadPatterns() const;
    // xmin, ymin, zmin, xmax, ymax, zmax of the nodes added; always holds the origin.
    virtual const Vector &getBounds() const;

    // Built on first request after a change; the same object until then.
    virtual Graph &getElementGraph();
    virtual Graph &getNodeGraph();

    virtual void setCommitTag(int newTag);
    virtual void setCurrentTime(double newTime);
    virtual void setCommittedTime(double newTime);

    virtual void applyLoad(double pseudoTime);
    virtual void setLoadConstant();
    virtual int initialize();
    virtual int setRayleighDampingFactors(double alphaM, double betaK, double betaK0,
                                          double betaKc);

    virtual int commit();
    virtual int revertToLastCommit();
    virtual int revertToStart();
    virtual int update(double newTime, double dT);
    virtual int update();

    virtual int setEigenvalues(const Vector &theEigenvalues);
    // Ends the process when no eigen analysis ever stored them.
    virtual const Vector &getEigenvalues();
    virtual double getEigenvalueTime();

    // The change stamp: moves by one when something changed since the last call.
    virtual int hasDomainChanged();
    virtual void setDomainChangeStamp(int newStamp);
    // How often the domain has been emptied: a restore can replace every
    // object and keep the stamp, so the analyses watch this count as well.
    int getClearCount() const;
    // The parameter stamp: moves whenever the stiffness, damping or mass of
    // a component may have changed for a reason other than its state (a
    // parameter update, a nodal mass, Rayleigh factors, a restore, and every
    // domainChange). An analysis that keeps an assembled matrix of elements
    // whose matrices depend on nothing else assembles it again once this
    // stamp has moved. No two stamps of the process are equal, whatever the
    // domain, so that a matrix kept at one stamp is never taken for one of
    // another domain's.
    void parameterChange();
    long long getParameterStamp() const { return parameterStamp; }
    // Nodal loads that an application of the loads could not put on their
    // node (a load vector whose size is not the node's dof count, each
    // reported by the node as it is dropped). The analyses clear the count
    // before a step and fail the step when it has grown: the step would
    // otherwise run without the load and report success.
    void noteLoadNotApplied() { loadsNotApplied++; }
    int getNumLoadsNotApplied() const { return loadsNotApplied; }
    void clearLoadsNotApplied() { loadsNotApplied = 0; }

    // The domain owns the recorders and regions it is given.
    virtual int addRecorder(Recorder &theRecorder);
    virtual int playback(int commitTag);
    virtual int removeRecorders();
    virtual int addRegion(MeshRegion &theRegion);
    virtual MeshRegion *getRegion(int tag);

    virtual void Print(MessageStream &s, int flag = 0);

    // Save and restore under a commit tag: sendSelf answers the commit tag,
    // recvSelf 0; both negative on failure. A restore into a domain holding
    // the same model refreshes the objects in place; otherwise the domain is
    // cleared and rebuilt through the broker.
    virtual int sendSelf(int commitTag, ObjectChannel &channel);
    virtual int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker);

    virtual void domainChange();
    virtual int buildEleGraph(Graph &theEleGraph);
    virtual int buildNodeGraph(Graph &theNodeGraph);

private:
    // clearAll without the recorders and regions: the model's objects, its
    // time and its stamps.
    void clearModelObjects();

    // The two ways of restoring (recvSelf): the objects present refreshed,
    // after a trial reading of every record, or a new model built apart and
    // then put in place of the old one.
    int refreshInPlace(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker,
                       const ID &nodePairs, const ID &elePairs, const ID &spPairs,
                       const ID &mpPairs, const ID &patternPairs);
    int rebuildFrom(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker,
                    const ID &nodePairs, const ID &elePairs, const ID &spPairs, const ID &mpPairs,
                    const ID &patternPairs);

    double currentTime;
    double committedTime;
    double dT;
    int changeStamp;
    bool domainChangedFlag;
    int dbTag;
    int lastSentStamp;
    int lastSentChannel; // the serial of the channel the lists were last sent to
    int clearCount;
    long long parameterStamp = 0;
    int loadsNotApplied = 0;
    int eleListDbTag, nodeListDbTag, spListDbTag, mpListDbTag, patternListDbTag;
    bool eleGraphBuilt, nodeGraphBuilt;
    Graph *nodeGraph;
    Graph *elementGraph;

    TaggedObjectStorage *elements;
    TaggedObjectStorage *nodes;
    TaggedObjectStorage *spConstraints;
    TaggedObjectStorage *mpConstraints;
    TaggedObjectStorage *loadPatterns;

    DomainElementIter *theEleIter;
    DomainNodeIter *theNodeIter;
    DomainSP_Iter *theSP_Iter;
    DomainMP_Iter *theMP_Iter;
    DomainPatternIter *theLoadPatternIter;
    DomainAllSP_Iter *allSP_Iter;

    Recorder **recorders;
    int numRecorders;
    MeshRegion **regions;
    int numRegions;

    int commitTag;
    Vector bounds;
    Vector *eigenvalues;
    double eigenvalueTime;
};

MessageStream &operator<<(MessageStream &s, Domain &theDomain);

#endif
