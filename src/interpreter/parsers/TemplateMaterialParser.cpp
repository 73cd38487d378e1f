// The parsers of the template elasto-plastic material and its parts. Each
// part is one word of the command, a list split with Tcl_SplitList; the
// lists are read element by element, never past their end, and a part that
// cannot be made leaves nothing behind.

#include "interpreter/parsers/TemplateMaterialParser.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MessageStream.h"
#include "interpreter/parsers/ParserSupport.h"
#include "material/template/CamClayPotentialSurface.h"
#include "material/template/CamClayYieldSurface.h"
#include "material/template/DruckerPragerPotentialSurface.h"
#include "material/template/DruckerPragerYieldSurface.h"
#include "material/template/EPState.h"
#include "material/template/EvolutionLaw_NL_EijMD.h"
#include "material/template/LinearScalarEvolutionLaw.h"
#include "material/template/LinearTensorialEvolutionLaw.h"
#include "material/template/MDPotentialSurface.h"
#include "material/template/ManzariDafaliasYieldSurface.h"
#include "material/template/NonlinearScalarEvolutionLaw.h"
#include "material/template/RoundedMohrCoulombPotentialSurface.h"
#include "material/template/RoundedMohrCoulombYieldSurface.h"
#include "material/template/Template3Dep.h"
#include "material/template/VonMisesPotentialSurface.h"
#include "material/template/VonMisesYieldSurface.h"

using parsers::isWord;
using parsers::readDouble;
using parsers::readInt;

namespace {

// Prefixes that messages are built on; both end in a space, so the text can follow directly.
const char *const head = "nDMaterial Templated3Dep - ";
const char *const stateHead = "nDMaterial Templated3Dep -EPS - ";

// A list split into its elements, given back to Tcl when done.
class SplitList {
public:
    // A null list is treated like a malformed one. No interpreter is passed, so Tcl leaves no
    // message of its own, and on failure the fields are reset so that the destructor has nothing
    // to free.
    explicit SplitList(const char *list) {
        if (list == nullptr || Tcl_SplitList(nullptr, list, &count, &elements) != TCL_OK) {
            count = 0;
            elements = nullptr;
            valid = false;
        }
    }
    // Tcl_SplitList puts the pointer array and the element strings in one block, so a single
    // Tcl_Free releases both. Element pointers must therefore not be used after this object is
    // gone.
    ~SplitList() {
        if (elements != nullptr)
            Tcl_Free(reinterpret_cast<char *>(elements));
    }
    SplitList(const SplitList &) = delete;
    SplitList &operator=(const SplitList &) = delete;

    // Tells a malformed list from an empty one: an empty string is a valid list of size 0, which
    // is why the parsers also check the size.
    bool isList() const { return valid; }
    int size() const { return count; }
    // An index past the end gives null rather than a stray read. The parsers lean on this when an
    // option is the last element and its value is absent: the null goes to the number readers and
    // is refused there. The index must not be negative.
    const char *operator[](int i) const { return i < count ? elements[i] : nullptr; }

private:
    int count = 0;
    const char **elements = nullptr;
    bool valid = true;
};

bool isOneOf(const char *word, std::initializer_list<const char *> words) {
    for (const char *w : words)
        if (isWord(word, w))
            return true;
    return false;
}

// A number of a part's list, or the message (text, then the element).
bool readNumber(const char *element, const char *prefix, const char *text, double &value) {
    // The element may be null when the list ended early; the message then shows nothing after its
    // text.
    if (readDouble(element, value))
        return true;
    *consoleStream << prefix << text << (element != nullptr ? element : "") << "\n";
    return false;
}

} // namespace

// ------------------------------------------------------------ the surfaces

