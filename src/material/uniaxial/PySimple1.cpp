/*
 * Models the lateral spring between a pile and soil as three components in series that carry one
 * common force: a linear far field, a plastic near field, and a gap made of closure and drag
 * acting in parallel. A trial displacement is walked in sub-steps, and in each one the force is
 * iterated until the component displacements add up to the target. Trial values start with T and
 * committed ones with C; the components measure reversals and yielding from the committed values,
 * so a trial must be committed before the next load step builds on it. The dashpot enters only
 * when force or damping tangent is queried.
 */
#include "material/uniaxial/PySimple1.h"

#include <cmath>

#include "core/ClassTags.h"
#include "core/MessageStream.h"
#include "core/Vector.h"
#include "persistence/ObjectChannel.h"

using soilspring::signOf;

namespace {} // namespace

// Both settings are shared by all springs and are set again by the blank constructor and by
// revertToStart, so a changed value lasts only until one of these runs.
int PySimple1::maxIterations = 20;
// Relative to pult: it serves as the convergence limit and as the margin that keeps capped forces
// just below their ultimate value.
double PySimple1::tolerance = 1.0e-12;

PySimple1::PySimple1(int tag, int classTag, int soilType_, double pult_, double y50_, double drag_,
                     double dashpot_)
    : UniaxialMaterial(tag, classTag), soilType(soilType_), pult(pult_), y50(y50_), drag(drag_),
      dashpot(dashpot_) {
    // A spring whose constants cannot be set (its message is written)
    // refuses every trial deformation.
    if (revertToStart() < 0)
        usable = false;
    // Trials overwrite Ttangent, so the stiffness of the undeformed spring is kept apart here.
    initialTangent = Ttangent;
}

PySimple1::PySimple1() : PySimple1(classTags::uniaxial::PySimple1) {}

// Leaves out revertToStart, which would reject the zero pult and y50. The spring has no stiffness
// until recvSelf fills it in.
PySimple1::PySimple1(int classTag)
    : UniaxialMaterial(0, classTag), soilType(0), pult(0.0), y50(0.0), drag(0.0), dashpot(0.0),
      yref(0.0), np(0.0), Elast(0.0), nd(0.0), kFar(0.0), kNF(0.0), CNF_pinr(0.0), CNF_pinl(0.0),
      CNF_yinr(0.0), CNF_yinl(0.0), CNF_p(0.0), CNF_y(0.0), CNF_tang(0.0), TNF_pinr(0.0),
      TNF_pinl(0.0), TNF_yinr(0.0), TNF_yinl(0.0), TNF_p(0.0), TNF_y(0.0), TNF_tang(0.0),
      CDrag_pin(0.0), CDrag_yin(0.0), CDrag_p(0.0), CDrag_y(0.0), CDrag_tang(0.0), TDrag_pin(0.0),
      TDrag_yin(0.0), TDrag_p(0.0), TDrag_y(0.0), TDrag_tang(0.0), CClose_yleft(0.0),
      CClose_yright(0.0), CClose_p(0.0), CClose_y(0.0), CClose_tang(0.0), TClose_yleft(0.0),
      TClose_yright(0.0), TClose_p(0.0), TClose_y(0.0), TClose_tang(0.0), CGap_y(0.0), CGap_p(0.0),
      CGap_tang(0.0), TGap_y(0.0), TGap_p(0.0), TGap_tang(0.0), CFar_y(0.0), CFar_p(0.0),
      CFar_tang(0.0), TFar_y(0.0), TFar_p(0.0), TFar_tang(0.0), Cy(0.0), Cp(0.0), Ctangent(0.0),
      Ty(0.0), Tp(0.0), Ttangent(0.0), TyRate(0.0), initialTangent(0.0) {
    maxIterations = 20;
    tolerance = 1.0e-12;
}

PySimple1::~PySimple1() = default;

// Linear, so the force follows from the displacement alone, with no history and no cap.
void PySimple1::getFarField(double y) {
    TFar_y = y;
    TFar_tang = kFar;
    TFar_p = TFar_tang * TFar_y;
}

