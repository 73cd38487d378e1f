/*
 * Derives a force-slip backbone for a group of anchored bars from steel, concrete and bond data,
 * and hands it to an inner Pinching4Material. Construction runs in a fixed order: the code check,
 * the bond strengths, the envelope that needs them, then the inner model that needs the envelope.
 * Strain, stress, tangent and state calls are forwarded, so the load history lives in the inner
 * model alone. Sending and receiving therefore move this object's data first and the inner model
 * second.
 */
#include "material/uniaxial/BarSlipMaterial.h"

#include <algorithm>
#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "material/uniaxial/Pinching4Material.h"
#include "persistence/FEM_ObjectBroker.h"
#include "persistence/ObjectChannel.h"

namespace {
const double PI = 3.14159265358979323846;
} // namespace

// Delegates with fixed hysteresis constants, for example 0.25 for the reloading ratios of both
// sides and 10.0 for gammaE. The 0.0 given for each of uForceP and uForceN is only a placeholder,
// because getBarSlipEnvelope computes both.
BarSlipMaterial::BarSlipMaterial(int tag, double fc_, double fy_, double Es_, double fu_,
                                 double Eh_, double db_, double ld_, int nb_, double width_,
                                 double depth_, int bsflag_, int type_)
    : BarSlipMaterial(tag, fc_, fy_, Es_, fu_, Eh_, db_, ld_, nb_, width_, depth_, 0.25, 0.25, 0.0,
                      0.25, 0.25, 0.0, 0.3, 0.0, 0.1, 0.0, 0.4, 0.6, 0.0, 0.2, 0.0, 0.25, 0.7, 0.3,
                      0.5, 0.1, 0.0, 10.0, bsflag_, type_) {}

BarSlipMaterial::BarSlipMaterial(int tag, double fc_, double fy_, double Es_, double fu_,
                                 double Eh_, double db_, double ld_, int nb_, double width_,
                                 double depth_, double mdp, double mfp, double msp, double mdn,
                                 double mfn, double msn, double gk1, double gk2, double gk3,
                                 double gk4, double gklim, double gd1, double gd2, double gd3,
                                 double gd4, double gdlim, double gf1, double gf2, double gf3,
                                 double gf4, double gflim, double ge, int bsflag_, int type_)
    : UniaxialMaterial(tag, classTags::uniaxial::BarSlipMaterial), fc(fc_), fy(fy_), Es(Es_),
      fu(fu_), Eh(Eh_), db(db_), ld(ld_), nb(nb_), width(width_), depth(depth_), bsflag(bsflag_),
      type(type_), rDispP(mdp), rForceP(mfp), uForceP(msp), rDispN(mdn), rForceN(mfn), uForceN(msn),
      gammaK1(gk1), gammaK2(gk2), gammaK3(gk3), gammaK4(gk4), gammaKLimit(gklim), gammaD1(gd1),
      gammaD2(gd2), gammaD3(gd3), gammaD4(gd4), gammaDLimit(gdlim), gammaF1(gf1), gammaF2(gf2),
      gammaF3(gf3), gammaF4(gf4), gammaFLimit(gflim), gammaE(ge), unit(0), tauYT(0.0), tauET(0.0),
      tauEC(0.0), tauYC(0.0), tauR(0.0), envelopePosSlip(4, 2), envelopeNegSlip(4, 2),
      material(nullptr) {
    if (fc <= 0.0)
        *consoleStream << "WARNING : BAR-SLIP -- fc should be positive entry"
                       << "\n";
    // Construction goes on after a refused code, so that the inner model exists and the getters
    // have something to forward to; setTrialStrain is where usable is tested.
    usable = checkCodes();
    getBondStrength();
    getBarSlipEnvelope();
    createMaterial();
}

BarSlipMaterial::~BarSlipMaterial() {
    // The inner model is made with new here or in recvSelf and belongs to this object.
    delete material;
}

