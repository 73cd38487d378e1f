// The parsers of the updated-Lagrangian plane beams: the elastic one
// (element2dGNL, elastic2dGNL) and the yield-surface beams
// (inelastic2dYS01 to 03). They build in a plane frame model only: two
// dimensions and three dofs a node.

#include <new>

#include "core/MessageStream.h"
#include "domain/Domain.h"
#include "element/updatedlagrangian/Elastic2dGNL.h"
#include "element/updatedlagrangian/Inelastic2DYS01.h"
#include "element/updatedlagrangian/Inelastic2DYS02.h"
#include "element/updatedlagrangian/Inelastic2DYS03.h"
#include "interpreter/builder/TclModelBuilder.h"
#include "interpreter/parsers/ElementCommand.h"
#include "interpreter/parsers/ParserSupport.h"
#include "yieldsurface/CyclicModel.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// The words of one command, each failure with its message and the trailer
// of the family.
class Words {
public:
    // Only the pointers are stored, so the word array and the trailer must outlive this object. It
    // does not know the word count: a parser has to check argc before it reads by index.
    Words(const char **words, const char *trailer) : argv(words), family(trailer) {}

    // On success the || skips fail(); on failure fail() prints and supplies the false. Callers
    // chain these reads with || as well, so reading stops at the first bad word with one message.
    bool integer(int i, int &value, const char *message) {
        return readInt(argv[i], value) || fail(message);
    }
    bool real(int i, double &value, const char *message) {
        return readDouble(argv[i], value) || fail(message);
    }
    // To be called once the tag is read and before the other words, as fail() prints it; until
    // then it is 0.
    void setTag(int t) { tag = t; }

private:
    bool fail(const char *message) {
        *consoleStream << message << family << tag << "\n";
        return false;
    }

    const char **argv;
    const char *family;
    int tag = 0;
};

// Adds the element; an element the Domain refuses, or one that could not
// be set up on its nodes, is not kept.
int addToDomain(Element *element, Domain *theDomain, const char *refusal, const char *trailer) {
    // Copied out first because the last message below is printed after the element is deleted.
    int tag = element->getTag();
    // Ownership passes to this function: after TCL_OK the Domain holds the element, after
    // TCL_ERROR it has been deleted, so the caller must not use the pointer again. The null test
    // comes first to keep addElement from being called without a Domain.
    if (theDomain == nullptr || !theDomain->addElement(element)) {
        *consoleStream << refusal << tag << "\n" << '\a';
        delete element;
        return TCL_ERROR;
    }
    // A length of zero, tested once the element has been added, marks one that was not set up on
    // its nodes. static_cast makes no check at run time, so only elements derived from
    // UpdatedLagrangianBeam2D may be passed in.
    if (static_cast<UpdatedLagrangianBeam2D *>(element)->getLength() == 0.0) {
        // Taken out of the Domain before the delete, or the Domain would be left with a pointer to
        // freed memory.
        theDomain->removeElement(tag);
        delete element;
        *consoleStream << "WARNING could not set up the element on its nodes\n"
                       << trailer << tag << "\n";
        return TCL_ERROR;
    }
    return TCL_OK;
}

YieldSurface_BC *surfaceOf(TclModelBuilder *theBuilder, int ysTag, int eleTag) {
    YieldSurface_BC *ys = theBuilder->getYieldSurfaceBC(ysTag);
    if (ys == nullptr)
        *consoleStream << "WARNING element2dYS: " << eleTag << "\n"
                       << " no yield surface exists with tag: " << ysTag << "\n";
    return ys;
}

// The beams are plane frames: two coordinates and three dofs a node.
bool modelIsPlaneFrame(TclModelBuilder *theBuilder, const char *word) {
    // Both numbers must match: a model with ndm 2 and ndf 2 is refused, as is one with ndm 3 and
    // ndf 6.
    if (theBuilder->getNDM() == 2 && theBuilder->getNDF() == 3)
        return true;
    refuseModelSpace(word, theBuilder->getNDM(), theBuilder->getNDF(), "ndm 2 and ndf 3");
    return false;
}

// Shared by the three yield-surface beams, so their messages name the family and the element tag
// rather than the exact command word.
const char *const ysTrailer = "element2dYS: ";
const char *const ysRefusal =
    "WARNING TclElmtBuilder - addelement2dYS - could not add element to domain ";