// Moves the near field by dy from ylast, the displacement of the previous iteration. Whether it
// loads or unloads is judged from the committed point instead, so the iterations of one step do
// not count as reversals.
void PySimple1::getNearField(double ylast, double dy, double dy_old) {
    // Damp a step that oscillates in sign without shrinking; a wild one is
    // sent back to the middle of the elastic range.
    dy = soilspring::dampedStep(dy, dy_old);
    // With dy_old at 2 y50 and dy at -y50 the product is -2 y50², below -y50², so the step is
    // replaced by one that lands midway between the two yield displacements.
    if (dy_old * dy < -y50 * y50)
        dy = (TNF_yinr + TNF_yinl) / 2.0 - ylast;

    TNF_y = ylast + dy;
    const double NFdy = TNF_y - CNF_y;

    // A change too small to matter stays on the current tangent.
    if (std::fabs(NFdy * TNF_tang / pult) < 10.0 * tolerance) {
        TNF_p = TNF_p + dy * TNF_tang;
        if (std::fabs(TNF_p) >= pult)
            TNF_p = signOf(TNF_p) * (1.0 - tolerance) * pult;
        return;
    }

    // An earlier iteration may have rebuilt the trial elastic range. Starting again from the
    // committed range drops that change if this iteration no longer unloads.
    if (TNF_pinr != CNF_pinr || TNF_pinl != CNF_pinl) {
        TNF_pinr = CNF_pinr;
        TNF_pinl = CNF_pinl;
        TNF_yinr = CNF_yinr;
        TNF_yinl = CNF_yinl;
    }

    // Unloading after yield rebuilds the elastic range from the committed
    // point.
    bool changeElasticRange = false;
    if (CNF_p > CNF_pinr && NFdy < 0.0) {
        changeElasticRange = true;
        // The upper limit moves to the committed force. At the cap it is put slightly lower, so
        // that it stays strictly below pult and below the largest force the near field can return.
        TNF_pinr = CNF_p;
        if (std::fabs(CNF_p) >= (1.0 - tolerance) * pult)
            TNF_pinr = (1.0 - 2.0 * tolerance) * pult;
        // The range is 2 Elast pult wide, but its lower limit is never above -0.25 pult. For sand
        // (Elast 0.2) unloading from 0.8 pult, 0.8 - 0.4 gives 0.4, so -0.25 pult is used; for
        // clay (0.35) unloading from 0.4 pult, -0.3 pult stands.
        TNF_pinl = TNF_pinr - 2.0 * pult * Elast;
        if (TNF_pinl > -0.25 * pult)
            TNF_pinl = -0.25 * pult;
        TNF_yinr = CNF_y;
        // The elastic line through the committed point has slope kNF. In the sand example the
        // range spans 1.05 pult, and with kNF at 50 pult / y50 the lower yield displacement lies
        // 0.021 y50 below the upper one.
        TNF_yinl = TNF_yinr - (TNF_pinr - TNF_pinl) / kNF;
    }
    // Mirror case, for reloading upwards after yield on the negative side.
    if (CNF_p < CNF_pinl && NFdy > 0.0) {
        changeElasticRange = true;
        TNF_pinl = CNF_p;
        if (std::fabs(CNF_p) >= (1.0 - tolerance) * pult)
            TNF_pinl = -(1.0 - 2.0 * tolerance) * pult;
        TNF_pinr = TNF_pinl + 2.0 * pult * Elast;
        if (TNF_pinr < 0.25 * pult)
            TNF_pinr = 0.25 * pult;
        TNF_yinl = CNF_y;
        TNF_yinr = TNF_yinl + (TNF_pinr - TNF_pinl) / kNF;
    }

    // The limit passed here, 0.25 pult / kNF, is 0.005 y50, a small step compared with the new
    // elastic range, which is at least 0.021 y50 wide for sand.
    if (changeElasticRange)
        dy = soilspring::limitedStep(dy, 0.25 * pult / kNF);

    TNF_y = ylast + dy;

    const soilspring::ForceTangent curve = soilspring::nearFieldCurve(
        TNF_y, NFdy >= 0.0, {TNF_pinr, TNF_pinl, TNF_yinr, TNF_yinl}, pult, yref, np, kNF);
    TNF_p = curve.force;
    TNF_tang = curve.tangent;

    if (std::fabs(TNF_p) >= pult)
        TNF_p = signOf(TNF_p) * (1.0 - tolerance) * pult;

    // setTrialStrain divides by this tangent, so it must stay positive even where the curve
    // flattens near pult.
    if (TNF_tang <= 1.0e-2 * pult / y50)
        TNF_tang = 1.0e-2 * pult / y50;
}

