/*
 * Follows a member's scaled force and deformation and derives a stiffness factor from them. A
 * trial calls update, which only classifies the point against the last committed one; commitState
 * then registers yields and peaks, evaluates the factor and moves the current values into the
 * history. An unloading opens a task with a target point, and later commits measure progress by
 * the distance left to it. Subclasses supply the factor along that path.
 */
#include "yieldsurface/CyclicModel.h"

#include <cmath>

#include "core/MessageStream.h"

namespace {

// A value in units of its reference; no reference yet (a zero force or
// deformation before the first yield) gives 0 rather than 0/0.
double normalised(double value, double reference) {
    return reference != 0.0 ? value / reference : 0.0;
}

} // namespace

CyclicModel::CyclicModel(int tag, int classTag) : TaggedObject(tag), TransmittableObject(classTag) {
    clearHistory();
}

CyclicModel::~CyclicModel() = default;

void CyclicModel::clearHistory() {
    f_curr = d_curr = f_hist = d_hist = 0.0;
    f_ref = d_ref = 0.0;
    state = state_hist = 1;
    yielding = false;
    initYieldPos = initYieldNeg = false;
    taskActive = false;
    initFpos = initDpos = initFneg = initDneg = 0.0;
    k_init = 0.0;
    fpeakPos = dpeakPos = fpeakNeg = dpeakNeg = 0.0;
    f_bgn = d_bgn = f_end = d_end = 0.0;
    delT_curr = delT_hist = 0.0;
    resFactor = 1.0;
    cycFactor = 1.0;
    cycFactor_hist = 1.0;
}

int CyclicModel::revertToStart() {
    clearHistory();
    return 0;
}

int CyclicModel::sendSelf(int, ObjectChannel &) {
    return -1;
}

int CyclicModel::recvSelf(int, ObjectChannel &, FEM_ObjectBroker &) {
    return -1;
}

bool CyclicModel::contains(double a, double b, double x) {
    return (a <= x && x <= b) || (b <= x && x <= a);
}

// Zero counts as negative.
int CyclicModel::sign(double x) {
    return x > 0.0 ? 1 : -1;
}

double CyclicModel::rate(double x1, double y1, double x2, double y2) const {
    if (x2 == x1 || k_init == 0.0)
        return 1.0;
    return std::fabs((y2 - y1) / (x2 - x1)) / k_init;
}

int CyclicModel::update(double f, double d, bool isYielding) {
    // Until a yield is committed the reference is the trial point itself, so nonzero values scale
    // to 1 whatever their sign. Signs are then relative to the first yield: if that was at d =
    // -0.02, a later d = 0.03 becomes -1.5.
    if (!initYieldPos && !initYieldNeg) {
        f_ref = f;
        d_ref = d;
    }
    yielding = isYielding;
    d_curr = normalised(d, d_ref);
    f_curr = normalised(f, f_ref);

    // Unloading needs both force and deformation to shrink from the commit; a change of force sign
    // overrides this with state 3.
    state = (std::fabs(f_hist) > std::fabs(f_curr) && std::fabs(d_hist) > std::fabs(d_curr) &&
             sign(f_curr) == sign(f_hist))
                ? 2
                : 1;
    if (f_hist * f_curr < 0.0)
        state = 3;
    return 0;
}

int CyclicModel::commitState(double newResFactor) {
    if (!initYieldPos && yielding && d_curr > 0.0) {
        initDpos = d_curr;
        initFpos = f_curr;
        initYieldPos = true;
        // Only the first yield of either side sets k_init, the slope against which rate measures
        // every later secant.
        if (!initYieldNeg)
            k_init = f_curr / d_curr;
    }
    if (!initYieldNeg && yielding && d_curr < 0.0) {
        initDneg = d_curr;
        initFneg = f_curr;
        initYieldNeg = true;
        if (!initYieldPos)
            k_init = f_curr / d_curr;
    }
    // A side that has not yielded borrows the mirrored yield point of the other, so a task heading
    // there has a target.
    if (initYieldPos && !initYieldNeg) {
        initDneg = -initDpos;
        initFneg = -initFpos;
    } else if (initYieldNeg && !initYieldPos) {
        initDpos = -initDneg;
        initFpos = -initFneg;
    }

    if (d_curr > dpeakPos) {
        dpeakPos = d_curr;
        fpeakPos = f_curr;
    }
    if (d_curr < 0.0 && std::fabs(d_curr) > std::fabs(dpeakNeg)) {
        dpeakNeg = d_curr;
        fpeakNeg = f_curr;
    }

    // This must come before the history is overwritten, since it compares the current point with
    // the last commit. It also still sees the resFactor of the previous commit.
    evaluateFactor();

    f_hist = f_curr;
    d_hist = d_curr;
    cycFactor_hist = cycFactor;
    resFactor = newResFactor;
    state_hist = state;
    delT_hist = delT_curr;
    return 0;
}