TemplateYieldSurface *TclModelBuilder_parseTemplateYieldSurface(ClientData, Tcl_Interp *,
                                                                const char *list) {
    // The caller owns the returned surface. Null means that none was made; an unknown kind or a
    // bad list adds no message here, as the command reports every part that could not be created.
    SplitList words(list);
    if (!words.isList() || words.size() < 1)
        return nullptr;
    const char *kind = words[0];
    if (isOneOf(kind, {"-DP", "-dp"}))
        return new DruckerPragerYieldSurface();
    if (isOneOf(kind, {"-VM", "-vM", "-vm"}))
        return new VonMisesYieldSurface();
    // The slope is optional: "-CC" alone gives 1.2 and "-CC 0.9" gives 0.9. Elements after the
    // second are not looked at.
    if (isOneOf(kind, {"-CC", "-cc"})) {
        double M = 1.2;
        if (words.size() > 1 && !readDouble(words[1], M)) {
            *consoleStream << "invalid M: argv[1] for -PS CamClay M\n";
            return nullptr;
        }
        return new CamClayYieldSurface(M);
    }
    if (isOneOf(kind, {"-RMC01", "-rmc01"}))
        return new RoundedMohrCoulombYieldSurface();
    if (isOneOf(kind, {"-MD", "-md"}))
        return new ManzariDafaliasYieldSurface();
    return nullptr;
}

TemplatePotentialSurface *TclModelBuilder_parseTemplatePotentialSurface(ClientData, Tcl_Interp *,
                                                                        const char *list) {
    // Follows the same contract as the yield surface parser, a new object for the caller to own or
    // null, but the kinds take different parameters: here -DP accepts an alpha, which its yield
    // surface does not.
    SplitList words(list);
    if (!words.isList() || words.size() < 1)
        return nullptr;
    const char *kind = words[0];
    if (isOneOf(kind, {"-DP", "-dp"})) {
        double alpha = 0.0;
        // A missing alpha leaves 0.0; one that is present must convert, or no surface is made.
        if (words.size() > 1 && !readNumber(words[1], head, "invalid alpha ", alpha))
            return nullptr;
        return new DruckerPragerPotentialSurface(alpha);
    }
    if (isOneOf(kind, {"-VM", "-vm"}))
        return new VonMisesPotentialSurface();
    if (isOneOf(kind, {"-CC", "-cc"})) {
        // "-CC 0.9" gives 0.9, whereas "-CC 0.9 1" has three elements and keeps 1.2.
        double M = 1.2;
        // The slope is read only from a list of two elements.
        if (words.size() == 2 && !readNumber(words[1], head, "invalid M ", M))
            return nullptr;
        return new CamClayPotentialSurface(M);
    }
    if (isOneOf(kind, {"-RMC01", "-rmc01"}))
        return new RoundedMohrCoulombPotentialSurface();
    if (isOneOf(kind, {"-MD", "-md"}))
        return new MDPotentialSurface();
    return nullptr;
}

// --------------------------------------------------------------- the state

int TclModelBuilder_parseTensorList(ClientData, Tcl_Interp *, const char *list,
                                    straintensor &tensor) {
    SplitList words(list);
    if (!words.isList())
        return -1;
    // Every element is converted before the length is checked, so a tenth element that is not a
    // number also refuses the list.
    std::vector<double> values(static_cast<std::size_t>(words.size()));
    for (int i = 0; i < words.size(); i++)
        if (!readDouble(words[i], values[static_cast<std::size_t>(i)])) {
            *consoleStream << "nDMaterial Templated3Dep -ESP straintensor - invalid value: "
                           << words[i] << "\n";
            return -1;
        }
    // The constructor below is given a bare pointer with no length, so the nine components must be
    // known to be there first.
    if (words.size() < 9) {
        *consoleStream << "nDMaterial Templated3Dep -ESP straintensor - need nine values, not "
                       << words.size() << "\n";
        return -1;
    }
    // The tensor is assigned only after all checks, so a failure leaves the caller's value
    // unchanged.
    tensor = straintensor(values.data());
    return 0;
}