int addInelastic2dYS01(int argc, const char **argv, Domain *theDomain,
                       TclModelBuilder *theBuilder) {
    // The count includes the command word and the type word, so 11 words put algo at argv[10], the
    // last index read below. A shorter command must stop here, since Words does not check its
    // indices.
    if (argc < 11) {
        *consoleStream << "WARNING insufficient arguments\n"
                       << "element element2dYS tag? Nd1? Nd2? A? E? Iz? ysID1? ysID2? algo?";
        return TCL_ERROR;
    }
    Words w(argv, ysTrailer);
    int tag = 0, nd1 = 0, nd2 = 0, ys1 = 0, ys2 = 0, algo = 0;
    double A = 0.0, E = 0.0, Iz = 0.0;
    // Read directly and not through Words, whose messages end with the tag that is not known yet.
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid element2dYS tag"
                       << "\n";
        return TCL_ERROR;
    }
    w.setTag(tag);
    // The words are read left to right and before the surfaces are looked up, so a malformed word
    // is reported ahead of a missing surface. No element is allocated yet, so these early returns
    // have nothing to release.
    if (!w.integer(3, nd1, "WARNING invalid node I\n") ||
        !w.integer(4, nd2, "WARNING invalid node J\n") || !w.real(5, A, "WARNING invalid A\n") ||
        !w.real(6, E, "WARNING invalid E\n") || !w.real(7, Iz, "WARNING invalid I\n") ||
        !w.integer(8, ys1, "WARNING invalid ysID1\n") ||
        !w.integer(9, ys2, "WARNING invalid ysID2\n") ||
        !w.integer(10, algo, "WARNING invalid rfalgo\n"))
        return TCL_ERROR;
    YieldSurface_BC *s1 = surfaceOf(theBuilder, ys1, tag);
    if (s1 == nullptr)
        return TCL_ERROR;
    YieldSurface_BC *s2 = surfaceOf(theBuilder, ys2, tag);
    if (s2 == nullptr)
        return TCL_ERROR;
    // std::nothrow turns a failed allocation into the null tested next instead of an exception.
    // The last two arguments are fixed, with no words of the command behind them.
    Element *element =
        new (std::nothrow) Inelastic2DYS01(tag, A, E, Iz, nd1, nd2, s1, s2, algo, false, 0.0);
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n"
                       << ysTrailer << tag << "\n"
                       << '\a';
        return TCL_ERROR;
    }
    const int result = addToDomain(element, theDomain, ysRefusal, ysTrailer);
    // Surplus words are mentioned only for a beam that was added; on failure addToDomain has
    // already printed the reason. The 11 matches the minimum tested at the top and must change
    // with it.
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, tag, 11, noMoreWords,
                         "tag? Nd1? Nd2? A? E? Iz? ysID1? ysID2? algo?");
    return result;
}

// The degrading beam's last word is the smallest degradation factor, added
// to the exponential decay of the stiffness; its force balance is always the
// default one. A last word of 1 or more therefore keeps the beam undamaged.
int addInelastic2dYS02(int argc, const char **argv, Domain *theDomain,
                       TclModelBuilder *theBuilder) {
    // Three more words than the 01 form: a cyclic model tag and three reals take argv[10] to
    // argv[13], in place of the single algo at argv[10].
    if (argc < 14) {
        *consoleStream << "WARNING insufficient arguments\n"
                       << "element element2dYS tag? Nd1? Nd2? A? E? Iz? ysID1? ysID2? cycType? "
                          "wt? power? algo?";
        return TCL_ERROR;
    }
    Words w(argv, ysTrailer);
    int tag = 0, nd1 = 0, nd2 = 0, ys1 = 0, ys2 = 0, cycTag = 0;
    double A = 0.0, E = 0.0, Iz = 0.0, wt = 0.0, power = 0.0, minFactor = 0.0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid element2dYS tag"
                       << "\n";
        return TCL_ERROR;
    }
    w.setTag(tag);
    if (!w.integer(3, nd1, "WARNING invalid node I\n") ||
        !w.integer(4, nd2, "WARNING invalid node J\n") || !w.real(5, A, "WARNING invalid A\n") ||
        !w.real(6, E, "WARNING invalid E\n") || !w.real(7, Iz, "WARNING invalid I\n") ||
        !w.integer(8, ys1, "WARNING invalid ysID1\n") ||
        !w.integer(9, ys2, "WARNING invalid ysID2\n") ||
        !w.integer(10, cycTag, "WARNING invalid cyc_type\n") ||
        !w.real(11, wt, "WARNING invalid power\n") ||
        !w.real(12, power, "WARNING invalid power\n") ||
        !w.real(13, minFactor, "WARNING invalid rfalgo\n"))
        return TCL_ERROR;
    YieldSurface_BC *s1 = surfaceOf(theBuilder, ys1, tag);
    if (s1 == nullptr)
        return TCL_ERROR;
    YieldSurface_BC *s2 = surfaceOf(theBuilder, ys2, tag);
    if (s2 == nullptr)
        return TCL_ERROR;
    CyclicModel *cyclic = theBuilder->getCyclicModel(cycTag);
    if (cyclic == nullptr) {
        *consoleStream << "WARNING element2dYS: " << tag << "\n"
                       << " no cyclic model exists with tag: " << cycTag << "\n";
        return TCL_ERROR;
    }
    // minFactor comes from the last word, argv[13], while the -1, false and 0.0 after it are the
    // same for each beam of this form.
    Element *element = new (std::nothrow) Inelastic2DYS02(tag, A, E, Iz, nd1, nd2, s1, s2, cyclic,
                                                          wt, power, minFactor, -1, false, 0.0);
    *consoleStream << "Inelastic2DYS02 created\n";
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n"
                       << ysTrailer << tag << "\n"
                       << '\a';
        return TCL_ERROR;
    }
    *consoleStream << "Inelastic2DYS02 adding to domain\n";
    if (addToDomain(element, theDomain, ysRefusal, ysTrailer) != TCL_OK)
        return TCL_ERROR;
    *consoleStream << "Inelastic2DYS02 #" << tag << " added to domain - returning\n";
    warnIgnoredWords(argc, argv, tag, 14, noMoreWords,
                     "tag? Nd1? Nd2? A? E? Iz? ysID1? ysID2? cycType? wt? power? algo?");
    return TCL_OK;
}