// Closure and drag see the same displacement, so their forces and tangents add. The edges tested
// first are those left by the previous call; getClosure then sets them anew.
void PySimple1::getGap(double ylast, double dy, double dy_old) {
    // The step may not jump past an edge of the gap.
    TGap_y = ylast + dy;
    // Goes three quarters of the way to the edge instead. From 0.002 y50 with the edge at 0.01
    // y50, a step of 0.02 y50 becomes 0.006 y50. The closure force grows without bound a little
    // beyond the edge, so a free jump could land past that point.
    if (TGap_y > TClose_yright)
        dy = 0.75 * (TClose_yright - ylast);
    if (TGap_y < TClose_yleft)
        dy = 0.75 * (TClose_yleft - ylast);

    dy = soilspring::dampedStep(dy, dy_old);

    TGap_y = ylast + dy;

    getClosure(ylast, dy);
    getDrag(ylast, dy);

    TGap_p = TDrag_p + TClose_p;
    TGap_tang = TDrag_tang + TClose_tang;

    if (std::fabs(TGap_p) >= pult)
        TGap_p = signOf(TGap_p) * (1.0 - tolerance) * pult;
}

void PySimple1::getClosure(double ylast, double dy) {
    // Widening is worked out from the committed edges each time, so a large displacement met only
    // during iteration leaves no lasting gap.
    TClose_yleft = CClose_yleft;
    TClose_yright = CClose_yright;

    TClose_y = ylast + dy;

    // Plastic deformation of the near field opens the gap behind the pile.
    if (TClose_y + TNF_y > 1.5 * y50 - TClose_yleft)
        TClose_yleft = 1.5 * y50 - TClose_y - TNF_y;
    // The edge can only move outwards here. With the sum at -2 y50 and the edge at 0.01 y50, -2 is
    // below -1.51, so the edge moves to 0.5 y50.
    if (TClose_y + TNF_y < -1.5 * y50 - TClose_yright)
        TClose_yright = -1.5 * y50 - TClose_y - TNF_y;

    const double a = 0.02 * y50;
    // Two opposing hyperbolas cancel at mid-gap and rise steeply towards the edges. In the
    // starting gap of ±0.01 y50 the force at the right edge is 1.8 pult (1 - 0.5) = 0.9 pult. In a
    // wide gap it nears 1.8 pult there, which getGap cuts back when it caps the sum.
    TClose_p = 1.8 * pult * a *
               (1.0 / (a + TClose_yright - TClose_y) - 1.0 / (TClose_y + a - TClose_yleft));
    // The exact derivative of the force above; change the two together, or the iteration in
    // setTrialStrain works with a wrong slope.
    TClose_tang = 1.8 * pult * a *
                  (1.0 / std::pow(TClose_y + a - TClose_yleft, 2) +
                   1.0 / std::pow(a + TClose_yright - TClose_y, 2));

    // In a wide gap the curve is nearly flat at the middle; the floor keeps the gap tangent usable
    // as a divisor.
    if (TClose_tang <= 1.0e-2 * pult / y50)
        TClose_tang = 1.0e-2 * pult / y50;
}

void PySimple1::getDrag(double ylast, double dy) {
    TDrag_y = ylast + dy;
    const double dragDy = TDrag_y - CDrag_y;
    // Drag has its own ultimate force, a fraction of pult.
    const double cap = drag * pult;

    if (std::fabs(dragDy * TDrag_tang / pult) < 10.0 * tolerance) {
        TDrag_p = TDrag_p + dy * TDrag_tang;
        if (std::fabs(TDrag_p) >= cap)
            TDrag_p = signOf(TDrag_p) * (1.0 - 1.0e-8) * cap;
        return;
    }

    // Undoes a reversal begun by an earlier iteration of the same step, before the test below
    // decides afresh.
    TDrag_pin = CDrag_pin;
    TDrag_yin = CDrag_yin;

    // A reversal starts a new curve from the committed point.
    if (soilspring::turnsBack(CDrag_y, CDrag_yin, dragDy)) {
        TDrag_pin = CDrag_p;
        TDrag_yin = CDrag_y;
    }

    const soilspring::ForceTangent curve =
        soilspring::dragCurve(TDrag_y, dragDy >= 0.0, TDrag_pin, TDrag_yin, cap, 0.5 * y50, nd);
    TDrag_p = curve.force;
    TDrag_tang = curve.tangent;

    if (std::fabs(TDrag_p) >= cap)
        TDrag_p = signOf(TDrag_p) * (1.0 - tolerance) * cap;

    if (TDrag_tang <= 1.0e-2 * pult / y50)
        TDrag_tang = 1.0e-2 * pult / y50;
}