// The list starts with four constants by position, followed by options in free order. Values are
// gathered in locals and the state is made at the very end, so an early return has nothing to give
// back.
EPState *TclModelBuilder_parseEPState(ClientData clientData, Tcl_Interp *interp, const char *list) {
    SplitList words(list);
    // Five elements are the four constants and at least one option word; a shorter list is refused
    // without a message of its own.
    if (!words.isList() || words.size() < 5)
        return nullptr;
    double constants[4];
    const char *names[4] = {"invalid Eod ", "invalid Ed ", "invalid nu ", "invalid rho "};
    for (int i = 0; i < 4; i++)
        if (!readNumber(words[i], stateHead, names[i], constants[i]))
            return nullptr;
    // The state's isotropic elasticity: moduli that are positive numbers and
    // a Poisson's ratio strictly between -1 and 0.5, without which its
    // shear or bulk modulus is negative or infinite.
    const char *moduli[2] = {"Eod ", "Ed "};
    // Writing the test as a negated comparison refuses NaN as well as zero and negative values;
    // infinity would pass it and needs the separate isfinite test.
    for (int i = 0; i < 2; i++)
        if (!(constants[i] > 0.0) || !std::isfinite(constants[i])) {
            *consoleStream << stateHead << moduli[i] << constants[i]
                           << " must be a positive number\n";
            return nullptr;
        }
    // NaN fails this range test too, since both comparisons are then false.
    if (!(constants[2] > -1.0 && constants[2] < 0.5)) {
        *consoleStream << stateHead << "nu " << constants[2]
                       << " must lie between -1 and 0.5, both excluded\n";
        return nullptr;
    }

    stresstensor stress(0.0);
    straintensor strain, elasticStrain, plasticStrain;
    std::vector<double> scalars;
    int tensors = 0;
    double e = 0.8, ec = 0.75, lambda = 0.025, pRef = 100.0, a = 0.5;

    // Options begin after the constants. Each branch must advance by exactly the elements it used,
    // or the next pass would take a value for an option word.
    int at = 4;
    while (at < words.size()) {
        const char *option = words[at];
        // Null when the option is the last element, so each branch has to allow for a missing
        // value.
        const char *value = words[at + 1];
        // The stress components are nine separate elements of this list, unlike the strains below,
        // which are one nested list. The option and its components make the step of ten.
        if (isOneOf(option, {"-stressP", "-stressp"})) {
            double v[9];
            // If the list ends before the ninth component, the index yields null and the option is
            // refused.
            for (int k = 0; k < 9; k++)
                if (!readDouble(words[at + 1 + k], v[k])) {
                    *consoleStream << stateHead << "invalid stress tensor: need nine components "
                                   << option << "\n";
                    return nullptr;
                }
            stress = stresstensor(v);
            at += 10;
            continue;
        }
        if (isOneOf(option, {"-strainP", "-strainp", "-EstrainP", "-Estrainp", "-PstrainP"})) {
            // The three strain options share one path and differ only in the tensor they fill and
            // the text of the message; what is neither of the first two pairs is -PstrainP.
            straintensor &target = isOneOf(option, {"-strainP", "-strainp"})     ? strain
                                   : isOneOf(option, {"-EstrainP", "-Estrainp"}) ? elasticStrain
                                                                                 : plasticStrain;
            const char *text = isOneOf(option, {"-strainP", "-strainp"})     ? "invalid strainp "
                               : isOneOf(option, {"-EstrainP", "-Estrainp"}) ? "invalid Estrainp "
                                                                             : "invalid Pstrainp ";
            // A refused strain may produce two messages: the tensor parser names the bad element
            // or the length, then this one names the option's text and the whole value.
            if (value == nullptr ||
                TclModelBuilder_parseTensorList(clientData, interp, value, target) != 0) {
                *consoleStream << stateHead << text << (value != nullptr ? value : "") << "\n";
                return nullptr;
            }
            at += 2;
            continue;
        }
        // The count is followed by that many scalars as separate elements: "-NOS 2 0.1 0.2" uses
        // four elements.
        if (isOneOf(option, {"-NOS", "-nos"})) {
            int count = 0;
            if (!readInt(value, count)) {
                *consoleStream << stateHead << "invalid NOS " << (value != nullptr ? value : "")
                               << "\n";
                return nullptr;
            }
            // The limit is checked before any scalar is read, so an excessive count is reported as
            // such and not as a missing scalar.
            if (count > EPState::maxVariables) {
                *consoleStream << stateHead << "at most " << EPState::maxVariables
                               << " scalar hardening variables, not " << count << "\n";
                return nullptr;
            }
            // A repeated option replaces the earlier scalars instead of adding to them.
            scalars.clear();
            for (int k = 0; k < count; k++) {
                double s = 0.0;
                const char *element = words[at + 2 + k];
                if (!readDouble(element, s)) {
                    *consoleStream << stateHead << "invalid scalar: "
                                   << (element != nullptr ? element : "(missing)") << "\n";
                    return nullptr;
                }
                scalars.push_back(s);
            }
            // A negative count reads no scalars and must not reduce the step: with -2 a plain sum
            // would be 0 and the loop would stay on this option forever.
            at += 2 + (count > 0 ? count : 0);
            continue;
        }
        // Only the number of tensors is given; their values are not read from the list and all
        // start at zero.
        if (isOneOf(option, {"-NOD", "-nod"})) {
            if (!readInt(value, tensors)) {
                *consoleStream << stateHead << "invalid NOD: " << (value != nullptr ? value : "")
                               << "\n";
                return nullptr;
            }
            if (tensors > EPState::maxVariables) {
                *consoleStream << stateHead << "at most " << EPState::maxVariables
                               << " tensorial hardening variables, not " << tensors << "\n";
                return nullptr;
            }
            // A negative number becomes zero here, because it is later converted to an unsigned
            // size, where it would turn into a huge one.
            if (tensors < 0)
                tensors = 0;
            at += 2;
            continue;
        }
        // Picks the local that a single-number option overwrites; null means the word is none of
        // the known options, and the state is refused.
        double *number = isWord(option, "-e")        ? &e
                         : isWord(option, "-ec")     ? &ec
                         : isWord(option, "-lambda") ? &lambda
                         : isWord(option, "-p_ref")  ? &pRef
                         : isWord(option, "-a")      ? &a
                                                     : nullptr;
        if (number != nullptr) {
            // option + 1 skips the dash, so a bad value after -p_ref is reported as "invalid p_ref
            // ".
            const std::string text = std::string("invalid ") + (option + 1) + " ";
            if (!readNumber(value, stateHead, text.c_str(), *number))
                return nullptr;
            at += 2;
            continue;
        }
        *consoleStream << stateHead << "don't understand " << option << "\n";
        return nullptr;
    }

    // Supplies the starting tensors as one array. It is local, so the pointer passed below is
    // valid only until this function returns. With no tensors or no scalars, null is passed along
    // with a count of zero.
    std::vector<stresstensor> zeroTensors(static_cast<std::size_t>(tensors), stresstensor(0.0));
    return new EPState(constants[0], constants[1], constants[2], constants[3], stress, strain,
                       elasticStrain, plasticStrain, static_cast<int>(scalars.size()),
                       scalars.empty() ? nullptr : scalars.data(), tensors,
                       zeroTensors.empty() ? nullptr : zeroTensors.data(), 1, 0.0, 0.0, 0.0, e, ec,
                       lambda, pRef, a);
}

