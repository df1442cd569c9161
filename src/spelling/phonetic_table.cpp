/*
 * Holds the phonetic respelling table as compile-time data and answers lookups into it. The table
 * is written as one flat list of cells. At compile time the row markers are counted, every other
 * cell is copied in order into one contiguous array of alternatives, and each row gets its segment
 * plus a span over its own run of that array. findPhoneticRow gives the search a row, whose
 * alternatives it tries in table order. conditionHolds then decides for each alternative whether
 * its condition is met at the segment's place in the word. Nothing here changes after compilation,
 * so lookups share no mutable state.
 */
#include "spelling/phonetic_table.h"

#include <algorithm>
#include <array>
#include <string>

namespace qm::spelling {
namespace {

// The table is one flat list: a row marker (act Spell, condition Always, text = the segment,
// flagged by `isRow`) followed by its alternatives in the order they are tried.
struct Cell {
    // For a row marker only the text is read, by buildRows, as the row's segment. For any other
    // cell it is the alternative itself, with its condition and act.
    Alternative alternative;
    // The list is split on this flag alone. A cell flagged wrongly would shift every later
    // alternative into the wrong row and change both counts.
    bool isRow = false;
};

// The condition and act given here are fillers. buildRows copies only the text of a marker, and
// buildAlternatives skips markers entirely.
constexpr Cell row(std::string_view segment) { return {{segment, When::Always, Act::Spell}, true}; }
// An alternative spelling for the segment. With no condition given it applies everywhere.
constexpr Cell alt(std::string_view text, When when = When::Always) { return {{text, when, Act::Spell}, false}; }
// A cell with empty text whose act is not Spell. It keeps its place among the alternatives. For
// example, in row "r" the RuleD act sits after the conditional "wr" and before the unconditional
// alternatives.
constexpr Cell act(Act a, When when = When::Always) { return {{{}, when, a}, false}; }

// clang-format off
constexpr Cell kCells[] = {
    row("e"), alt("e"), alt("he", When::AtFirst), alt("hea", When::AtFirst), alt("a"), alt("ea"),
        alt("ai"), alt("ay"), alt("ae"), alt("ei"), alt("ee"), alt("eo"), alt("i"), alt("\xEA"),
        alt("\xE8"), alt("\xE9"), alt("y"), alt("ie"), alt("eip"), alt("oe"), alt("u"), alt("eig"),
    row("er"), alt("er"), alt("her"), alt("err"), alt("ere"), alt("ear"), alt("eir"), alt("ir"),
        alt("re"), alt("or"), alt("ur"), alt("ayer"), alt("ayor"), alt("r"), alt("o"), alt("ow"),
        alt("of"), alt("oo"), alt("ough"), alt("a"), alt("uf"), alt("ar"), alt("our"), alt("herr"),
    row("ea"), alt("ea"), alt("a"), alt("u"), alt("ay"), alt("ae"), alt("ei"), alt("eo"), alt("e"),
        alt("i"), alt("y"), alt("ee"), alt("ie"), alt("ai"), alt("eip"), alt("ear"),
    row("ee"), alt("ee"), alt("he", When::AtFirst), alt("hee", When::AtFirst), alt("ea"), alt("ie"),
        alt("ei"), alt("eo"), alt("e"), alt("i"), alt("y"), alt("ey"), alt("eip"),
    row("ere"), alt("ere"), alt("ear"), alt("eer"), alt("eir"), alt("ier"), alt("air"), alt("are"),
        alt("er"), alt("erri"), alt("ery"), alt("re"),
    row("ey"), alt("ey"), alt("y"), alt("e"), alt("ee"), alt("ay"),
    row("ear"), alt("ear"), alt("ere"), alt("ier"), alt("air"), alt("are"), alt("eer"), alt("er"),
        alt("hear"), alt("here"),
    row("ei"), alt("ei"), alt("a"), alt("ay"), alt("ae"), alt("e"), alt("ee"), alt("e'"), alt("i"),
        alt("ie"), alt("y"), alt("ea"), alt("ie"), alt("ai"), alt("eip"), alt("eye"), alt("igh"),
        alt("ite"),
    row("eit"), alt("eit"), alt("ight"), alt("ite"), alt("iet"), alt("eyt"),
    row("eyt"), alt("eyt"), alt("ight"), alt("ite"), alt("iet"), alt("eit"),
    row("ew"), alt("ew"), alt("oe"), alt("eu"), alt("ou"), alt("ow"), alt("ue"), alt("u"), alt("ui"),
        alt("ough"), alt("ell"), alt("el"), alt("w"), alt("eel"), alt("a"),
    row("eer"), alt("eer"), alt("ear"), alt("earr"), alt("er"), alt("hear"), alt("here"), alt("ier"),
    row("eir"), alt("eir"), alt("air"), alt("ier"), alt("ear"), alt("are"), alt("ere"),
    row("eks"), alt("eks"), alt("x"), alt("ex"), alt("esc"),
    row("ecs"), alt("ecs"), alt("x"), alt("ex"),
    row("egs"), alt("egs"), alt("x"), alt("ex"), alt("eggs"),
    row("egz"), alt("egz"), alt("x"), alt("ex"), alt("eggs"),
    row("ewe"), alt("ewe"), alt("eu"), alt("eau"), alt("u"), alt("ui"), alt("iew"), alt("you"),
        alt("eoo"),
    row("eu"), alt("eu"), alt("ewe"), alt("u"), alt("ue"), alt("ui"), alt("iew"), alt("you"),
        alt("eoo"), alt("iou"),
    row("a"), alt("a"), alt("ha", When::AtFirst), alt("ough", When::AtLast), alt("re", When::AtLast),
        alt("our", When::AtLast), alt("ow", When::AtLast), alt("ar", When::AtLast), alt("er"),
        alt("or"), alt("ai"), alt("u"), alt("e"), alt("ae"), alt("ay"), alt("o"), alt("aigh"),
        alt("eigh"), alt("au"), alt("ure"), alt("ea"), alt("ee"), alt("ei"), alt("i"), alt("y"),
        alt("ie"), alt("ia"), alt("ow"), alt("\xE0"), alt("\xE1"), alt("\xE2"), alt("eig"), alt("aa"),
    row("aa"), alt("aa"), alt("a"),
    row("ar"), alt("ar"), alt("a"), alt("ah"), alt("al"), alt("ir"), alt("er"), alt("or"), alt("re"),
        alt("air"), alt("ahr"), alt("our"), alt("har"),
    row("ai"), alt("ai"), alt("a"), alt("ay"), alt("ae"), alt("ei"), alt("e"), alt("i"), alt("ea"),
        alt("ie"), alt("ia"),
    row("ay"), alt("ay"), alt("a"), alt("ey"), alt("ae"), alt("ei"), alt("e"), alt("eig"), alt("aigh"),
        alt("eigh"), alt("ee"), alt("i"), alt("y"), alt("ea"), alt("ie"), alt("ai"),
    row("are"), alt("are"), alt("eir"), alt("ier"), alt("ear"), alt("re"), alt("air"), alt("ar"),
        alt("ahre"),
    row("aught"), alt("aught"), alt("ought"), alt("ort"), alt("aut"), alt("awt"), alt("ourt"),
    row("aut"), alt("aut"), alt("aught"), alt("ought"), alt("ort"), alt("awt"), alt("ourt"),
    row("awt"), alt("awt"), alt("ought"), alt("ort"), alt("aught"), alt("aut"), alt("ourt"),
    row("ause"), alt("ause"), alt("aws"), alt("awz"), alt("ors"), alt("orz"), alt("aus"),
    row("aws"), alt("aws"), alt("ause"), alt("awz"), alt("ors"), alt("orz"), alt("aus"),
    row("awz"), alt("awz"), alt("aws"), alt("ause"), alt("ors"), alt("orz"), alt("aus"),
    row("aus"), alt("aus"), alt("ause"), alt("orz"), alt("ors"), alt("aws"), alt("awz"),
    row("ao"), alt("ao"), alt("oa"),
    row("aw"), alt("aw"), alt("or"), alt("ur"), alt("au"), alt("our"), alt("ore"), alt("a"),
        alt("orps"), alt("al"),
    row("au"), alt("au"), alt("or"), alt("ur"), alt("aw"), alt("our"), alt("ore"), alt("ow"),
    row("ae"), alt("ae"), alt("a"), alt("ay"), alt("aight"), alt("ei"), alt("eigh"), alt("e"),
        alt("ee"), alt("i"), alt("y"), alt("ea"), alt("eig"), alt("ie"), alt("ai"),
    row("air"), alt("air"), alt("eir"), alt("ier"), alt("ear"), alt("are"), alt("ere"), alt("ayor"),
        alt("ayer"),
    row("i"), alt("i"), alt("hi", When::AtFirst), alt("i'", When::AtFirst), alt("y", When::AtSecond),
        alt("e"), alt("igh"), alt("y"), alt("u"), alt("a"), alt("o"), alt("ui"), alt("ai"), alt("is"),
        alt("ais"), alt("ei"), alt("ee"), alt("ea"), alt("ie"), alt("ii"), alt("ig"), alt("igh"),
    row("ing"), alt("ing"), alt("eng"), alt("in"),
    row("in"), alt("in"), alt("ing"), alt("en"), alt("ign"), alt("inn"), alt("im"),
    row("ie"), alt("ie"), alt("i"), alt("a"), alt("u"), alt("ay"), alt("ae"), alt("ei"), alt("e'"),
        alt("y"), alt("ey"), alt("uy"), alt("e"), alt("is"), alt("ee"), alt("ea"), alt("ai"),
        alt("eip"), alt("eye"), alt("igh"),
    row("ight"), alt("ight"), alt("ite"), alt("it"), alt("iet"), alt("eyt"), alt("eit"),
    row("ite"), alt("ite"), alt("ight"), alt("iet"), alt("eyt"), alt("eit"), alt("ete"), alt("etu"),
        alt("ita"), alt("it"), alt("itt"), alt("itte"),
    row("iet"), alt("iet"), alt("ight"), alt("ite"), alt("eyt"), alt("eit"), alt("it"), alt("eipt"),
    row("ir"), alt("ir"), alt("irr"), alt("ur"), alt("er"), alt("iar"), alt("yr"),
    row("ii"), alt("ii"), alt("i"), alt("ie"),
    row("ia"), alt("ia"), alt("ea"), alt("eea"), alt("iar"),
    row("ink"), alt("ink"), alt("ing"), alt("inc"),
    row("ingk"), alt("ingk"), alt("ing"), alt("ink"),
    row("iks"), alt("iks"), alt("x"), alt("ex"), alt("ics"),
    row("acs"), alt("acs"), alt("x"), alt("ax"), alt("iks"),
    row("aks"), alt("aks"), alt("x"), alt("ax"), alt("iks"), alt("ask"),
    row("ics"), alt("ics"), alt("x"), alt("ex"), alt("iks"),
    row("igs"), alt("igs"), alt("x"), alt("ex"),
    row("igz"), alt("igz"), alt("x"), alt("ex"),
    row("r"), alt("r"), alt("wr", When::Segments234ReadOng), act(Act::RuleD), alt("r"), alt("wr"),
        alt("rh"), alt("rr"), alt("ar"), alt("er"), alt("or"),
    row("rr"), alt("rr"), alt("r"),
    row("t"), alt("t"), alt("pt", When::AtFirst), alt("ed", When::AtLast), alt("tt"), alt("th"),
        alt("te"), alt("bt"), act(Act::Drop, When::PrefixIsPatien),
    row("th"), alt("th"), alt("ph"), alt("v"),
    row("td"), alt("td"), alt("tard"), alt("terd"), alt("ted"), alt("tod"), alt("tid"),
    row("tion"), alt("tion"), alt("sion"), alt("ssion"), alt("shun"), alt("shn"), alt("shon"),
    row("tt"), alt("tt"), alt("t"),
    row("o"), alt("o"), alt("ho", When::AtFirst), alt("oa", When::Segment3IsL), alt("ow"), alt("ou"),
        alt("oa"), alt("a"), alt("e"), alt("ough"), alt("oe"), alt("or"), alt("oo"), alt("au"),
        alt("ew"), alt("u"), alt("uf"), alt("er"), alt("oh"), alt("ho"),
    row("ou"), alt("ou"), alt("o"), alt("hou"), alt("ow"), alt("ough"), alt("oeu"),
    row("or"), alt("or"), alt("our"), alt("au"), alt("oar"), alt("oor"), alt("aw"), alt("ore"),
        alt("orr"), alt("ur"), alt("a"), alt("ar"), alt("o"), alt("aur"), alt("augh"), alt("orps"),
        alt("al"), alt("alr"),
    row("of"), alt("of"), alt("off"), alt("oft"), alt("ough"), alt("o"), alt("ow"), alt("oo"), alt("u"),
        alt("uf"), alt("a"), alt("er"), alt("er"), alt("oph"),
    row("ow"), alt("ow"), alt("ou"), alt("o"), alt("ough"), alt("hou"), alt("u"), alt("uf"), alt("oh"),
        alt("oe"), alt("oa"), alt("a"), alt("oub"), alt("of"), alt("oo"),
    row("oo"), alt("oo"), alt("o"), alt("ow"), alt("u"), alt("ue"), alt("ewe"), alt("of"), alt("ough"),
        alt("u"), alt("ou"), alt("oul"), alt("ui"), alt("uf"), alt("ui"), alt("oul"), alt("oeu"),
        alt("a"), alt("er"),
    row("one"), alt("one"), alt("onne"), alt("won"), alt("wun"), alt("on"), alt("oan"), alt("own"),
    row("ought"), alt("ought"), alt("aught"), alt("ort"), alt("aut"), alt("awt"), alt("ourt"),
    row("ort"), alt("ort"), alt("aught"), alt("ought"), alt("aut"), alt("awt"), alt("ourt"), alt("at"),
    row("ourt"), alt("ourt"), alt("ought"), alt("ort"), alt("aught"), alt("aut"), alt("awt"),
    row("orz"), alt("orz"), alt("ause"), alt("aws"), alt("awz"), alt("ors"), alt("aus"), alt("our"),
        alt("aurs"),
    row("ough"), alt("ough"), alt("o"), alt("ow"), alt("of"), alt("oo"), alt("u"), alt("uf"), alt("a"),
        alt("er"), alt("uff"),
    row("oa"), alt("oa"), alt("ow"), alt("oh"), alt("oe"), alt("o"), alt("ough"),
    row("oe"), alt("oe"), alt("ow"), alt("oh"), alt("oa"), alt("o"), alt("ough"),
    row("oh"), alt("oh"), alt("ow"), alt("oe"), alt("oa"), alt("ough"),
    row("oz"), alt("oz"), alt("as"), alt("os"), alt("oss"), alt("ause"),
    row("n"), alt("n"), alt("kn"), alt("pne"), alt("gn"), alt("pn"), alt("m"), alt("nn"), alt("nd"),
        alt("ng"), alt("ain"), alt("en"), alt("on"), alt("ion"), act(Act::CountBlank),
    row("nn"), alt("nn"), alt("n"), alt("nm"),
    row("s"), alt("s"), alt("c"), alt("ps"), alt("se"), alt("ss"), alt("ce", When::AtLast), alt("sc"),
        alt("si"), alt("sh"), alt("sw"), alt("st"), alt("z"), alt("h"),
    row("sh"), alt("sh"), alt("s"), alt("si"), alt("ss"), alt("sci"), alt("sch"), alt("ti"), alt("ch"),
        alt("tu"),
    row("si"), alt("si"), alt("psi"), alt("sy"), alt("psy"), alt("cy"), alt("ci"), alt("sci"),
        alt("scy"), alt("se"), alt("sig"), alt("sa"), alt("ce"), alt("ssi"),
    row("sion"), alt("sion"), alt("tion"), alt("ssion"), alt("shun"), alt("shn"), alt("shon"),
    row("ssion"), alt("ssion"), alt("tion"), alt("sion"), alt("shun"), alt("shn"), alt("shon"),
    row("shun"), alt("shun"), alt("tion"), alt("ssion"), alt("sion"), alt("shon"), alt("shn"),
        alt("cien"), alt("tien"),
    row("shug"), alt("shug"), alt("sug"),
    row("shoog"), alt("shoog"), alt("sug"),
    row("shn"), alt("shn"), alt("tion"), alt("sion"), alt("ssion"), alt("shun"), alt("shon"),
        alt("cian"),
    row("shon"), alt("shon"), alt("tion"), alt("sion"), alt("ssion"), alt("shun"), alt("shn"),
    row("sy"), alt("sy"), alt("psi"), alt("psy"), alt("si"), alt("cy"), alt("ci"), alt("sci"),
        alt("scy"), alt("sigh"),
    row("sci"), alt("sci"), alt("psi"), alt("sy"), alt("si"), alt("cy"), alt("psy"), alt("recetci"),
        alt("scy"),
    row("sc"), alt("sc"), alt("sch"), alt("s"), alt("sk"),
    row("sk"), alt("sk"), alt("sch"), alt("s"), alt("sc"),
    row("shl"), alt("shl"), alt("cial"), alt("tial"), alt("shal"),
    row("shel"), alt("shel"), alt("shell"), alt("cial"), alt("tial"), alt("shal"),
    row("shul"), alt("shul"), alt("cial"), alt("ciall"), alt("tial"), alt("tiall"), alt("shal"),
        alt("shall"), alt("tual"), alt("tuall"),
    row("shal"), alt("shal"), alt("cial"), alt("shall"), alt("tial"),
    row("sl"), alt("sl"), alt("sal"), alt("sel"), alt("sle"), alt("stl"), alt("ssl"),
    row("sos"), alt("sos"), alt("saus"), alt("sus"), alt("sas"),
    row("ss"), alt("ss"), alt("s"), alt("st"), alt("sc"),
    row("l"), alt("l"), act(Act::BumpBlank, When::PrefixIsWelco), alt("ll"), alt("al"), alt("all",
        When::AfterThird), alt("'ll"), alt("lle"), alt("ul"), alt("ull"),
    row("ll"), alt("ll"), alt("'ll"), alt("l"),
    row("c"), alt("c"), alt("x", When::SecondBeforeS), alt("k"), alt("s"), alt("ck"), alt("ch"),
        alt("sw"), alt("ps"), alt("cc"), alt("sc"), alt("qu"), alt("cqu"), alt("x"),
    row("ch"), alt("ch"), alt("sh"), alt("tu"), alt("tch"), alt("ti"), alt("sci"), alt("t"),
    row("cy"), alt("cy"), alt("psi"), alt("sy"), alt("si"), alt("psy"), alt("ci"), alt("sci"),
        alt("scy"), alt("sigh"),
    row("ci"), alt("ci"), alt("psi"), alt("sy"), alt("si"), alt("cy"), alt("ce"), alt("psy"),
        alt("sci"), alt("se"), alt("ka"), alt("ki"), alt("scy"), alt("sigh"), alt("ti"),
    row("caus"), alt("caus"), alt("coz"), alt("cos"), alt("cawz"), alt("corz"),
    row("coz"), alt("coz"), alt("caus"), alt("cos"), alt("cawz"), alt("corz"),
    row("cos"), alt("cos"), alt("caus"), alt("coz"), alt("cawz"), alt("corz"),
    row("cawz"), alt("cawz"), alt("cos"), alt("caus"), alt("coz"), alt("corz"),
    row("corz"), alt("corz"), alt("carz"), alt("caus"), alt("coz"), alt("cawz"),
    row("cc"), alt("cc"), alt("k"), alt("ck"), alt("c"),
    row("ck"), alt("ck"), alt("k"), alt("c"), alt("cqu"),
    row("u"), alt("u"), alt("a"), alt("e"), alt("ui"), alt("o"), alt("our"), alt("ough"), alt("re"),
        alt("ure"), alt("you", When::AtFirst), alt("yu", When::AtFirst), alt("hu", When::AtFirst),
        alt("er"), alt("ew"), alt("ar"), alt("eau"), alt("oe"), alt("ow"), alt("i"), alt("y"),
        alt("eou"), alt("ie"), alt("of"), alt("or"), alt("uf"), alt("ou"), alt("ua"), alt("uu"),
    row("un"), alt("un"), alt("unn"), alt("on"), alt("en"), alt("in"), alt("ain"), alt("ern"),
        alt("eign"), alt("an"),
    row("ur"), alt("ur"), alt("or"), alt("aw"), alt("au"), alt("er"), alt("ar"), alt("err"), alt("ir"),
        alt("ear"), alt("our"), alt("orr"), alt("ruar"), alt("erh"), alt("urr"),
    row("uh"), alt("uh"), alt("u"), alt("or"), alt("er"), alt("err"), alt("ir"), alt("our"), alt("orr"),
        alt("erh"), alt("ruar"),
    row("um"), alt("um"), alt("ome"), alt("om"), alt("umm"), alt("umn"), alt("am"), alt("em"),
        alt("im"), alt("m"),
    row("ul"), alt("ul"), alt("ull"), alt("ol"), alt("all"), alt("al"), alt("el"), alt("il"),
        alt("uel"), alt("erl"), alt("oughl"), alt("l"),
    row("ud"), alt("ud"), alt("od"), alt("ood"), alt("ad"), alt("ed"), alt("id"), alt("ould"),
        alt("erd"), alt("ard"),
    row("uf"), alt("uf"), alt("ough"), alt("uff"), alt("oph"), alt("of"), alt("o"), alt("ow"),
        alt("oo"), alt("a"), alt("erf"), alt("oth"), alt("ourf"), alt("off"),
    row("ue"), alt("ue"), alt("ewe"), alt("u"), alt("iew"), alt("you"), alt("eoo"),
    row("uu"), alt("uu"), alt("ewe"), alt("u"), alt("iew"), alt("you"), alt("eoo"), alt("ue"),
    row("p"), alt("p"), alt("pp"), alt("ph"), alt("pe"),
    row("psi"), alt("psi"), alt("psy"), alt("sy"), alt("si"), alt("cy"), alt("ci"), alt("sci"),
        alt("scy"),
    row("psy"), alt("psy"), alt("psi"), alt("sy"), alt("si"), alt("cy"), alt("ci"), alt("sci"),
        alt("scy"),
    row("pn"), alt("pn"), alt("n"), alt("ppen"),
    row("ps"), alt("ps"), alt("s"), alt("c"), alt("z"),
    row("pp"), alt("pp"), alt("p"),
    row("ph"), alt("ph"), alt("th"), alt("f"), alt("v"),
    row("m"), alt("m"), alt("mm"), alt("mn"), alt("mb"), alt("me"), alt("n"), alt("nd"), alt("mp"),
    row("mm"), alt("mm"), alt("m"), alt("mn"),
    row("d"), alt("d"), alt("does", When::Segment2UAndSegment3Z), act(Act::Drop, When::NextIsG),
        alt("th", When::AtFirst), alt("ed", When::AtLast), alt("'d", When::AtLast), alt("di"), alt("t"),
        alt("de"), alt("dd"),
    row("dd"), alt("dd"), alt("d"),
    row("h"), alt("h"), alt("wh", When::Segment2IsOo), alt("th", When::Segment2TAndSegment3E),
        alt("wh"), alt("hh"),
    row("ha"), alt("ha"), alt("a", When::AtFirst),
    row("hh"), alt("hh"), alt("h"),
    row("g"), alt("g"), act(Act::Drop, When::PreviousIsD), alt("gh"), alt("j"), alt("di"), alt("dg"),
        alt("gg"), alt("gu"), alt("gue"), alt("ch"), alt("x"),
    row("gg"), alt("gg"), alt("g"), alt("j"),
    row("ghoti"), act(Act::Pause), alt("fish"),
    row("gh"), alt("gh"), alt("g"), alt("j"), alt("f"),
    row("b"), alt("b"), alt("bb"), alt("br"),
    row("bb"), alt("bb"), alt("b"),
    row("y"), alt("y"), alt("e"), alt("uy"), alt("ay"), alt("ae"), alt("i"), alt("ei"), alt("ee"),
        alt("ea"), alt("ie"), alt("ey"), alt("igh"),
    row("you"), alt("you"), alt("eu"), alt("u"), alt("iew"), alt("ewe"), alt("eoo"), alt("ui"),
    row("yoo"), alt("yoo"), alt("eu"), alt("eau"), alt("u"), alt("yu"), alt("ui"), alt("iew"),
        alt("you"), alt("eoo"), alt("ewe"),
    row("ioo"), alt("ioo"), alt("eu"), alt("eau"), alt("u"), alt("yu"), alt("ui"), alt("iew"),
        alt("you"), alt("eoo"), alt("ewe"),
    row("f"), alt("f"), alt("for", When::NextIsT), alt("ugh"), alt("ph"), alt("th"), alt("ff"),
        alt("v"), alt("gh"),
    row("ff"), alt("ff"), alt("f"), alt("ugh"), alt("ph"), alt("gh"),
    row("v"), alt("v"), alt("th"), alt("f"), alt("vv"), alt("ve"),
    row("vv"), alt("vv"), alt("v"),
    row("w"), alt("w"), alt("what", When::WhatWord), act(Act::Drop, When::Segment2OButNotWhat),
        alt("wh", When::WhSound), act(Act::RuleD), alt("wh"), alt("ww"), alt("ll", When::FromSecond),
        alt("l", When::FromSecond),
    row("wun"), alt("wun"), alt("won"), alt("one"), alt("on"),
    row("won"), alt("won"), alt("one"), alt("wun"), alt("on"), alt("wan"),
    row("wr"), alt("wr"), alt("r"),
    row("ww"), alt("ww"), alt("w"),
    row("k"), alt("k"), alt("c", When::KameWord), alt("k"), alt("ck"), alt("c"), alt("cc"), alt("ch"),
        alt("kk"), alt("qu"), alt("cqu"), alt("z"), alt("q"), alt("x"),
    row("kaus"), alt("kaus"), alt("caus"),
    row("koz"), alt("koz"), alt("caus"), alt("cos"),
    row("kos"), alt("kos"), alt("caus"), alt("cos"),
    row("kawz"), alt("kawz"), alt("caus"),
    row("korz"), alt("korz"), alt("caus"),
    row("kw"), alt("kw"), alt("qu"), alt("cho"), alt("cqu"), alt("queu"),
    row("kk"), alt("kk"), alt("k"),
    row("ku"), alt("ku"), alt("qu"), alt("queu"), alt("ka"), alt("co"),
    row("x"), alt("x"), alt("ks"), alt("exc"), alt("ex"), alt("kes"),
    row("z"), alt("z"), alt("s"), alt("se"), alt("si"), alt("k"), alt("ps"), alt("ss"), alt("zz"),
        alt("c"), alt("th"), alt("h"),
    row("zz"), alt("zz"), alt("z"),
    row("zh"), alt("zh"), alt("s"), alt("si"),
    row("q"), alt("q"), alt("qu"), alt("queu"),
    row("qu"), alt("qu"), alt("q"), alt("queu"), alt("cqu"),
    row("j"), alt("j"), alt("g"), alt("di"), alt("dg"), alt("ch"), alt("sur"), alt("si"), alt("s"),
        alt("z"),
    row("jj"), alt("jj"), alt("j"),
    row("'"), alt("'"),
};
// clang-format on

constexpr std::size_t countRows() {
    // Counts the markers with the same isRow test that buildRows uses, so the two always agree on
    // the number of rows.
    std::size_t n = 0;
    for (const Cell& c : kCells)
        n += c.isRow ? 1 : 0;
    return n;
}

// For example, the first row "e" is one marker and 21 alternatives: its 22 cells add 1 here and 21
// to kAlternativeCount.
constexpr std::size_t kRowCount = countRows();
// Every cell that is not a marker is an alternative, whatever its act, so act cells take a slot in
// kAlternatives too.
constexpr std::size_t kAlternativeCount = std::size(kCells) - kRowCount;

// Keeps list order, because each row's alternatives must form one contiguous run that a span can
// cover.
constexpr std::array<Alternative, kAlternativeCount> buildAlternatives() {
    std::array<Alternative, kAlternativeCount> out{};
    std::size_t a = 0;
    for (const Cell& cell : kCells)
        if (!cell.isRow)
            out[a++] = cell.alternative;
    return out;
}

// Has to be defined before buildRows, whose spans point into it. Being a namespace-scope constant,
// it outlives every span handed out.
constexpr std::array<Alternative, kAlternativeCount> kAlternatives = buildAlternatives();

// Each row's segment and its span of kAlternatives.
constexpr std::array<PhoneticRow, kRowCount> buildRows() {
    std::array<PhoneticRow, kRowCount> rows{};
    // a counts the alternative cells passed so far. That count is the index in kAlternatives of
    // the next row's first alternative.
    std::size_t r = 0, a = 0;
    for (std::size_t i = 0; i < std::size(kCells); ++i) {
        // Alternatives are passed over one by one by this outer loop, so a advances once for each,
        // not in bulk when a marker is met.
        if (!kCells[i].isRow) {
            ++a;
            continue;
        }
        // n counts the cells after this marker up to the next marker or the end of the list. The
        // final row "'" is closed by the end of the list.
        std::size_t n = 0;
        while (i + 1 + n < std::size(kCells) && !kCells[i + 1 + n].isRow)
            ++n;
        // Trace: "e" is at cell 0 with a = 0 and n = 21, giving span [0, 21). The loop then steps
        // over those 21 cells, so a = 21 when "er" is met at cell 22, and its span starts at index
        // 21. Any alternative placed before the first marker would be copied but fall inside no
        // span.
        rows[r++] = {kCells[i].alternative.text, std::span<const Alternative>(kAlternatives.data() + a, n)};
    }
    return rows;
}

// Built once at compile time, with rows in the order their markers appear in the list.
constexpr std::array<PhoneticRow, kRowCount> kRows = buildRows();

// Exact, case-sensitive comparison against each option in turn.
bool isOneOf(std::string_view s, std::initializer_list<std::string_view> options) {
    return std::find(options.begin(), options.end(), s) != options.end();
}

} // namespace

// Every row in table order. The spans point into static data, so callers may keep them.
std::span<const PhoneticRow> phoneticRows() { return kRows; }

// A linear scan with exact, case-sensitive equality, so "gh" matches only row "gh", never "ghoti".
// The first row in table order wins. A segment with no row gives null, and the search then
// produces nothing from that prefix.
const PhoneticRow* findPhoneticRow(std::string_view segment) {
    for (const PhoneticRow& r : kRows)
        if (r.segment == segment)
            return &r;
    return nullptr;
}

// p is the 1-based position of the segment being respelled, and c.segment numbers segments from 1
// as well, as KameWord's segment(1) shows.
bool conditionHolds(When when, const SegmentContext& c) {
    const int p = c.position;
    switch (when) {
    case When::Always: return true;
    // AtFirst holds only at position 1, AtSecond only at 2, FromSecond at 2 and later, and
    // AfterThird from 4 on.
    case When::AtFirst: return p == 1;
    case When::AtSecond: return p == 2;
    case When::FromSecond: return p >= 2;
    case When::AfterThird: return p > 3;
    // Compared with the number of segments. For a word cut into 5 segments, only position 5
    // qualifies.
    case When::AtLast: return p == c.count();
    case When::Segments234ReadOng:
        // Segments 2 to 4 are joined before comparing, so only the combined text counts and not
        // how it is split. For example, "o", "n", "g" matches, and so do "on", "g" with an empty
        // fourth segment.
        return std::string(c.segment(2)) + std::string(c.segment(3)) + std::string(c.segment(4)) == "ong";
    case When::Segment3IsL: return c.segment(3) == "l";
    case When::Segment2UAndSegment3Z: return c.segment(2) == "u" && c.segment(3) == "z";
    // Looks at the segment after the current one. At the last position that is past the end of the
    // segments.
    case When::NextIsG: return c.segment(p + 1) == "g";
    // Looks at the segment before the current one. At position 1 that is segment 0.
    case When::PreviousIsD: return c.segment(p - 1) == "d";
    // Compares the respelled prefix built so far, not the original word, and case matters. In row
    // "t", Drop applies only once the prefix reads exactly "patien".
    case When::PrefixIsPatien: return c.prefix == "patien";
    case When::PrefixIsWelco: return c.prefix == "welco";
    case When::Segment2IsOo: return c.segment(2) == "oo";
    case When::Segment2TAndSegment3E: return c.segment(2) == "t" && c.segment(3) == "e";
    // Holds for exactly three segments with "o" then "t" at positions 2 and 3. For example, "w",
    // "o", "t" holds, while "w", "o", "t", "s" does not.
    case When::WhatWord: return c.segment(2) == "o" && c.segment(3) == "t" && c.count() == 3;
    case When::Segment2OButNotWhat:
        // Whenever segment 2 is "o", exactly one of this condition and WhatWord holds. In row "w",
        // the "what" alternative and the Drop act therefore never both apply.
        return c.segment(2) == "o" && !(c.segment(3) == "t" && c.count() == 3);
    case When::WhSound:
        // For example, "w", "i", "n" and "w", "e", "th" hold. "w", "o", "n" does not, because
        // segment 2 must be "e", "i" or "a".
        return isOneOf(c.segment(2), {"e", "i", "a"}) && isOneOf(c.segment(3), {"th", "n", "ch", "l"});
    case When::KameWord:
        // Only the first three segments are fixed. Segment 4 may be "e" or empty, so "k", "a", "m"
        // and "k", "a", "m", "e" both hold.
        return c.segment(1) == "k" && c.segment(2) == "a" && c.segment(3) == "m" &&
               (c.segment(4) == "e" || c.segment(4).empty());
    // Holds only when the segment is at position 2 and the next one is "s". For example, "e", "c",
    // "s" allows "x" for the "c".
    case When::SecondBeforeS: return p == 2 && c.segment(p + 1) == "s";
    case When::NextIsT: return c.segment(p + 1) == "t";
    }
    // Reached only for a When value that no case above lists.
    return false;
}

} // namespace qm::spelling