bool BarSlipMaterial::checkCodes() const {
    // Any other code leaves a bond strength or the bearing factor without a
    // value: nothing sensible can be built from it, and the material refuses
    // every trial strain.
    if (bsflag != 0 && bsflag != 1) {
        *consoleStream << "FATAL BarSlipMaterial::BarSlipMaterial - bond strength flag " << bsflag
                       << " is neither 0 (strong) nor 1 (weak)\n";
        return false;
    }
    if (type < 0 || type > 2) {
        *consoleStream << "FATAL BarSlipMaterial::BarSlipMaterial - bar location type " << type
                       << " is none of 0 (beam top), 1 (beam bottom), 2 (column)\n";
        return false;
    }
    return true;
}

// The size of fc decides the unit system: 30 is taken as MPa, giving tauET = 1.8 * 5.48 = 9.9,
// while 4000 is taken as psi, giving 21 * 63.2 = 1328. The lengths and the other stresses have to
// be in the matching units, since nothing is converted.
void BarSlipMaterial::getBondStrength() {
    unit = (fc < 1000.0) ? 0 : 1;
    const double root = std::sqrt(fc);
    if (unit == 0) {
        tauET = 1.8 * root;
        // A weak bond lowers only the tensile strength past yield, to one eighth; the other
        // strengths ignore bsflag.
        tauYT = (bsflag == 0) ? 0.4 * root : 0.05 * root;
        tauEC = 2.2 * root;
        tauYC = 3.6 * root;
        tauR = 0.15 * root;
    } else {
        tauET = 21.0 * root;
        tauYT = (bsflag == 0) ? 4.8 * root : 0.6 * root;
        tauEC = 26.0 * root;
        tauYC = 43.0 * root;
        tauR = 1.8 * root;
    }
}