// ------------------------------------------------------- the evolution laws

ScalarEvolutionLaw *TclModelBuilder_parseScalarEvolutionLaw(ClientData, Tcl_Interp *,
                                                            const char *list) {
    // Returns a new law that the caller owns, or null; an unknown law word gives null without a
    // message.
    SplitList words(list);
    if (!words.isList() || words.size() < 1)
        return nullptr;
    if (isOneOf(words[0], {"-Leq", "-leq"})) {
        double a = 0.0;
        if (words.size() > 1 && !readNumber(words[1], head, "invalid alpha ", a))
            return nullptr;
        return new LinearScalarEvolutionLaw(a);
    }
    if (isOneOf(words[0], {"-NLp", "-nlp"})) {
        double eo = 0.65, lambda = 0.19, kappa = 0.06;
        // The three values are read together or not at all. "-NLp 0.8 0.2 0.05" replaces all
        // three, while "-NLp 0.8" has two elements and keeps 0.65, 0.19 and 0.06.
        if (words.size() == 4 && (!readNumber(words[1], head, "invalid eo ", eo) ||
                                  !readNumber(words[2], head, "invalid lambda ", lambda) ||
                                  !readNumber(words[3], head, "invalid kappa ", kappa)))
            return nullptr;
        return new NonlinearScalarEvolutionLaw(eo, lambda, kappa);
    }
    return nullptr;
}

