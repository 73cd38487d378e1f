#ifndef TARVELIN_OUTPUT_FE_DATASTORE_H
#define TARVELIN_OUTPUT_FE_DATASTORE_H

// The base of the databases behind `database`: an object channel that also
// knows the Domain and the object broker, and turns "save the model under a
// commit tag" into the Domain's sendSelf and "restore it" into its recvSelf.
// The table operations are placeholders that no datastore implements.

#include "persistence/ObjectChannel.h"

class Domain;
class FEM_ObjectBroker;
class Vector;

class FE_Datastore : public ObjectChannel {
public:
    FE_Datastore(Domain &theDomain, FEM_ObjectBroker &theBroker);
    ~FE_Datastore() override;

    FE_Datastore(const FE_Datastore &) = delete;
    FE_Datastore &operator=(const FE_Datastore &) = delete;

    int isDatastore() override;

    int sendObj(int commitTag, TransmittableObject &object) override;
    int recvObj(int commitTag, TransmittableObject &object, FEM_ObjectBroker &broker) override;

    // The Domain's sendSelf: the commit tag when it saved everything, negative
    // on failure (with a message).
    virtual int commitState(int commitTag);
    // The Domain's recvSelf: 0, or negative on failure (with a message).
    virtual int restoreState(int commitTag);

    virtual int createTable(const char *tableName, int numColumns, char *columns[]);
    virtual int insertData(const char *tableName, char *columns[], int commitTag,
                           const Vector &data);
    virtual int getData(const char *tableName, char *columns[], int commitTag, Vector &data);

protected:
    FEM_ObjectBroker &getObjectBroker();

private:
    Domain *theDomain;
    FEM_ObjectBroker *theBroker;
};

#endif