void BarSlipMaterial::getBarSlipEnvelope() {
    const double Ab = PI * db * db / 4.0;
    const double As = nb * Ab;
    // Perimeter over area, which is 4 / db: a bond stress tau changes the bar stress by p * tau
    // per unit of length.
    const double p = PI * db / Ab;
    // The slip at the third point is capped at 3 mm, or nearly the same length in inches.
    const double slipMax = (unit == 0) ? 3.0 : 0.11797090051120723;

    // Lengths over which bond takes the bar stress from zero to fy and from fy to fu, first with
    // the tensile and then with the compressive strengths. With fy = 400, db = 20 and tauET = 10,
    // p is 0.2 and le1 is 400 / 2 = 200.
    const double le1 = fy / (p * tauET);
    const double lp2 = (fu - fy) / (p * tauYT);
    const double le3 = fy / (p * tauEC);
    const double lp4 = (fu - fy) / (p * tauYC);

    // Positive side: the bar pulled out.
    const double k1 = 2.0 * (tauET / fy) * Es * p * As;
    envelopePosSlip(0, 0) = 0.5 * As * fy / k1;
    envelopePosSlip(0, 1) = 0.5 * As * fy;
    envelopePosSlip(1, 0) = As * fy / k1;
    envelopePosSlip(1, 1) = As * fy;

    const double dF = (fu - fy) * As;
    double d;
    // With strong bond and both lengths inside ld, d is the hardening strain alone, averaged over
    // lp2. A short anchorage or a weak bond takes the other form, which adds elastic terms.
    if (le1 + lp2 < ld && bsflag == 0)
        d = 0.5 * tauYT * p * lp2 * lp2 / Eh;
    else
        d = 0.5 * tauYT * p *
            (std::pow(fy / (p * tauYT), 2) / Es - std::pow(fy / (p * tauET), 2) / Es +
             lp2 * lp2 / Eh);
    // The stretch lp2 also carries the yield strain along its whole length, hence lp2 * fy / Es
    // beside d.
    const double k2 = dF / (d + lp2 * fy / Es);

    const double slip3 = As * fy / k1 + dF / k2;
    // At the cap the force is read off the k2 line at slipMax, so the third point stays on the
    // hardening branch, at or below As * fu.
    if (slip3 >= slipMax) {
        envelopePosSlip(2, 0) = slipMax;
        envelopePosSlip(2, 1) = As * fy + k2 * (slipMax - As * fy / k1);
    } else {
        envelopePosSlip(2, 0) = slip3;
        envelopePosSlip(2, 1) = As * fu;
    }

    // The last point holds the residual bond force over the full anchorage of all nb bars.
    const double force4 = tauR * PI * db * ld * nb;
    // The slope is negative, so a force4 below the third point's force puts the fourth point at a
    // larger slip. A column bar falls 20 times more gently than a beam bar (0.005 against 0.1 of
    // k1).
    const double kDegrade = (type == 2) ? -0.005 * k1 : -0.1 * k1;
    envelopePosSlip(3, 1) = force4;
    envelopePosSlip(3, 0) = envelopePosSlip(2, 0) + (force4 - envelopePosSlip(2, 1)) / kDegrade;

    // Negative side: the bar pushed in, helped by the concrete it bears on.
    const double c = (type == 0) ? 0.75 : 0.85;
    // Expresses the bearing concrete as extra bar area. The divisor is about 0.811 for a top bar
    // (c = 0.75) and 0.685 otherwise, so it does not vanish for either value of c.
    const double areaRatio =
        1.0 + (0.85 * fc * width * 0.9 * depth * (1.0 - c) * 666.6666666666666 / (Es * As)) /
                  (1.0 - 0.04722222222222222 / (1.0 - c));
    const double Ac = areaRatio * As;

    // Ac is a factor of both force and stiffness, so it cancels in the slips: the yield slip has
    // the same size as on the positive side and only the forces grow.
    const double k1n = 2.0 * (tauET / fy) * Es * p * Ac;
    envelopeNegSlip(0, 0) = -0.5 * Ac * fy / k1n;
    envelopeNegSlip(0, 1) = -0.5 * Ac * fy;
    envelopeNegSlip(1, 0) = -Ac * fy / k1n;
    envelopeNegSlip(1, 1) = -Ac * fy;

    const double dFn = (fu - fy) * Ac;
    double dn;
    // Same choice as on the positive side, but with the compressive lengths and strengths.
    if (le3 + lp4 < ld && bsflag == 0)
        dn = 0.5 * tauYC * p * lp4 * lp4 / Eh;
    else
        dn = 0.5 * tauYC * p *
             (std::pow(fy / (p * tauYC), 2) / Es - std::pow(fy / (p * tauEC), 2) / Es +
              lp4 * lp4 / Eh);
    const double k2n = dFn / (dn + lp4 * fy / Es);

    const double slip3n = Ac * fy / k1n + dFn / k2n;
    if (slip3n >= slipMax) {
        envelopeNegSlip(2, 0) = -slipMax;
        envelopeNegSlip(2, 1) = -(Ac * fy + k2n * (slipMax - Ac * fy / k1n));
    } else {
        envelopeNegSlip(2, 0) = -slip3n;
        envelopeNegSlip(2, 1) = -Ac * fu;
    }

    // In compression the last branch keeps gaining force: it ends at 1.1 times the third point's
    // force, along a slope of 0.001 * k1n, which adds a slip of 100 times that force over k1n.
    envelopeNegSlip(3, 1) = 1.1 * envelopeNegSlip(2, 1);
    envelopeNegSlip(3, 0) =
        envelopeNegSlip(2, 0) + (envelopeNegSlip(3, 1) - envelopeNegSlip(2, 1)) / (0.001 * k1n);

    // Unloading ends at the force the frictional bond can hold.
    uForceP = tauR * PI * db * nb * std::min(ld, le3 + lp4) / envelopePosSlip(2, 1);
    uForceN = -tauR * PI * db * nb * std::min(ld, le1 + lp2) / envelopeNegSlip(2, 1);
}

// Each backbone point is passed as force and then slip, the reverse of the matrix columns, and the
// positive side goes before the negative one. The unloading ratios are only final after
// getBarSlipEnvelope, so this has to run last.
void BarSlipMaterial::createMaterial() {
    material = new Pinching4Material(
        getTag(), envelopePosSlip(0, 1), envelopePosSlip(0, 0), envelopePosSlip(1, 1),
        envelopePosSlip(1, 0), envelopePosSlip(2, 1), envelopePosSlip(2, 0), envelopePosSlip(3, 1),
        envelopePosSlip(3, 0), envelopeNegSlip(0, 1), envelopeNegSlip(0, 0), envelopeNegSlip(1, 1),
        envelopeNegSlip(1, 0), envelopeNegSlip(2, 1), envelopeNegSlip(2, 0), envelopeNegSlip(3, 1),
        envelopeNegSlip(3, 0), rDispP, rForceP, uForceP, rDispN, rForceN, uForceN, gammaK1, gammaK2,
        gammaK3, gammaK4, gammaKLimit, gammaD1, gammaD2, gammaD3, gammaD4, gammaDLimit, gammaF1,
        gammaF2, gammaF3, gammaF4, gammaFLimit, gammaE);
}