int PySimple1::setTrialStrain(double newy, double yRate) {
    // Reports failure to the caller before any trial value is touched.
    if (!usable)
        return -1;
    TyRate = yRate;
    return soilspring::walkSubSteps(
        "PySimple1", newy, Ty, Ttangent, pult, y50, [this](double step) {
            // The first force guess uses the tangent left by the previous solution; later passes
            // correct it from the displacement mismatch.
            double dp = Ttangent * step;
            double dy_nf = 0.0;
            double dy_gap = 0.0;

            // Counting starts at 1, so a limit of 20 allows at most 19 passes.
            for (int j = 1; j < maxIterations; j++) {
                Tp = Tp + dp;

                // On the first pass the old step equals the new one, so the damping sees no change
                // of sign.
                const double dy_nf_old = (j == 1) ? (Tp - TNF_p) / TNF_tang : dy_nf;
                dy_nf = (Tp - TNF_p) / TNF_tang;
                getNearField(TNF_y, dy_nf, dy_nf_old);

                const double dy_gap_old = (j == 1) ? (Tp - TGap_p) / TGap_tang : dy_gap;
                dy_gap = (Tp - TGap_p) / TGap_tang;
                getGap(TGap_y, dy_gap, dy_gap_old);

                // The far field is linear, so one correction brings it onto Tp, whereas the other
                // two may need several.
                const double dy_far = (Tp - TFar_p) / kFar;
                getFarField(TFar_y + dy_far);

                // Components in series add their flexibilities, so the softest one governs the
                // stiffness of the spring.
                Ttangent = 1.0 / (1.0 / kFar + 1.0 / TNF_tang + 1.0 / TGap_tang);

                if ((std::fabs(Tp - TFar_p) + std::fabs(Tp - TGap_p) + std::fabs(Tp - TNF_p)) /
                        pult <
                    tolerance)
                    break;

                // Each component's displacement is first extrapolated along its tangent to the
                // force Tp. What is then missing from the target Ty, times the overall tangent, is
                // the next force correction.
                dp = Ttangent *
                     (Ty - (TGap_y + (Tp - TGap_p) / TGap_tang) -
                      (TNF_y + (Tp - TNF_p) / TNF_tang) - (TFar_y + (Tp - TFar_p) / kFar));
            }
        });
}

double PySimple1::farFieldShare() const {
    // The dashpot acts on the far field's share of the velocity.
    const double atRest = (1.0 / kFar) / (1.0 / kFar + 1.0 / TGap_tang + 1.0 / TNF_tang);
    return soilspring::farFieldShare(TFar_y, CFar_y, Ty, Cy, atRest);
}

double PySimple1::getStress() {
    return soilspring::forceWithDashpot(Tp, dashpot, TyRate, farFieldShare(), pult, tolerance);
}

double PySimple1::getDampingTangent() {
    const double ratio = farFieldShare();
    // Once spring and dashpot together reach the capped ultimate force, more velocity adds no
    // force, so the tangent is zero.
    if ((1.0 - tolerance) * pult > std::fabs(Tp + dashpot * TyRate * ratio))
        return soilspring::dashpotTangent(dashpot, ratio, kFar);
    return 0.0;
}

