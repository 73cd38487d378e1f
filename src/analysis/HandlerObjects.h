#ifndef TARVELIN_ANALYSIS_HANDLEROBJECTS_H
#define TARVELIN_ANALYSIS_HANDLEROBJECTS_H

// The DOF_Groups and FE_Elements a constraint handler creates and owns: an
// array of FE_Element pointers and one of DOF_Group pointers, made anew at
// each handle with the lengths the handler counts, and deleted with
// everything in them by clearAll and the handler's destructor. It also holds
// the steps and messages every handler's handle shares; the messages carry
// the name of the handler that owns it.

#include <functional>

class AnalysisModel;
class DOF_Group;
class Domain;
class Element;
class FE_Element;
class Node;

class HandlerObjects {
public:
    // handlerName as the messages name the handler, "PlainHandler" for one.
    explicit HandlerObjects(const char *handlerName);
    ~HandlerObjects();

    HandlerObjects(const HandlerObjects &) = delete;
    HandlerObjects &operator=(const HandlerObjects &) = delete;

    // Deletes whatever an earlier handle left, then makes both arrays with
    // every entry null: 0; -2 when numFE is not positive (the model has no
    // elements, said so) or the FE array cannot be made (both lengths then
    // 0), -3 likewise for the DOF array (its length then 0). Each failure to
    // make an array writes the handler's message, then the note given for it.
    int makeArrays(int numFE, int numDOF, const char *noElementsNote = "",
                   const char *noNodesNote = "");

    // A DOF_Group for every node of the Domain, in the Domain's order, tags
    // and positions from 0. markConstraints, when given, marks the group's
    // constrained dofs and returns how many dofs it took away; then the node
    // and the model are given the group. Returns the number of dofs left to
    // the equations, or -4 after the message when a group cannot be made.
    int addNodeGroups(Domain &theDomain, AnalysisModel &theModel,
                      const std::function<int(Node &, DOF_Group &)> &markConstraints = nullptr);
    // An FE_Element for every element of the Domain, in its order, from
    // position 0, each given to the model. Returns how many were made, or -5
    // after the message when one cannot be made.
    int addElements(Domain &theDomain, AnalysisModel &theModel);

    // True when an FE_Element can be made for the element: it has dofs and
    // every node it names is in the Domain with a group. A node removed after
    // its element was added leaves one that cannot; the message names the
    // element and the node.
    bool canHandle(Domain &theDomain, Element &element) const;

    // "WARNING <handler>::handle() - ran out of memory creating <what> \n",
    // or with the number in place of the last blank.
    void outOfMemory(const char *what) const;
    void outOfMemory(const char *what, int number) const;

    // Deletes every element, then every group, then both arrays; the groups
    // are told first to leave their nodes alone, because a node removed from
    // the Domain may already be gone.
    void deleteObjects();
    // deleteObjects, then tells every node still in the Domain (when there is
    // one) that it has no group any more.
    void clearAll(Domain *theDomain);

    const char *const handlerName;
    FE_Element **theFEs;
    DOF_Group **theDOFs;
    int numFE;
    int numDOF;
};

#endif