// A refused material returns -1 before the inner model sees the strain, leaving its state
// untouched.
int BarSlipMaterial::setTrialStrain(double strain, double strainRate) {
    if (!usable)
        return -1;
    return material->setTrialStrain(strain, strainRate);
}

double BarSlipMaterial::getStrain() {
    return material->getStrain();
}

double BarSlipMaterial::getStress() {
    return material->getStress();
}

double BarSlipMaterial::getTangent() {
    return material->getTangent();
}

double BarSlipMaterial::getInitialTangent() {
    return material->getInitialTangent();
}

int BarSlipMaterial::commitState() {
    return material->commitState();
}

int BarSlipMaterial::revertToLastCommit() {
    return material->revertToLastCommit();
}

int BarSlipMaterial::revertToStart() {
    return material->revertToStart();
}

// Rebuilds the material from its constants, so the bond strengths, the backbone and the inner
// model are derived anew and the copy owns its own inner model.
UniaxialMaterial *BarSlipMaterial::getCopy() {
    return new BarSlipMaterial(getTag(), fc, fy, Es, fu, Eh, db, ld, nb, width, depth, rDispP,
                               rForceP, uForceP, rDispN, rForceN, uForceN, gammaK1, gammaK2,
                               gammaK3, gammaK4, gammaKLimit, gammaD1, gammaD2, gammaD3, gammaD4,
                               gammaDLimit, gammaF1, gammaF2, gammaF3, gammaF4, gammaFLimit, gammaE,
                               bsflag, type);
}

// Leaves the inner model null: recvSelf has to succeed before any strain, stress, tangent or state
// call, as those forward without a test.
BarSlipMaterial::BarSlipMaterial()
    : UniaxialMaterial(0, classTags::uniaxial::BarSlipMaterial), fc(0.0), fy(0.0), Es(0.0), fu(0.0),
      Eh(0.0), db(0.0), ld(0.0), nb(0), width(0.0), depth(0.0), bsflag(0), type(0), rDispP(0.0),
      rForceP(0.0), uForceP(0.0), rDispN(0.0), rForceN(0.0), uForceN(0.0), gammaK1(0.0),
      gammaK2(0.0), gammaK3(0.0), gammaK4(0.0), gammaKLimit(0.0), gammaD1(0.0), gammaD2(0.0),
      gammaD3(0.0), gammaD4(0.0), gammaDLimit(0.0), gammaF1(0.0), gammaF2(0.0), gammaF3(0.0),
      gammaF4(0.0), gammaFLimit(0.0), gammaE(0.0), unit(0), tauYT(0.0), tauET(0.0), tauEC(0.0),
      tauYC(0.0), tauR(0.0), envelopePosSlip(4, 2), envelopeNegSlip(4, 2), material(nullptr) {}

