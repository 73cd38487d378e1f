#ifndef TARVELIN_MATERIAL_SECTION_FIBERSET_H
#define TARVELIN_MATERIAL_SECTION_FIBERSET_H

// The fibers of a fiber section as its state determination walks them: one
// owned copy of each fiber's material and one flat array of the fibers'
// stored coordinates and areas, (ys, A) per fiber in a plane section and
// (ys, z, A) in a spatial one, ys being the negated y of the fiber convention.
// The plane, spatial and torsion fiber sections share it so that growing,
// copying, finding and sending fibers is written once.
//
// Adding fibers grows both arrays geometrically and keeps the area sums
// running, so n additions cost O(n) and the centroid comes for free.

#include <vector>

class Fiber;
class Information;
class ResponseHandle;
class FEM_ObjectBroker;
class ObjectChannel;
class UniaxialMaterial;

class FiberSet {
public:
    // stride 2: plane fibers; 3: spatial fibers.
    explicit FiberSet(int stride);
    ~FiberSet();

    FiberSet(const FiberSet &) = delete;
    FiberSet &operator=(const FiberSet &) = delete;

    int size() const { return static_cast<int>(materials.size()); }
    UniaxialMaterial *material(int i) const { return materials[static_cast<std::size_t>(i)]; }
    // stride() doubles per fiber; the area is the last of them.
    const double *fiberData() const { return data.data(); }
    int stride() const { return dataStride; }

    // Appends the fiber's location, area and a copy of its material. False,
    // with nothing changed, when the copy or the storage cannot be had.
    bool add(Fiber &fiber);
    // Replaces this set by copies of another's fibers; false when a material
    // cannot be copied (the set is then empty).
    bool copyFrom(const FiberSet &other);
    void clear();

    // The area centroid in the stored coordinates; 0 without area.
    double yBar() const;
    double zBar() const;

    // The index of the fiber nearest to the location (y, z) as given at
    // construction (z only in a spatial set), among the fibers of the
    // material tag when matTag is not null; the first of equally near ones,
    // -1 when there is none.
    int nearest(double y, double z, const int *matTag) const;

    // Which state of the fiber materials an integration reads.
    enum class State {
        trial,   // sets the trial strain from the deformation first
        current, // the materials' current tangent and stress
        initial  // the materials' initial tangent; no stress
    };

    // Integrates the fibers over the section about the centroid (yBar, zBar)
    // in the stored coordinates: the tangent as its packed upper triangle in
    // code order (plane: kPP, kPM, kMM; spatial: the six entries of P, Mz,
    // My), the resultant (P, Mz[, My]) unless the state is initial. A trial
    // sets each fiber's strain eps + y*kz [+ z*ky] from deformation and
    // visits every fiber even after one fails; it answers the first failure
    // so that no failed fiber goes unnoticed.
    int integrate(State state, const double *deformation, double yBar, double zBar, double *k,
                  double *s);

    // The request "fiber ..." of a recorder, argv[0] being "fiber": "fiber i
    // word..." addresses fiber i by its number, "fiber y z word..." the
    // fiber nearest to (y, z), "fiber y z matTag word..." the nearest one of
    // that material; the remaining words go to that fiber's material. None
    // for any other form.
    ResponseHandle *fiberResponse(const char **argv, int argc, Information &info);

    // Parameters of the fiber materials of one tag. Every such material takes
    // part; the result is the last one's, -1 when no material has the tag.
    int setMaterialParameter(int matTag, const char **argv, int argc, Information &info);
    int updateMaterialParameter(int matTag, int parameterID, Information &info);
    void activateMaterialParameter(int matTag, int parameterID);

    // The persistent part of a section's fibers: the materials' (class tag,
    // database tag) pairs as an ID, the fiber data as a Vector, then every
    // material's own message. Each returns the channel's result (negative on
    // failure); the materials' send results are not added, as a section
    // counts only its own messages.
    int sendMaterialIDs(int dbTag, int commitTag, ObjectChannel &channel);
    int sendData(int dbTag, int commitTag, ObjectChannel &channel);
    void sendMaterials(int commitTag, ObjectChannel &channel);

    // Receives count fibers sent as above. A material of another class is
    // replaced by a blank one from the broker. Returns the summed results, or
    // a negative value after the matching message; a set that could not be
    // completed is left empty rather than holding fibers without materials.
    struct ReceiveMessages {
        const char *materialIDs; // the ID of class and database tags failed
        const char *data;        // the fiber data failed
        const char *broker;      // the broker had no blank material
    };
    int receive(int count, int dbTag, int commitTag, ObjectChannel &channel,
                FEM_ObjectBroker &broker, const ReceiveMessages &messages);

private:
    void recomputeSums();

    int dataStride;
    std::vector<UniaxialMaterial *> materials;
    std::vector<double> data;
    double sumA;
    double sumYsA;
    double sumZA;
};

#endif
