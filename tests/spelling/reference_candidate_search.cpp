/*
 * Builds a list of spelling suggestions for one word in three stages, over a word store and a user
 * word list. When depth is not zero, the word is cut into graphemes, and a Search walks them level
 * by level. Each segment is turned into spellings through its phonetic row. Prefixes that begin a
 * stored word are kept, and at the last level so are whole stored words and a few inflected forms.
 * A typo-list correction is then put first. Unless depth is 100, a letter-by-letter similarity
 * scan over the word and respellings of its start then adds up to eight near words, merged among
 * the candidates. The FoldedTexts passed in must come from foldTexts on the same store and list,
 * since lookups search those lowercased copies and cut results from the unfolded text at the same
 * position.
 */
#include "reference_candidate_search.h"

#include "spelling/graphemes.h"
#include "spelling/phonetic_table.h"
#include "spelling/typo_list.h"
#include "spelling/windows1252.h"

#include <array>
#include <cmath>
#include <cstdlib>

namespace qmtest {
namespace {

using namespace qm::spelling;

// InStr ignoring case: 0-based position or npos. `folded` is `text` folded.
std::size_t findIgnoringCase(const std::string& folded, const std::string& needle) {
    // Only the short needle is folded per call, while the long texts are folded once by foldTexts;
    // callers cut the unfolded text at the position found here, which relies on folding leaving
    // every byte in its place.
    return folded.find(toLower1252(needle));
}

// Group entries are matched as LF, word, space and user-list entries as LF, word, CR, so these
// mark where a word starts or ends.
const std::string kLf = "\n";
const std::string kCr = "\r";

// A length running past the end is cut by substr, so mid("wait", 3, 1) is "i" and mid("we", 3, 1)
// is empty.
std::string mid(const std::string& s, int start1, int length) { // VB Mid$ for start1 >= 1
    if (start1 > static_cast<int>(s.size()))
        return "";
    return s.substr(static_cast<std::size_t>(start1 - 1), static_cast<std::size_t>(length));
}

// State of one level-by-level walk: Segments holds the graphemes in slots 1..serX and serP is the
// level being expanded. The two Frontier lists (slot 0 unused, entries 1..1000) take turns as the
// prefixes read and the prefixes written, and FrontierSide names the one being written.
struct Search {
    const WordStore& store;
    const WordList& user;
    int DEPTH;
    bool Deep;
    std::string EXWord;
    const FoldedTexts& folded;
    int serP = 1, serX = 0, blank = 0;
    std::array<std::string, 21> Segments{};
    std::array<std::array<std::string, 1001>, 3> Frontier{};
    int FrontierSide = 1, FrontierCount = 0;

    // FrontierCount keeps counting past 1000 while storing nothing more, so TryCandidate sees the
    // overflow; readers stop at 1000.
    void add(const std::string& t) {
        FrontierCount += 1;
        if (FrontierCount <= 1000)
            Frontier[FrontierSide][FrontierCount] = t;
    }

    // Before the last level, t is kept as a prefix when some stored or user word starts with it.
    // At the last level only whole words are kept, with their stored capitals, plus the forms
    // built below.
    void TryCandidate(const std::string& t) {
        if (t.empty())
            return;
        // Outside deep mode, a length gap of more than 3 drops t once the written list holds more
        // than DEPTH entries, and always at the last level.
        const int d = std::abs(static_cast<int>(t.size()) - static_cast<int>(EXWord.size()));
        if (d > 3 && !Deep && FrontierCount > DEPTH)
            return;
        if (d > 3 && serP == serX && !Deep)
            return;
        if (FrontierCount > 1000)
            return;
        const int group = Targ(t[0]);
        const std::string& g = store.WordGroups(group);
        const std::string& fg = folded.groups[static_cast<std::size_t>(group)];
        const std::string& User = user.text();
        if (serP < serX) {
            if (findIgnoringCase(fg, kLf + t) != std::string::npos)
                add(t);
            else if (findIgnoringCase(folded.user, kLf + t) != std::string::npos)
                add(t);
            return;
        }
        // Below depth 100, a word more than two letters shorter than the searched one is not
        // offered; the prefix stage above returns before this check, so short prefixes can still
        // grow.
        if (DEPTH < 100 && static_cast<int>(EXWord.size()) - static_cast<int>(t.size()) > 2)
            return;
        std::size_t at = findIgnoringCase(fg, kLf + t + " ");
        if (at != std::string::npos) {
            // at + 1 skips the LF, and the cut comes from g rather than the folded copy, so the
            // stored spelling keeps its case.
            add(g.substr(at + 1, t.size()));
        } else {
            at = findIgnoringCase(folded.user, kLf + t + kCr);
            if (at != std::string::npos)
                add(User.substr(at + 1, t.size()));
        }
        const char last = t.back();
        const std::string stem = t.substr(0, t.size() - 1);
        // Example: "cats" also tries "catse", "cates" and "cat's"; these forms are looked up in
        // the letter group only, never in the user list.
        std::vector<std::string> forms{t + "e"};
        if (last == 'e')
            forms.push_back(stem);
        if (last == 's') {
            forms.push_back(stem + "es");
            forms.push_back(stem + "'s");
        }
        if (last == 'd')
            forms.push_back(stem + "'d");
        if (last == 'm')
            forms.push_back(stem + "'m");
        if (last == 'n')
            forms.push_back(stem + "en");
        if (last == 't')
            forms.push_back(stem + "'t");
        for (const std::string& form : forms) {
            at = findIgnoringCase(fg, kLf + form + " ");
            if (at != std::string::npos)
                add(g.substr(at + 1, form.size()));
        }
    }

