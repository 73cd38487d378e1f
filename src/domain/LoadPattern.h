#ifndef TARVELIN_DOMAIN_LOADPATTERN_H
#define TARVELIN_DOMAIN_LOADPATTERN_H

// Gathers the loads that share one time-varying factor: nodal loads,
// elemental loads and single-point constraints with prescribed values. The
// factor comes from a time series evaluated at the time the analysis passes
// down; setLoadConstant freezes it at its last value.
//
// The pattern owns its series. A copy made by getCopy shares the series with
// the original; the series is deleted with the last pattern that uses it.

#include <memory>

#include "domain/DomainItem.h"

class NodalLoad;
class ElementalLoad;
class SP_Constraint;
class TimeSeries;
class Vector;
class TaggedObjectStorage;
class NodalLoadIter;
class ElementalLoadIter;
class SP_ConstraintIter;

class LoadPattern : public DomainItem {
public:
    LoadPattern();
    explicit LoadPattern(int tag);
    LoadPattern(int tag, int classTag); // for the subclasses
    ~LoadPattern() override;

    LoadPattern(const LoadPattern &) = delete;
    LoadPattern &operator=(const LoadPattern &) = delete;

    void Print(MessageStream &s, int flag = 0) override;
    void setDomain(Domain *theDomain) override;
    int setParameter(const char **argv, int argc, Information &info) override;
    int updateParameter(int parameterID, Information &info) override;
    int activateParameter(int parameterID) override;

    // Takes the series (null for none) and lets go of the one held before.
    virtual void setTimeSeries(TimeSeries *theSeries);

    // Each takes the object only when it answers true.
    virtual bool addSP_Constraint(SP_Constraint *theSp);
    virtual bool addNodalLoad(NodalLoad *theLoad);
    virtual bool addElementalLoad(ElementalLoad *theLoad);
    virtual NodalLoadIter &getNodalLoads();
    virtual ElementalLoadIter &getElementalLoads();
    virtual SP_ConstraintIter &getSPs();

    // Deletes every load and SP of the pattern.
    virtual void clearAll();
    // Hand the object back without deleting it; null when absent.
    virtual NodalLoad *removeNodalLoad(int tag);
    virtual ElementalLoad *removeElementalLoad(int tag);
    virtual SP_Constraint *removeSP_Constraint(int tag);

    virtual void applyLoad(double pseudoTime = 0.0);
    virtual void setLoadConstant();
    virtual double getLoadFactor();

    // A new plain pattern with the same tag, factor, state and series (the
    // series shared), without loads; owned by the caller.
    virtual LoadPattern *getCopy();

    virtual void applyLoadSensitivity(double pseudoTime = 0.0);
    virtual const Vector &getNodalLoadSensitivity(int gradNumber);

    int sendSelf(int commitTag, ObjectChannel &channel) override;
    int recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &broker) override;

protected:
    int seriesActive;  // 1 while the factor follows the series
    double loadFactor; // the current factor

    TimeSeries *getTimeSeries() const;

private:
    void makeContainers();
    NodalLoad *lastNodalLoadOn(int nodeTag);
    void warnIfNoSeries() const;
    template <typename T>
    bool takeIn(TaggedObjectStorage *container, T *object, const char *refusal);
    template <typename T> T *handBack(TaggedObjectStorage *container, int tag);

    std::shared_ptr<TimeSeries> series;
    int geoTag;
    int lastSentGeoTag;
    int lastSentChannel; // the serial of the channel the lists were last sent to
    int dbSPs;
    int dbNodalLoads;
    int dbElementalLoads;
    TaggedObjectStorage *nodalLoads;
    TaggedObjectStorage *elementalLoads;
    TaggedObjectStorage *spConstraints;
    NodalLoadIter *nodalIter;
    ElementalLoadIter *elementalIter;
    SP_ConstraintIter *spIter;
    Vector *sensitivityPairs;
    bool randomProcessParameter;
};

#endif