// One Vector of the tag, the bar and bond data, the envelopes and the
// database tag of the hysteretic model that carries the history, which then
// sends itself.
int BarSlipMaterial::sendSelf(int commitTag, ObjectChannel &channel) {
    if (material == nullptr)
        return -1;
    // The inner model needs its database tag before the Vector is filled, because the receiver
    // reads that tag from slot 1 to find the inner model's own data.
    if (material->getDbTag() == 0)
        material->setDbTag(channel.newDbTag());
    const double values[] = {static_cast<double>(getTag()),
                             static_cast<double>(material->getDbTag()),
                             fc,
                             fy,
                             Es,
                             fu,
                             Eh,
                             db,
                             ld,
                             static_cast<double>(nb),
                             width,
                             depth,
                             static_cast<double>(bsflag),
                             static_cast<double>(type),
                             rDispP,
                             rForceP,
                             uForceP,
                             rDispN,
                             rForceN,
                             uForceN,
                             gammaK1,
                             gammaK2,
                             gammaK3,
                             gammaK4,
                             gammaKLimit,
                             gammaD1,
                             gammaD2,
                             gammaD3,
                             gammaD4,
                             gammaDLimit,
                             gammaF1,
                             gammaF2,
                             gammaF3,
                             gammaF4,
                             gammaFLimit,
                             gammaE,
                             static_cast<double>(unit),
                             tauYT,
                             tauET,
                             tauEC,
                             tauYC,
                             tauR};
    // There are 42 values, a count that recvSelf repeats as a constant; adding a member means
    // changing both methods and keeping the same order.
    const int numValues = static_cast<int>(sizeof(values) / sizeof(values[0]));
    Vector data(numValues + 16);
    for (int i = 0; i < numValues; i++)
        data(i) = values[i];
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++) {
            // The positive envelope fills slots 42 to 49 and the negative one 50 to 57, row by
            // row: the force of point 3 (i = 2, j = 1) goes to slots 47 and 55.
            data(numValues + 2 * i + j) = envelopePosSlip(i, j);
            data(numValues + 8 + 2 * i + j) = envelopeNegSlip(i, j);
        }
    if (channel.sendVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BarSlipMaterial::sendSelf() - failed to send data\n";
        return -1;
    }
    if (material->sendSelf(commitTag, channel) < 0) {
        *consoleStream << "BarSlipMaterial::sendSelf() - failed to send the hysteretic model\n";
        return -1;
    }
    return 0;
}

int BarSlipMaterial::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    const int numValues = 42;
    Vector data(numValues + 16);
    if (channel.recvVector(getDbTag(), commitTag, data) < 0) {
        *consoleStream << "BarSlipMaterial::recvSelf() - failed to receive data\n";
        return -1;
    }
    // An existing inner model is reused; a blank object gets a new one, which is not stored in the
    // member until it has received its state.
    auto *received = material != nullptr ? material : new Pinching4Material();
    // Has to come before the inner recvSelf, which looks up its data under this tag.
    received->setDbTag(intFromReceived(data(1)));
    FEM_ObjectBroker none;
    if (received->recvSelf(commitTag, channel, none) < 0) {
        *consoleStream << "BarSlipMaterial::recvSelf() - the hysteretic model failed in "
                          "recvSelf\n";
        // Only a model made in this call is deleted; one that was already held stays owned by the
        // member.
        if (received != material)
            delete received;
        return -1;
    }
    material = received;
    // This object's own fields are overwritten only from here on, after both receptions have
    // succeeded.
    int k = 0;
    setTag(intFromReceived(data(k++)));
    // Skips slot 1, the database tag already used above.
    k++;
    double *const doubles[] = {&fc, &fy, &Es, &fu, &Eh, &db, &ld};
    for (double *value : doubles)
        *value = data(k++);
    nb = intFromReceived(data(k++));
    width = data(k++);
    depth = data(k++);
    bsflag = intFromReceived(data(k++));
    type = intFromReceived(data(k++));
    double *const ratios[] = {
        &rDispP,  &rForceP, &uForceP,     &rDispN,  &rForceN,     &uForceN, &gammaK1, &gammaK2,
        &gammaK3, &gammaK4, &gammaKLimit, &gammaD1, &gammaD2,     &gammaD3, &gammaD4, &gammaDLimit,
        &gammaF1, &gammaF2, &gammaF3,     &gammaF4, &gammaFLimit, &gammaE};
    for (double *value : ratios)
        *value = data(k++);
    // The derived values are restored rather than recomputed, and createMaterial is not called,
    // since a new inner model would lose the history just received.
    unit = intFromReceived(data(k++));
    tauYT = data(k++);
    tauET = data(k++);
    tauEC = data(k++);
    tauYC = data(k++);
    tauR = data(k++);
    for (int i = 0; i < 4; i++)
        for (int j = 0; j < 2; j++) {
            envelopePosSlip(i, j) = data(numValues + 2 * i + j);
            envelopeNegSlip(i, j) = data(numValues + 8 + 2 * i + j);
        }
    return 0;
}

void BarSlipMaterial::Print(MessageStream &s, int) {
    s << "BarSlipMaterial, tag: " << getTag() << "\n";
    s << "Positive Envelope : " << envelopePosSlip << "\n";
    s << "Negative Envelope : " << envelopeNegSlip << "\n";
}
