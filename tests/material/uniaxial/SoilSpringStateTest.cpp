/*
 * Drives three soil springs through a loading history with reversals and checks where their state
 * ends up, both in the objects and in the sent message. A subclass of each spring reads the
 * inherited fields into flat vectors: one in message order, one of committed values and one of
 * trial values. A shared template then loads the spring, compares the message entry by entry, and
 * makes one more trial followed by a revert. The vectors are read from the live fields at the
 * moment of the call, so the message is compared before that last trial overwrites the strain
 * rate.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/Vector.h"
#include "material/uniaxial/MaterialTestSupport.h"
#include "material/uniaxial/PySimple1.h"
#include "material/uniaxial/QzSimple1.h"
#include "material/uniaxial/TzSimple1.h"

// The soil springs commit, revert, send and receive their state through one
// list of fields each. These tests hold every entry of the saved message to
// its place in the published layout, and check that commit and revert move
// every component's values the right way, which the round trips elsewhere
// cannot see: a misplaced entry would still come back whole.

namespace {

class PyFields : public PySimple1 {
public:
    PyFields() : PySimple1(3, 205, 2, 10.0, 0.01, 0.3, 2.0) {}
    std::vector<double> layout() const {
        // An integer variable inside the braces would be a narrowing conversion to double, which
        // list initialization rejects, so tag and type are converted first.
        const double tag = getTag();
        const double type = soilType;
        // The position in this list is the message index, counted from 0: Cy, for example, is
        // entry 34. TyRate is a trial value with no committed twin, so it appears here but in
        // neither of the two lists below.
        return {tag,           type,      pult,          y50,         drag,       dashpot,
                yref,          np,        Elast,         nd,          kNF,        CNF_pinr,
                CNF_pinl,      CNF_yinr,  CNF_yinl,      CNF_p,       CNF_y,      CNF_tang,
                CDrag_pin,     CDrag_yin, CDrag_p,       CDrag_y,     CDrag_tang, CClose_yleft,
                CClose_yright, CClose_p,  CClose_y,      CClose_tang, CGap_y,     CGap_p,
                CGap_tang,     CFar_y,    CFar_p,        CFar_tang,   Cy,         Cp,
                Ctangent,      TyRate,    initialTangent};
    }
    std::vector<double> committed() const {
        // The order must match trial() index by index, because the two vectors are compared whole:
        // entry 3 is CNF_pinr here and TNF_pinr there.
        return {Cy,       Cp,          Ctangent,   CNF_pinr,     CNF_pinl,      CNF_yinr,
                CNF_yinl, CNF_p,       CNF_y,      CNF_tang,     CDrag_pin,     CDrag_yin,
                CDrag_p,  CDrag_y,     CDrag_tang, CClose_yleft, CClose_yright, CClose_p,
                CClose_y, CClose_tang, CGap_y,     CGap_p,       CGap_tang,     CFar_y,
                CFar_p,   CFar_tang};
    }
    std::vector<double> trial() const {
        return {Ty,       Tp,          Ttangent,   TNF_pinr,     TNF_pinl,      TNF_yinr,
                TNF_yinl, TNF_p,       TNF_y,      TNF_tang,     TDrag_pin,     TDrag_yin,
                TDrag_p,  TDrag_y,     TDrag_tang, TClose_yleft, TClose_yright, TClose_p,
                TClose_y, TClose_tang, TGap_y,     TGap_p,       TGap_tang,     TFar_y,
                TFar_p,   TFar_tang};
    }
};

class TzFields : public TzSimple1 {
public:
    TzFields() : TzSimple1(5, 206, 1, 10.0, 0.01, 1.0) {}
    std::vector<double> layout() const {
        const double tag = getTag();
        const double type = tzType;
        return {tag,       type,    tult,  z50,      dashpot,  zref,          np,
                CNF_tin,   CNF_zin, CNF_t, CNF_z,    CNF_tang, CFar_z,        CFar_t,
                CFar_tang, Cz,      Ct,    Ctangent, TzRate,   initialTangent};
    }
    std::vector<double> committed() const {
        return {Cz,    Ct,       Ctangent, CNF_tin, CNF_zin,  CNF_t,
                CNF_z, CNF_tang, CFar_z,   CFar_t,  CFar_tang};
    }
    std::vector<double> trial() const {
        return {Tz,    Tt,       Ttangent, TNF_tin, TNF_zin,  TNF_t,
                TNF_z, TNF_tang, TFar_z,   TFar_t,  TFar_tang};
    }
};

class QzFields : public QzSimple1 {
public:
    QzFields() : QzSimple1(6, 2, 10.0, 0.01, 0.05, 1.5) {}
    std::vector<double> layout() const {
        const double tag = getTag();
        const double type = QzType;
        return {
            tag,        type,       Qult,          z50,      suction,   dashpot,      zref,
            np,         Elast,      maxElast,      nd,       kNF,       CNF_qinr,     CNF_qinl,
            CNF_zinr,   CNF_zinl,   CNF_q,         CNF_z,    CNF_tang,  CSuction_qin, CSuction_zin,
            CSuction_q, CSuction_z, CSuction_tang, CClose_q, CClose_z,  CClose_tang,  CGap_z,
            CGap_q,     CGap_tang,  CFar_z,        CFar_q,   CFar_tang, Cz,           Cq,
            Ctangent,   TzRate,     initialTangent};
    }
    std::vector<double> committed() const {
        // Elast and maxElast stand only in layout(), so the commit and revert comparisons do not
        // cover them.
        return {Cz,         Cq,         Ctangent,      CNF_qinr, CNF_qinl,     CNF_zinr,
                CNF_zinl,   CNF_q,      CNF_z,         CNF_tang, CSuction_qin, CSuction_zin,
                CSuction_q, CSuction_z, CSuction_tang, CClose_q, CClose_z,     CClose_tang,
                CGap_z,     CGap_q,     CGap_tang,     CFar_z,   CFar_q,       CFar_tang};
    }
    std::vector<double> trial() const {
        return {Tz,         Tq,         Ttangent,      TNF_qinr, TNF_qinl,     TNF_zinr,
                TNF_zinl,   TNF_q,      TNF_z,         TNF_tang, TSuction_qin, TSuction_zin,
                TSuction_q, TSuction_z, TSuction_tang, TClose_q, TClose_z,     TClose_tang,
                TGap_z,     TGap_q,     TGap_tang,     TFar_z,   TFar_q,       TFar_tang};
    }
};

// A history with reversals, so that every component has left its start.
template <class Spring> void loadAndUnload(Spring &m, double scale) {
    // With a scale of 0.01 this climbs to 0.04, reverses down to -0.035 and ends at 0.005, away
    // from zero.
    for (double y : {1.0, 2.5, 4.0, 1.5, -2.0, -3.5, 0.5}) {
        // The nonzero rate keeps the message's rate entry distinguishable from an entry that was
        // left at zero.
        ASSERT_EQ(m.setTrialStrain(y * scale, 0.1), 0);
        m.commitState();
    }
}

// A template is used because the three subclasses share these member names without a common base
// that declares them.
template <class Spring> void expectLayoutAndCommit(Spring &m, double scale, int size) {
    loadAndUnload(m, scale);

    // Commit made every committed value the trial value it follows.
    EXPECT_EQ(m.committed(), m.trial());

    m.setDbTag(4);
    MemoryChannel channel;
    ASSERT_EQ(m.sendSelf(2, channel), 0);
    Vector message(size);
    ASSERT_EQ(channel.recvVector(4, 2, message), 0);
    const std::vector<double> expected = m.layout();
    // The loop below indexes the expected list up to size, so a shorter list has to stop the
    // helper here.
    ASSERT_EQ(static_cast<int>(expected.size()), size);
    for (int i = 0; i < size; i++)
        EXPECT_EQ(message(i), expected[static_cast<std::size_t>(i)]) << "entry " << i;

    // A trial moves the trial values only; revert brings every one back.
    const std::vector<double> committed = m.committed();
    // The target lies beyond the history's largest factor of 4.0: for a scale of 0.01 the spring
    // goes from 0.005 to 0.06.
    ASSERT_EQ(m.setTrialStrain(6.0 * scale, 0.0), 0);
    // Without this check, a trial that changed nothing would let the revert comparison pass
    // trivially. One differing entry is enough.
    EXPECT_NE(m.trial(), committed);
    EXPECT_EQ(m.committed(), committed);
    m.revertToLastCommit();
    EXPECT_EQ(m.trial(), committed);
    EXPECT_EQ(m.committed(), committed);
}

TEST(SoilSprings, MessagesFollowTheLayoutAndCommitAndRevertMoveEveryComponent) {
    PyFields py;
    expectLayoutAndCommit(py, 0.01, 39);
    TzFields tz;
    expectLayoutAndCommit(tz, 0.01, 20);
    QzFields qz;
    // The negative scale makes the first loading compression, which is negative for this spring:
    // down to -0.02, then up to 0.0175 in tension, ending at -0.0025.
    expectLayoutAndCommit(qz, -0.005, 38);
}

} // namespace