void CyclicModel::evaluateFactor() {
    if ((d_curr > 0.0 && !initYieldPos) || (d_curr < 0.0 && !initYieldNeg)) {
        cycFactor = 1.0;
        return;
    }
    // Without movement the factor is kept, and the state is set to loading.
    if (std::fabs(d_curr - d_hist) < 1.0e-10) {
        cycFactor = cycFactor_hist;
        state = 1;
        return;
    }
    // Only the first unloading commit after a loading one opens a full-cycle task.
    if (state == 2 && state_hist == 1 && f_curr * f_hist > 0.0) {
        if (createFullCycleTask() < 0) {
            *consoleStream << "WARNING - CyclicModel::getFactor(), createFullCycleTask failed\n";
            cycFactor = resFactor;
        } else {
            cycFactor = getTaskFactor();
        }
        return;
    }

    int status = taskStatus();
    // A negative status means the point has moved away from the target, so a new path starts from
    // the last commit.
    if (status < 0) {
        *consoleStream << "Task aborted, creating new half-cycle task\n";
        if (createHalfCycleTask() < 0) {
            *consoleStream << "WARNING - CyclicModel::getFactor(), createHalfCycleTask failed\n";
            cycFactor = resFactor;
        } else {
            cycFactor = getTaskFactor();
        }
    } else if (status > 0) {
        cycFactor = getTaskFactor();
    } else {
        cycFactor = cycFactor_hist;
    }
    if (cycFactor > 1.001)
        cycFactor = 1.0;
}

double CyclicModel::getFactor() {
    // The floor is written back into cycFactor, and the negated comparison's gap for NaN is closed
    // by the separate test.
    if (cycFactor < 0.05 || std::isnan(cycFactor))
        cycFactor = 0.05;
    if (state == 2 && state_hist == 1)
        cycFactor = resFactor;
    return cycFactor;
}

int CyclicModel::createFullCycleTask() {
    *consoleStream << "Creating new full-cycle task\n";
    taskActive = true;
    setTaskBounds();
    delT_hist = std::fabs(d_hist - d_end);
    delT_curr = std::fabs(d_curr - d_end);
    return 0;
}

int CyclicModel::createHalfCycleTask() {
    setTaskBounds();
    delT_hist = std::fabs(d_hist - d_end);
    delT_curr = std::fabs(d_curr - d_end);
    return 0;
}

int CyclicModel::setTaskBounds() {
    f_bgn = f_hist;
    d_bgn = d_hist;
    // The direction of motion picks the target: after a positive yield at (1, 1) and no negative
    // one, unloading heads for (-1, -1), but once that side has yielded it heads for its peak.
    if (d_curr - d_hist > 0.0) {
        d_end = initYieldPos ? dpeakPos : initDpos;
        f_end = initYieldPos ? fpeakPos : initFpos;
    } else {
        d_end = initYieldNeg ? dpeakNeg : initDneg;
        f_end = initYieldNeg ? fpeakNeg : initFneg;
    }
    return 0;
}

int CyclicModel::taskStatus() {
    if (!taskActive)
        return 0;
    delT_curr = std::fabs(d_curr - d_end);
    // Reaching or passing the target closes the task, and later commits keep the factor until
    // another opens.
    if (std::fabs(d_end) <= std::fabs(d_curr) && sign(d_end) == sign(d_curr)) {
        taskActive = false;
        return 0;
    }
    // With d_end = -1 and a committed d of 0.2 the distance left was 1.2; a move to 0.5 makes it
    // 1.5, which aborts the task.
    if (delT_curr > delT_hist)
        return -1;
    return 1;
}

void CyclicModel::printEnd(MessageStream &s) {
    s << "----------------------------------------"
      << "----------------------------------------"
      << "\n";
}

void CyclicModel::Print(MessageStream &s, int) {
    s << "+CyclicModel, Tag: " << getTag() << "\n"
      << "|  f curr  = " << f_curr << ", d curr  = " << d_curr << "\n"
      << "|  f commit = " << f_hist << ", d commit = " << d_hist << "\n"
      << "|  state = " << state << "\n"
      << "|  (1: loading, 2:unloading, 3: cross-over)\n"
      << "|  Yielding: " << (yielding ? "TRUE\n" : "FALSE\n") << "|  "
      << "\n"
      << "|  d_bgn = " << d_bgn << ", f_bgn = " << f_bgn << "\n"
      << "|  d_end = " << d_end << ", f_end = " << f_end << "\n"
      << "|  "
      << "\n"
      << "|  delT curr = " << delT_curr << ", delT_hist = " << delT_hist << "\n"
      << "|  initFpos: " << initFpos << ", initDpos: " << initDpos << "\n"
      << "|  initFneg: " << initFneg << ", initDneg: " << initDneg << "\n"
      << "|  k_init  : " << k_init << "\n"
      << "|  dpeakPos: " << dpeakPos << ", fpeakPos: " << fpeakPos << "\n"
      << "|  dpeakNeg: " << dpeakNeg << ", fpeakNeg: " << fpeakNeg << "\n"
      << "|  "
      << "\n"
      << "|  resFactor  -> " << resFactor << "\n";
    // Since getFactor can store a new cycFactor, printing may change the model.
    double realFactor = getFactor();
    s << "|  realFactor -> " << realFactor << "\n";
}