// Each committed value beside the trial value it is committed from: the
// whole state, which commitState and revertToLastCommit copy one way or the
// other.
std::array<soilspring::StatePair, 26> PySimple1::committedAndTrial() {
    // The committed pointer comes first in each pair. A new state variable needs a pair here and a
    // larger array size, or commit and revert will skip it. TyRate has no pair, so neither
    // operation changes it.
    return {{// the spring as a whole
             {&Cy, &Ty},
             {&Cp, &Tp},
             {&Ctangent, &Ttangent},
             // near field
             {&CNF_pinr, &TNF_pinr},
             {&CNF_pinl, &TNF_pinl},
             {&CNF_yinr, &TNF_yinr},
             {&CNF_yinl, &TNF_yinl},
             {&CNF_p, &TNF_p},
             {&CNF_y, &TNF_y},
             {&CNF_tang, &TNF_tang},
             // drag
             {&CDrag_pin, &TDrag_pin},
             {&CDrag_yin, &TDrag_yin},
             {&CDrag_p, &TDrag_p},
             {&CDrag_y, &TDrag_y},
             {&CDrag_tang, &TDrag_tang},
             // closure
             {&CClose_yleft, &TClose_yleft},
             {&CClose_yright, &TClose_yright},
             {&CClose_p, &TClose_p},
             {&CClose_y, &TClose_y},
             {&CClose_tang, &TClose_tang},
             // gap
             {&CGap_y, &TGap_y},
             {&CGap_p, &TGap_p},
             {&CGap_tang, &TGap_tang},
             // far field
             {&CFar_y, &TFar_y},
             {&CFar_p, &TFar_p},
             {&CFar_tang, &TFar_tang}}};
}

int PySimple1::commitState() {
    soilspring::commit(committedAndTrial());
    return 0;
}

int PySimple1::revertToLastCommit() {
    soilspring::revert(committedAndTrial());
    return 0;
}

// Corrects the given constants in place and derives the others from them. A result of -1 makes the
// constructor mark the spring unusable.
int PySimple1::setSoilConstants() {
    // Soil type 0 makes an inert spring that carries next to nothing.
    if (soilType == 0) {
        // Tiny but positive, so the check below passes and later divisions by pult and y50 stay
        // defined.
        pult = 1.0e-12;
        y50 = 1.0e12;
    }
    // A zero drag would give a zero cap, and with it a zero starting tangent.
    if (drag <= 1.0e-12)
        drag = 1.0e-12;
    if (dashpot < 0.0)
        dashpot = 0.0;

    // Written as a positive test, so that a NaN is rejected as well.
    if (pult > 0.0 && y50 > 0.0) {
        if (soilType == 0 || soilType == 1) {
            // Soft clay.
            Elast = 0.35;
            nd = 1.0;
            yref = 10.0 * y50;
            np = 5.0;
            // Works out to about 1.02 pult / y50, nearly twice the stiffness used for sand.
            kFar = pult / (std::pow(0.35, 2) * y50 * 8.0);
        } else if (soilType == 2) {
            // Sand.
            Elast = 0.2;
            nd = 1.0;
            yref = 0.5 * y50;
            np = 2.0;
            kFar = 0.542 * pult / y50;
        } else {
            *consoleStream << "WARNING -- only accepts soilType of 1 or 2"
                           << "\n"
                           << "PyLiq1: "
                           << "\n"
                           << "soilType: " << soilType << "\n";
            return -1;
        }
    } else {
        *consoleStream << "WARNING -- only accepts positive nonzero pult and y50"
                       << "\n"
                       << "PyLiq1: "
                       << "\n"
                       << "pult: " << pult << "   y50: " << y50 << "\n";
        return -1;
    }
    return 0;
}