int addInelastic2dYS03(int argc, const char **argv, Domain *theDomain,
                       TclModelBuilder *theBuilder) {
    // Two words more than the 01 form, as the area and the inertia each come as a pair: 11 + 2 =
    // 13.
    if (argc < 13) {
        *consoleStream << "WARNING insufficient arguments\n"
                       << "element element2dYS03 tag? Nd1? Nd2? A_ten? A_com? E? IzPos? IzNeg? "
                          "ysID1? ysID2? algo?";
        return TCL_ERROR;
    }
    Words w(argv, ysTrailer);
    int tag = 0, nd1 = 0, nd2 = 0, ys1 = 0, ys2 = 0, algo = 0;
    double aTen = 0.0, aCom = 0.0, E = 0.0, izPos = 0.0, izNeg = 0.0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid element2dYS tag"
                       << "\n";
        return TCL_ERROR;
    }
    w.setTag(tag);
    // The pairs shift what follows: the surface tags sit at argv[10] and argv[11] and algo at
    // argv[12], against 8, 9 and 10 in the 01 form.
    if (!w.integer(3, nd1, "WARNING invalid node I\n") ||
        !w.integer(4, nd2, "WARNING invalid node J\n") || !w.real(5, aTen, "WARNING invalid A\n") ||
        !w.real(6, aCom, "WARNING invalid A\n") || !w.real(7, E, "WARNING invalid E\n") ||
        !w.real(8, izPos, "WARNING invalid I\n") || !w.real(9, izNeg, "WARNING invalid I\n") ||
        !w.integer(10, ys1, "WARNING invalid ysID1\n") ||
        !w.integer(11, ys2, "WARNING invalid ysID2\n") ||
        !w.integer(12, algo, "WARNING invalid rfalgo\n"))
        return TCL_ERROR;
    YieldSurface_BC *s1 = surfaceOf(theBuilder, ys1, tag);
    if (s1 == nullptr)
        return TCL_ERROR;
    YieldSurface_BC *s2 = surfaceOf(theBuilder, ys2, tag);
    if (s2 == nullptr)
        return TCL_ERROR;
    Element *element = new (std::nothrow)
        Inelastic2DYS03(tag, aTen, aCom, E, izPos, izNeg, nd1, nd2, s1, s2, algo, false, 0.0);
    *consoleStream << "Inelastic2DYS03 created\n";
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n"
                       << ysTrailer << tag << "\n"
                       << '\a';
        return TCL_ERROR;
    }
    *consoleStream << "Inelastic2DYS03 adding to domain\n";
    const int result = addToDomain(element, theDomain, ysRefusal, ysTrailer);
    if (result == TCL_OK)
        warnIgnoredWords(argc, argv, tag, 13, noMoreWords,
                         "tag? Nd1? Nd2? A_ten? A_com? E? IzPos? IzNeg? ysID1? ysID2? "
                         "algo?");
    return result;
}

} // namespace