    // Expands one prefix by the segment at this position: its phonetic row yields spellings that
    // go through TryCandidate, and a segment with no row leaves the prefix without successors.
    void Iteration(const std::string& prefix, int position) {
        const PhoneticRow* row = findPhoneticRow(Segments[static_cast<std::size_t>(position)]);
        if (!row)
            return;
        std::vector<std::string_view> segs;
        for (int i = 1; i <= serX; ++i)
            segs.push_back(Segments[static_cast<std::size_t>(i)]);
        std::string scratch;
        applyRow(*row, SegmentContext{segs, position, prefix}, blank, scratch,
                 [&](std::string_view t) { TryCandidate(std::string(t)); }, [](int) {});
    }
};

// Scoring, letter by letter; letter 0 is empty, a letter past either end compares equal.
int scoreEntry(const std::string& d, const std::string& v, bool& rejected) {
    // d is the stored entry and v the respelled word. Example for equal lengths: d "the", v "teh"
    // scores 20 for t, 15 for e found one place on, and 15 at position 3 because position 4 is
    // past d's end, so 50 against a floor of 30.
    const int D = static_cast<int>(d.size()), T = static_cast<int>(v.size());
    auto eq = [&](int di, int vi) {
        if (di < 0 || di > D || vi < 0 || vi > T)
            return true;
        if (di == 0 || vi == 0)
            return di == vi;
        return d[static_cast<std::size_t>(di - 1)] == v[static_cast<std::size_t>(vi - 1)];
    };
    int sc = 0;
    if (D > T) {
        for (int i = 1; i <= D - 1; ++i) {
            if (eq(i, i))
                sc += 15;
            else if (eq(i + 1, i))
                sc += 15;
            else if (eq(i + 2, i))
                sc += 10;
        }
    } else if (D < T) {
        for (int i = 1; i <= D - 1; ++i) {
            int j = i - 2;
            if (T - D >= 2)
                j += 1;
            if (i > 3)
                j -= 1;
            if (eq(i, i))
                sc += 15;
            else if (eq(i - 1, i))
                sc += 15;
            else if (eq(j, i))
                sc += 10;
        }
    } else {
        for (int i = 1; i <= D; ++i) {
            if (eq(i, i))
                sc += 20;
            else if (eq(i + 1, i))
                sc += 15;
            else if (eq(i - 1, i))
                sc += 15;
        }
    }
    // The total and the floor are both divided by the length gap. Example: d "cart", v "cat"
    // scores 15 for c, 15 for a and 15 for t one place on, so 45 over a gap of 1, kept since it is
    // not below 40.
    const int div = D == T ? 1 : std::abs(D - T);
    const int result = static_cast<int>(std::nearbyint(static_cast<double>(sc) / div)); // halves to even
    rejected = result < 10.0 * D / div;
    return result;
}

// Keeps the best entries in slots 1..8 (0, 9 and 10 unused), taken from the group of v's
// lowercased first letter. Length is checked against the original oLength, not v's, so a
// respelling that grows the word still finds entries near the typed length.
void scanGroup(const std::string& v, int oLength, const WordStore& store, std::array<std::string, 11>& NearWords,
               std::array<int, 11>& NearScores) {
    const std::string& g = store.WordGroups(Targ(lowerCase1252(v[0])));
    std::size_t pos = 2;
    while (pos < g.size()) {
        const std::size_t sp = g.find(' ', pos);
        if (sp == std::string::npos)
            break;
        const std::string d = g.substr(pos, sp - pos);
        // The parse takes the first word to start at offset 2 and each word to be followed by a
        // space and three more bytes before the next one.
        pos = sp + 4;
        if (std::abs(static_cast<int>(d.size()) - oLength) > 3)
            continue;
        bool rejected = false;
        const int s = scoreEntry(d, v, rejected);
        if (rejected)
            continue;
        // The lowest-scoring slot is replaced (the first one on ties). Empty slots score 0, so
        // they fill first with any positive score, and a score not above the lowest is dropped.
        int low = 1;
        for (int k = 2; k <= 8; ++k)
            if (NearScores[static_cast<std::size_t>(k)] < NearScores[static_cast<std::size_t>(low)])
                low = k;
        if (NearScores[static_cast<std::size_t>(low)] >= s)
            continue;
        bool there = false;
        for (int k = 1; k <= low; ++k)
            there = there || NearWords[static_cast<std::size_t>(k)] == d;
        // A word already held in slots 1 through low is not stored again.
        if (!there) {
            NearWords[static_cast<std::size_t>(low)] = d;
            NearScores[static_cast<std::size_t>(low)] = s;
        }
    }
}

bool starts(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

} // namespace

// Lowercases groups 0 through kGroupCount and the user list once, so the many lookups of a search
// need not fold them again; rebuild it whenever store or user change.
FoldedTexts foldTexts(const WordStore& store, const WordList& user) {
    FoldedTexts folded;
    for (int g = 0; g <= kGroupCount; ++g)
        folded.groups[static_cast<std::size_t>(g)] = toLower1252(store.WordGroups(g));
    folded.user = toLower1252(user.text());
    return folded;
}

// Returns searched false with no suggestions when a non-deep word has two or more apostrophes, or
// when a grapheme starts past the 20th byte. Otherwise it returns up to 41 distinct suggestions,
// or at depth 100 the candidates without the similarity scan.
ReferenceResult referenceSearch(const std::string& queuedWord, int depth, bool deep, const WordStore& store,
                                const WordList& user, const FoldedTexts& folded) {
    ReferenceResult out;
    if (!deep) {
        int apostrophes = 0;
        for (char c : queuedWord)
            apostrophes += c == '\'';
        if (apostrophes >= 2) {
            out.searched = false;
            return out;
        }
    }
    // Deep mode keeps the word's case for the length checks, the typo lookup and the scan; the
    // grapheme cut always works on a lowercased copy.
    const std::string w = deep ? queuedWord : toLower1252(queuedWord);
    Search s{store, user, depth, deep, w, folded};
    std::string L;
    if (depth != 0) {
        // Cut into graphemes.
        std::string work = toLower1252(w);
        std::array<std::string, 21> byPosition{};
        std::size_t covered = 0;
        bool complete = work.empty();
        std::string list = std::string(GraphemeList);
        // Graphemes are tried in list order, each taking every occurrence still free. If the list
        // runs out before every byte is covered, complete stays false and this stage gives no
        // candidates.
        for (std::size_t from = 0; !complete && from < list.size();) {
            std::size_t to = list.find(' ', from);
            if (to == std::string::npos)
                to = list.size();
            const std::string g = list.substr(from, to - from);
            from = to + 1;
            if (g.empty())
                continue;
            // Matched bytes become spaces, so searching from 0 again finds the next occurrence,
            // and a later, shorter grapheme cannot claim those bytes.
            for (std::size_t at = work.find(g); at != std::string::npos; at = work.find(g)) {
                // A grapheme starting at byte 20 or later would need a segment slot past 20.
                if (at + 1 >= 21) {
                    out.searched = false;
                    return out;
                }
                work.replace(at, g.size(), std::string(g.size(), ' '));
                byPosition[at + 1] = g;
                covered += g.size();
                if (covered == w.size()) {
                    complete = true;
                    break;
                }
            }
        }
        if (complete) {
            for (int p = 1; p <= 20; ++p)
                if (!byPosition[static_cast<std::size_t>(p)].empty())
                    s.Segments[static_cast<std::size_t>(++s.serX)] = byPosition[static_cast<std::size_t>(p)];
            // Levels.
            s.FrontierSide = 1;
            s.FrontierCount = 1;
            s.Frontier[1][1] = "";
            // readList starts equal to FrontierSide, so the first level reads and writes list 1.
            // This works because its single empty prefix is copied and cleared before Iteration
            // writes. After each level but the last the two lists swap, leaving the last level's
            // output in FrontierSide.
            int readList = 1;
            for (s.serP = 1; s.serP <= s.serX; ++s.serP) {
                const int count = s.FrontierCount;
                s.FrontierCount = 0;
                for (int k = 1; k <= count && k <= 1000; ++k) {
                    const std::string prefix = s.Frontier[static_cast<std::size_t>(readList)][static_cast<std::size_t>(k)];
                    s.Frontier[static_cast<std::size_t>(readList)][static_cast<std::size_t>(k)].clear();
                    s.Iteration(prefix, s.serP);
                }
                if (s.serP < s.serX) {
                    readList = s.FrontierSide;
                    s.FrontierSide = s.FrontierSide == 1 ? 2 : 1;
                }
            }
            // Every word goes into L followed by a space, and matching " e " inside " " + L finds
            // only whole entries, so a word reached by two paths is kept once.
            for (int k = 1; k <= s.FrontierCount && k <= 1000; ++k) {
                const std::string& e = s.Frontier[static_cast<std::size_t>(s.FrontierSide)][static_cast<std::size_t>(k)];
                if (e.empty())
                    continue;
                if ((" " + L).find(" " + e + " ") != std::string::npos)
                    continue;
                L += e + " ";
            }
        }
    }
    // Typo stage: whole entries only.
    const std::string typos = ";" + std::string(TypoList);
    // The leading ';' lets the first entry match like the rest; an entry is the word, a comma,
    // then the correction up to the next ';'. Example: with "teh,the" and L "tea the ", " the " is
    // found at 4, which is where "the " starts in L, so L becomes "tea " and then "the tea ".
    const std::size_t at = typos.find(";" + w + ",");
    if (at != std::string::npos) {
        const std::size_t start = at + w.size() + 2;
        const std::string c = typos.substr(start, typos.find(';', start) - start);
        const std::size_t there = (" " + L).find(" " + c + " ");
        if (there != std::string::npos)
            L.erase(there, c.size() + 1);
        L = c + " " + L;
    }
    std::array<std::string, 301> Candidates{};
    int n = 0;
    // Every word in L ends with a space, so sp is always found; words past the 300th are dropped.
    for (std::size_t from = 0; from < L.size() && n < 300;) {
        const std::size_t sp = L.find(' ', from);
        Candidates[static_cast<std::size_t>(++n)] = L.substr(from, sp - from);
        from = sp + 1;
    }
    // Depth 100 returns the candidates as they are, with no similarity scan and no 41-word cap.
    if (depth == 100) {
        for (int i = 1; i <= n; ++i)
            out.suggestions.push_back(Candidates[static_cast<std::size_t>(i)]);
        return out;
    }
    // Similarity scan.
    std::array<std::string, 11> NearWords{};
    std::array<int, 11> NearScores{};
    const std::string o = w;
    std::string v = o;
    // First-letter respellings are built from the original's rest, so each replaces only the
    // start, while the z rewrites act on the current v.
    const std::string rest = o.empty() ? "" : o.substr(1);
    if (!v.empty())
        scanGroup(v, static_cast<int>(o.size()), store, NearWords, NearScores);
    // Each pass makes one respelling of v and scans its group. First each z after the first letter
    // becomes s, one per pass; then the first letter follows a chain picked by the original's
    // first letter; then shon, shun or shn becomes tion. When no rule applies the loop ends.
    // Example: "nite" scans "nite", "knite", "pnite", "gnite", then stops.
    for (int pass = 0; pass < 200 && !v.empty(); ++pass) {
        const std::size_t z = v.find('z', 1);
        if (z != std::string::npos) v[z] = 's';
        else if (starts(o, "k") && starts(v, "k")) v = "c" + rest;
        else if (starts(o, "n") && starts(v, "n")) v = "kn" + rest;
        else if (starts(o, "n") && starts(v, "kn")) v = "pn" + rest;
        else if (starts(o, "n") && starts(v, "pn")) v = "gn" + rest;
        else if (starts(o, "c") && starts(v, "c")) v = "k" + rest;
        else if (starts(o, "c") && starts(v, "k")) v = "s" + rest;
        else if (starts(o, "f") && starts(v, "f")) v = "th" + rest;
        else if (starts(o, "f") && starts(v, "th")) {
            // An f past the second byte also becomes ph, and then the leading th is replaced by
            // ph.
            const std::size_t f = v.find('f', 2);
            if (f != std::string::npos) v = v.substr(0, f) + "ph" + v.substr(f + 1);
            v = "ph" + v.substr(2);
        }
        else if (starts(o, "s") && starts(v, "s")) v = "c" + rest;
        else if (starts(o, "t") && starts(v, "t") && o.size() > 6) v = "pt" + rest;
        else if (starts(o, "r") && starts(v, "r")) v = "wr" + rest;
        else if (starts(o, "u") && starts(v, "u")) v = "a" + rest;
        else if (starts(o, "i") && starts(v, "i")) v = "e" + rest;
        else if (starts(o, "e") && starts(v, "e")) v = "i" + rest;
        else if ((starts(o, "w") || starts(o, "W")) && !starts(v, "wh") && mid(o, 3, 1) != "h") v = "wh" + rest;
        else {
            std::size_t p = v.find("shon");
            if (p == std::string::npos) p = v.find("shun");
            if (p == std::string::npos) p = v.find("shn");
            if (p == std::string::npos) break;
            // Everything from the match on is replaced, so the respelling ends in tion.
            v = v.substr(0, p) + "tion";
        }
        scanGroup(v, static_cast<int>(o.size()), store, NearWords, NearScores);
    }
    // Sort and merge.
    for (int i = 1; i <= 8; ++i)
        for (int j = 1; j <= 8 - i; ++j)
            if (NearScores[static_cast<std::size_t>(j + 1)] > NearScores[static_cast<std::size_t>(j)]) {
                // Bubble sort of slots 1..8, highest score first; the strict comparison keeps
                // equal scores in slot order.
                std::swap(NearScores[static_cast<std::size_t>(j)], NearScores[static_cast<std::size_t>(j + 1)]);
                std::swap(NearWords[static_cast<std::size_t>(j)], NearWords[static_cast<std::size_t>(j + 1)]);
            }
    int Lc = 0;
    // Lc counts the leading slots with a positive score, so empty slots are left out.
    while (Lc < 8 && NearScores[static_cast<std::size_t>(Lc + 1)] > 0)
        ++Lc;
    std::vector<std::string> near;
    for (int i = 1; i <= Lc; ++i) {
        bool inCandidates = false;
        for (int c = 1; c <= n; ++c)
            inCandidates = inCandidates || Candidates[static_cast<std::size_t>(c)] == NearWords[static_cast<std::size_t>(i)];
        if (!inCandidates)
            near.push_back(NearWords[static_cast<std::size_t>(i)]);
    }
    std::vector<std::string> list;
    std::size_t next = 0;
    // With four or more candidates, the first near word goes fourth, and with five or more the
    // fourth candidate moves after the fifth: candidates a b c d e and near word x give a b c x e
    // d. Otherwise the candidates keep their order and the near words follow them.
    if (n >= 2 && n >= Lc && !near.empty()) {
        for (int i = 1; i <= n; ++i) {
            const std::string& c = Candidates[static_cast<std::size_t>(i)];
            if ((n == 2 && i == 3) || (n != 2 && i == 4))
                list.push_back(near[next++]);
            if (n >= 5 && i == 4)
                continue; // the 4th goes after the 5th
            list.push_back(c);
            if (n >= 5 && i == 5)
                list.push_back(Candidates[4]);
        }
        if (next == 0)
            list.push_back(near[next++]); // two or three candidates: after the last
    }
    else {
        for (int i = 1; i <= n; ++i)
            list.push_back(Candidates[static_cast<std::size_t>(i)]);
    }
    for (; next < near.size(); ++next)
        list.push_back(near[next]);
    // Duplicates are dropped, keeping the first, and the list stops at 41 words.
    for (const std::string& word : list) {
        if (out.suggestions.size() == 41)
            break;
        bool seen = false;
        for (const std::string& had : out.suggestions)
            seen = seen || had == word;
        if (!seen)
            out.suggestions.push_back(word);
    }
    return out;
}

} // namespace qmtest