TensorialEvolutionLaw *TclModelBuilder_parseTensorialEvolutionLaw(ClientData, Tcl_Interp *,
                                                                  const char *list) {
    SplitList words(list);
    if (!words.isList() || words.size() < 1)
        return nullptr;
    // A linear law has a single optional coefficient; without it the law is made with 0.0.
    if (isOneOf(words[0], {"-Linear", "-linear"})) {
        double a = 0.0;
        if (words.size() > 1 && !readNumber(words[1], head, "invalid alpha ", a))
            return nullptr;
        return new LinearTensorialEvolutionLaw(a);
    }
    if (isOneOf(words[0], {"-NLEijMD", "-MD"})) {
        // Pairs an option word with its default, which is overwritten in place when the list gives
        // that option.
        struct Option {
            const char *word;
            double value;
        };
        // The order is that of the constructor arguments, which are taken by index below; moving
        // an entry without changing the call would feed a value to the wrong parameter.
        Option options[11] = {{"-Mc", 1.14},  {"-Me", 1.14},    {"-kc_b", 3.975}, {"-kc_d", 4.2},
                              {"-ke_b", 2.0}, {"-ke_d", 0.07},  {"-ho", 1200.0},  {"-Cm", 0.0},
                              {"-Ao", 2.64},  {"-Fmax", 100.0}, {"-Cf", 100.0}};
        // Options come as word and value. They may be in any order, and when one is repeated the
        // later value stands. A last word without a value gives a null element, which readNumber
        // refuses.
        for (int at = 1; at < words.size(); at += 2) {
            Option *found = nullptr;
            for (Option &o : options)
                if (isWord(words[at], o.word))
                    found = &o;
            if (found == nullptr) {
                *consoleStream << stateHead << "don't understand " << words[at] << "\n";
                return nullptr;
            }
            // The name in the message is taken from the table entry without its dash, such as
            // "invalid kc_b ".
            const std::string text = std::string("invalid ") + (found->word + 1) + " ";
            if (!readNumber(words[at + 1], stateHead, text.c_str(), found->value))
                return nullptr;
        }
        return new EvolutionLaw_NL_EijMD(options[0].value, options[1].value, options[2].value,
                                         options[3].value, options[4].value, options[5].value,
                                         options[6].value, options[7].value, options[8].value,
                                         options[9].value, options[10].value);
    }
    return nullptr;
}

// --------------------------------------------------------------- the command