int TclModelBuilder_addInelastic2dYS(ClientData, Tcl_Interp *, int argc, const char **argv,
                                     Domain *theDomain, TclModelBuilder *theBuilder) {
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // Marks the words that have a beam behind them. The other two registered words skip the model
    // check and reach the last return, which gives an error without a message.
    const bool built = isWord(argv[1], "inelastic2dYS01") || isWord(argv[1], "inelastic2dYS02") ||
                       isWord(argv[1], "inelastic2dYS03");
    if (built && !modelIsPlaneFrame(theBuilder, argv[1]))
        return TCL_ERROR;
    if (isWord(argv[1], "inelastic2dYS01"))
        return addInelastic2dYS01(argc, argv, theDomain, theBuilder);
    if (isWord(argv[1], "inelastic2dYS02"))
        return addInelastic2dYS02(argc, argv, theDomain, theBuilder);
    if (isWord(argv[1], "inelastic2dYS03"))
        return addInelastic2dYS03(argc, argv, theDomain, theBuilder);
    // inelastic2dYS04 and 05 are reserved words with no element.
    return TCL_ERROR;
}

int TclModelBuilder_addElastic2dGNL(ClientData, Tcl_Interp *, int argc, const char **argv,
                                    Domain *theDomain, TclModelBuilder *theBuilder) {
    *consoleStream << " TclModelBuilder_addElastic2dGNL \n";
    if (theBuilder == nullptr) {
        *consoleStream << "WARNING builder has been destroyed\n";
        return TCL_ERROR;
    }
    // No test of the word is needed here, as both table words that lead here build the same
    // element; argv[1] goes only into the refusal.
    if (!modelIsPlaneFrame(theBuilder, argv[1]))
        return TCL_ERROR;
    // Eight words end with Iz at argv[7]; the linear flag, when given, is the ninth at argv[8].
    if (argc < 8) {
        *consoleStream << "WARNING insufficient arguments\n"
                       << "element element2dGNL int tag, int Nd1, int Nd2, double A, double E, "
                          "double Iz, <int linear>\n";
        return TCL_ERROR;
    }
    const char *trailer = "Elastic2dGNL: ";
    Words w(argv, trailer);
    int tag = 0, nd1 = 0, nd2 = 0;
    double A = 0.0, E = 0.0, Iz = 0.0;
    if (!readInt(argv[2], tag)) {
        *consoleStream << "WARNING invalid Elastic2dGNL tag"
                       << "\n";
        return TCL_ERROR;
    }
    w.setTag(tag);
    *consoleStream << "\tElement tag = " << tag << "\n";
    if (!w.integer(3, nd1, "WARNING invalid node I\n") ||
        !w.integer(4, nd2, "WARNING invalid node J\n") || !w.real(5, A, "WARNING invalid A\n") ||
        !w.real(6, E, "WARNING invalid E\n") || !w.real(7, Iz, "WARNING invalid I\n"))
        return TCL_ERROR;
    // The optional linear flag: 1 makes the beam first order.
    bool linear = false;
    if (argc > 8) {
        int flag = 0;
        if (!w.integer(8, flag, "WARNING invalid Linear Flag\n"))
            return TCL_ERROR;
        *consoleStream << " 9 arguments - " << flag << "\n";
        // Just the value 1 turns it on: 0, 2 or -1 is read without complaint and leaves the beam
        // as if the flag were absent.
        linear = flag == 1;
    }
    Element *element = new (std::nothrow) Elastic2dGNL(tag, A, E, Iz, nd1, nd2, linear, 0.0);
    *consoleStream << "\tElement created\n";
    if (element == nullptr) {
        *consoleStream << "WARNING ran out of memory creating element\n"
                       << trailer << tag << "\n"
                       << '\a';
        return TCL_ERROR;
    }
    if (addToDomain(element, theDomain,
                    "WARNING TclElmtBuilder - addElastic2dGNL - could not add element to domain ",
                    trailer) != TCL_OK)
        return TCL_ERROR;
    *consoleStream << "\tElement number " << tag << " added to domain - returning\n";
    // The 9 counts the optional flag, so the first surplus word would be argv[9].
    warnIgnoredWords(argc, argv, tag, 9, noMoreWords, "tag? Nd1? Nd2? A? E? Iz? <linear?>");
    return TCL_OK;
}

namespace {

// Several words share a parser, and the yield-surface one reads argv[1] again to pick the beam. A
// new beam there therefore needs a row here, a branch in that function and its word in the test
// that leads to the plane frame check.
const ElementParserRow rows[] = {
    {"inelastic2dYS01", TclModelBuilder_addInelastic2dYS},
    {"inelastic2dYS02", TclModelBuilder_addInelastic2dYS},
    {"inelastic2dYS03", TclModelBuilder_addInelastic2dYS},
    {"inelastic2dYS04", TclModelBuilder_addInelastic2dYS},
    {"inelastic2dYS05", TclModelBuilder_addInelastic2dYS},
    {"element2dGNL", TclModelBuilder_addElastic2dGNL},
    {"elastic2dGNL", TclModelBuilder_addElastic2dGNL},
};

} // namespace

const WordTable<ElementParserRow> yieldSurfaceElementParsers = rows;