int PySimple1::revertToStart() {
    maxIterations = 20;
    tolerance = 1.0e-12;

    // Must come first: the starting state below is computed from the corrected constants.
    if (setSoilConstants() < 0)
        return -1;

    TFar_y = 0.0;
    TFar_p = 0.0;
    TFar_tang = kFar;

    TDrag_pin = 0.0;
    TDrag_yin = 0.0;
    TDrag_p = 0.0;
    TDrag_y = 0.0;
    TDrag_tang = drag * pult / (0.5 * y50);

    // This is 50 pult / y50, so clay first yields at 0.35 pult and 0.007 y50, sand at 0.2 pult and
    // 0.004 y50.
    kNF = 100.0 * (0.5 * pult) / y50;
    TNF_pinr = Elast * pult;
    TNF_pinl = -TNF_pinr;
    TNF_yinr = TNF_pinr / kNF;
    TNF_yinl = -TNF_yinr;
    TNF_p = 0.0;
    TNF_y = 0.0;
    TNF_tang = kNF;

    TClose_yleft = -y50 / 100.0;
    TClose_yright = y50 / 100.0;
    TClose_p = 0.0;
    TClose_y = 0.0;
    // The getClosure tangent at zero displacement: both distances are 0.03 y50, which gives 80
    // pult / y50. It must agree with the formula there.
    TClose_tang = 1.8 * pult * (y50 / 50.0) *
                  (std::pow(y50 / 50.0 + y50 / 100.0, -2) + std::pow(y50 / 50.0 + y50 / 100.0, -2));

    TGap_y = 0.0;
    TGap_p = 0.0;
    TGap_tang = TClose_tang + TDrag_tang;

    Ty = 0.0;
    Tp = 0.0;
    Ttangent = 1.0 / (1.0 / TGap_tang + 1.0 / kFar + 1.0 / TNF_tang);
    TyRate = 0.0;

    // Qualified: a derived spring commits its own values in its own
    // revertToStart.
    PySimple1::commitState();
    return 0;
}

UniaxialMaterial *PySimple1::getCopy() {
    return new PySimple1(*this);
}

// The message after the tag [0] and the soil type [1], entry by entry.
std::array<double *, 37> PySimple1::messageValues() {
    // The order is the message layout, and sendSelf and recvSelf both use this list. State travels
    // as committed values only, so an uncommitted trial is not sent. Adding an entry also means
    // changing the array size and the vector length of 39 in both methods.
    return {// [2]-[5] the construction values
            &pult, &y50, &drag, &dashpot,
            // [6]-[10] the soil constants
            &yref, &np, &Elast, &nd, &kNF,
            // [11]-[17] the committed near field
            &CNF_pinr, &CNF_pinl, &CNF_yinr, &CNF_yinl, &CNF_p, &CNF_y, &CNF_tang,
            // [18]-[22] drag
            &CDrag_pin, &CDrag_yin, &CDrag_p, &CDrag_y, &CDrag_tang,
            // [23]-[27] closure
            &CClose_yleft, &CClose_yright, &CClose_p, &CClose_y, &CClose_tang,
            // [28]-[30] gap
            &CGap_y, &CGap_p, &CGap_tang,
            // [31]-[33] far field
            &CFar_y, &CFar_p, &CFar_tang,
            // [34]-[38] the spring as a whole, the rate and the initial tangent
            &Cy, &Cp, &Ctangent, &TyRate, &initialTangent};
}

int PySimple1::sendSelf(int commitTag, ObjectChannel &channel) {
    Vector data(39);
    data(0) = getTag();
    data(1) = soilType;
    soilspring::pack(messageValues(), data, 2);

    const int res = channel.sendVector(getDbTag(), commitTag, data);
    if (res < 0)
        *consoleStream << "PySimple1::sendSelf() - failed to send data\n";
    return res;
}

int PySimple1::recvSelf(int commitTag, ObjectChannel &channel, FEM_ObjectBroker &) {
    Vector data(39);
    const int res = channel.recvVector(getDbTag(), commitTag, data);
    if (res < 0) {
        *consoleStream << "PySimple1::recvSelf() - failed to receive data\n";
        CNF_tang = 0.0;
        setTag(0);
        return res;
    }

    setTag(intFromReceived(data(0)));
    soilType = intFromReceived(data(1));
    soilspring::unpack(data, 2, messageValues());

    // The far-field stiffness travels as the committed far-field tangent,
    // which never differs from it.
    kFar = CFar_tang;

    // Trial values do not travel. Copying the committed ones over them gives the next trial its
    // starting point, including tangents that setTrialStrain divides by and that are zero in a
    // blank spring.
    PySimple1::revertToLastCommit();
    return 0;
}

void PySimple1::Print(MessageStream &s, int) {
    s << "PySimple1, tag: " << getTag() << "\n";
    s << "  soilType: " << soilType << "\n";
    s << "  pult: " << pult << "\n";
    s << "  y50: " << y50 << "\n";
    s << "  drag: " << drag << "\n";
    s << "  dashpot: " << dashpot << "\n";
}