NDMaterial *TclModelBuilder_addTemplate3Dep(ClientData clientData, Tcl_Interp *interp, int argc,
                                            const char **argv, TclModelBuilder *, int tagIndex) {
    int tag = 0;
    // The position is compared with argc first, so argv is not read past its end when the tag is
    // missing, neither here nor in the message.
    if (tagIndex >= argc || !readInt(argv[tagIndex], tag)) {
        *consoleStream << head << "invalid tag " << (tagIndex < argc ? argv[tagIndex] : "") << "\n";
        return nullptr;
    }
    // These own the parts while the command is read, so every early return frees whatever was made
    // so far. They also end with this function, so the raw pointers handed to the material are not
    // valid after it returns.
    std::unique_ptr<TemplateYieldSurface> ys;
    std::unique_ptr<TemplatePotentialSurface> ps;
    std::unique_ptr<EPState> eps;
    std::unique_ptr<ScalarEvolutionLaw> els[4];
    std::unique_ptr<TensorialEvolutionLaw> elt[4];

    // After the tag the command is a run of option and value pairs, each value being one word that
    // holds a whole list.
    for (int at = tagIndex + 1; at < argc; at += 2) {
        const char *option = argv[at];
        const char *value = at + 1 < argc ? argv[at + 1] : nullptr;
        // Serves two ends: it names the part in the failure message, and while it is null the
        // option has not been recognised.
        const char *part = nullptr;
        bool made = false;
        if (isOneOf(option, {"-YS", "-ys"}) || isOneOf(option, {"-PS", "-ps"}) ||
            isOneOf(option, {"-EPS", "-eps"})) {
            part = isOneOf(option, {"-YS", "-ys"})   ? "a YS"
                   : isOneOf(option, {"-PS", "-ps"}) ? "a PS"
                                                     : "an EPS";
        }
        // The row number is the slot in els or elt: -ELS3 is row 2 and fills els[2]. The four
        // tables must keep the same order.
        static const char *const scalarWords[4][2] = {
            {"-ELS1", "-els1"}, {"-ELS2", "-els2"}, {"-ELS3", "-els3"}, {"-ELS4", "-els4"}};
        static const char *const tensorWords[4][2] = {
            {"-ELT1", "-elt1"}, {"-ELT2", "-elt2"}, {"-ELT3", "-elt3"}, {"-ELT4", "-elt4"}};
        static const char *const scalarParts[4] = {"an ELS1", "an ELS2", "an ELS3", "an ELS4"};
        static const char *const tensorParts[4] = {"an ELT1", "an ELT2", "an ELT3", "an ELT4"};
        // -1 means that the option is not a law of that sort; at most one of the two is set, since
        // the word tables have no entry in common.
        int scalarLaw = -1, tensorLaw = -1;
        for (int i = 0; i < 4; i++) {
            if (isWord(option, scalarWords[i][0]) || isWord(option, scalarWords[i][1])) {
                scalarLaw = i;
                part = scalarParts[i];
            }
            if (isWord(option, tensorWords[i][0]) || isWord(option, tensorWords[i][1])) {
                tensorLaw = i;
                part = tensorParts[i];
            }
        }
        // Tested before the missing value, so a mistyped last word is reported as not understood
        // rather than as lacking a value.
        if (part == nullptr) {
            *consoleStream << head << "don't understand " << option << "\n";
            return nullptr;
        }
        if (value == nullptr) {
            *consoleStream << head << "missing the value of " << option << "\n";
            return nullptr;
        }
        // reset() frees the part made by an earlier use of the same option, so the last one given
        // counts.
        if (isOneOf(option, {"-YS", "-ys"})) {
            ys.reset(TclModelBuilder_parseTemplateYieldSurface(clientData, interp, value));
            made = ys != nullptr;
        } else if (isOneOf(option, {"-PS", "-ps"})) {
            ps.reset(TclModelBuilder_parseTemplatePotentialSurface(clientData, interp, value));
            made = ps != nullptr;
        } else if (isOneOf(option, {"-EPS", "-eps"})) {
            eps.reset(TclModelBuilder_parseEPState(clientData, interp, value));
            made = eps != nullptr;
        } else if (scalarLaw >= 0) {
            els[scalarLaw].reset(
                TclModelBuilder_parseScalarEvolutionLaw(clientData, interp, value));
            made = els[scalarLaw] != nullptr;
        } else {
            // Reached only with tensorLaw set: part is not null, and every other kind of option
            // was handled by the branches above.
            elt[tensorLaw].reset(
                TclModelBuilder_parseTensorialEvolutionLaw(clientData, interp, value));
            made = elt[tensorLaw] != nullptr;
        }
        // The only message for a part of unknown kind or a malformed list, as the part parsers
        // return null silently in those cases.
        if (!made) {
            *consoleStream << head << "could not create " << part << " from" << value << "\n";
            return nullptr;
        }
    }

    // The sets of laws a material can be made with.
    const bool s1 = els[0] != nullptr, s2 = els[1] != nullptr, s3 = els[2] != nullptr,
               s4 = els[3] != nullptr;
    const bool t1 = elt[0] != nullptr, t2 = elt[1] != nullptr, t3 = elt[2] != nullptr,
               t4 = elt[3] != nullptr;
    std::unique_ptr<Template3Dep> material;
    // Both surfaces and the state are required; without one of them no constructor is tried and
    // the general message below is written.
    if (ys != nullptr && ps != nullptr && eps != nullptr) {
        // Each branch names the state of all eight laws, so exactly one set can match. Laws are
        // filled from number 1: ELS1, ELS2 and ELT1 together are accepted, but ELS2 alone or ELS1
        // with ELS2 and no tensor law matches nothing and leaves material null.
        if (!s1 && !s2 && !s3 && !s4 && !t1 && !t2 && !t3 && !t4)
            material = std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get());
        else if (s1 && !s2 && !s3 && !s4 && !t1 && !t2 && !t3 && !t4)
            material =
                std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get(), els[0].get());
        else if (!s1 && !s2 && !s3 && !s4 && t1 && !t2 && !t3 && !t4)
            material =
                std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get(), elt[0].get());
        else if (s1 && !s2 && !s3 && !s4 && t1 && !t2 && !t3 && !t4)
            material = std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get(),
                                                      els[0].get(), elt[0].get());
        else if (s1 && s2 && !s3 && !s4 && t1 && !t2 && !t3 && !t4)
            material = std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get(),
                                                      els[0].get(), els[1].get(), elt[0].get());
        else if (s1 && s2 && !s3 && !s4 && t1 && t2 && !t3 && !t4)
            material =
                std::make_unique<Template3Dep>(tag, ys.get(), ps.get(), eps.get(), els[0].get(),
                                               els[1].get(), elt[0].get(), elt[1].get());
        else if (s1 && s2 && s3 && s4 && t1 && t2 && t3 && t4)
            material = std::make_unique<Template3Dep>(
                tag, ys.get(), ps.get(), eps.get(), els[0].get(), els[1].get(), els[2].get(),
                els[3].get(), elt[0].get(), elt[1].get(), elt[2].get(), elt[3].get());
    }
    // Covers both a missing surface or state and a set of laws that no constructor takes.
    if (material == nullptr) {
        *consoleStream << "invalid number of args used to create a Template3Dep material\n";
        return nullptr;
    }
    // A material whose state lacks the variables its parts read has said
    // so; it is not made.
    if (!material->isComplete())
        return nullptr;
    // Ownership passes to the caller; until here the unique_ptr would have deleted a material that
    // was refused.
    return material.release();
}

// Adapts the function above to the signature of the other material parsers; the tag is argv[2],
// after the command and the type word. TCL_OK is returned in either case, so a failure shows only
// as a null theMaterial, which the caller has to check.
int parseTemplate3Dep(ClientData clientData, Tcl_Interp *interp, int argc, const char **argv,
                      TclModelBuilder &theBuilder, NDMaterial *&theMaterial) {
    theMaterial = TclModelBuilder_addTemplate3Dep(clientData, interp, argc, argv, &theBuilder, 2);
    return TCL_OK;
}
