/*
 * Prices how far a dictionary word is from what was typed, charging less for likely slips and
 * using a table of by-ear spellings that swap several letters at once. SpellingEditCost is built
 * once per typed word. It lowers the word and stores which table entries start at each typed
 * position, each typed letter's gap price, the furthest row each table row can reach and the
 * cheapest edit prices. to() then fills a forward cost table, stopping once every path must exceed
 * a limit, and lowerBound() gives a quick floor from the same prices. respellingsOf turns the
 * table into one-rewrite candidates, and restrictedEditDistance is a plain unit-cost distance with
 * a cutoff.
 */
#include "spelling/spelling_edit_cost.h"

#include "spelling/windows1252.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace qm::spelling {

namespace {

// One step of the cost table may turn `typed` into `word` at cost times EditPrices::respelling;
// entries are one way, so each direction is listed separately.
struct Respelling {
    std::string_view typed; // what the weak speller writes
    std::string_view word;  // what the dictionary spells
    // The table price before the respelling factor, from 0.3 to 0.7, all below a plain edit's 1.
    double cost;
};

// Spellings of one sound, both ways round where a writer confuses them either way.
constexpr std::array kRespellings = {
    // Seen often in weak spellers' writing.
    Respelling{"el", "le", 0.4},       Respelling{"le", "el", 0.4},
    Respelling{"le", "al", 0.5},       Respelling{"al", "le", 0.5},
    Respelling{"s", "ce", 0.4},        Respelling{"ts", "ce", 0.5},
    Respelling{"e", "ou", 0.6},        Respelling{"a", "ou", 0.6},
    Respelling{"er", "a", 0.6},        Respelling{"er", "i", 0.6},
    Respelling{"er", "u", 0.6},        Respelling{"er", "ra", 0.5},
    Respelling{"ar", "re", 0.5},       Respelling{"t", "ed", 0.5},
    Respelling{"ee", "y", 0.5},        Respelling{"sh", "ti", 0.4},
    Respelling{"sh", "ci", 0.4},       Respelling{"se", "ci", 0.5},
    Respelling{"k", "ch", 0.5},        Respelling{"f", "th", 0.6},
    Respelling{"ent", "ate", 0.5},     Respelling{"ia", "ai", 0.4},
    Respelling{"re", "er", 0.5},       Respelling{"de", "ed", 0.5},
    Respelling{"ir", "ri", 0.5},       Respelling{"ri", "ir", 0.5},
    Respelling{"y", "ies", 0.5},       Respelling{"ent", "ite", 0.5},
    Respelling{"en", "ne", 0.5},       Respelling{"s", "ti", 0.5},
    Respelling{"ea", "ie", 0.5},       Respelling{"au", "ua", 0.5},
    Respelling{"s", "ci", 0.5},        Respelling{"er", "y", 0.5},
    Respelling{"ae", "ea", 0.5},       Respelling{"ro", "or", 0.5},
    Respelling{"te", "ght", 0.5},      Respelling{"y", "ee", 0.5},
    Respelling{"a", "ie", 0.5},        Respelling{"se", "es", 0.5},
    Respelling{"es", "se", 0.5},       Respelling{"ul", "le", 0.5},
    Respelling{"ck", "ke", 0.5},       Respelling{"ed", "t", 0.5},
    Respelling{"ea", "i", 0.5},        Respelling{"igh", "y", 0.5},
    Respelling{"et", "te", 0.5},       Respelling{"ol", "le", 0.5},
    Respelling{"ai", "e", 0.5},        Respelling{"u", "er", 0.5},
    Respelling{"th", "ht", 0.5},       Respelling{"nt", "te", 0.5},
    Respelling{"ou", "e", 0.5},        Respelling{"f", "ph", 0.3},
    Respelling{"ph", "f", 0.5},        Respelling{"shun", "tion", 0.4},
    Respelling{"shon", "tion", 0.4},   Respelling{"sion", "tion", 0.4},
    Respelling{"tion", "sion", 0.4},   Respelling{"shun", "sion", 0.5},
    Respelling{"shen", "tion", 0.5},   Respelling{"chun", "tion", 0.5},
    Respelling{"off", "ough", 0.4},    Respelling{"uf", "ough", 0.4},
    Respelling{"aff", "augh", 0.4},    Respelling{"af", "augh", 0.4},
    Respelling{"ow", "ough", 0.5},     Respelling{"o", "ough", 0.6},
    Respelling{"oo", "ough", 0.5},     Respelling{"or", "augh", 0.5},
    Respelling{"ar", "augh", 0.6},     Respelling{"aw", "augh", 0.5},
    Respelling{"or", "ough", 0.5},     Respelling{"i", "igh", 0.4},
    Respelling{"y", "igh", 0.5},       Respelling{"ie", "igh", 0.5},
    Respelling{"ite", "ight", 0.3},    Respelling{"ie", "ei", 0.3},
    Respelling{"ei", "ie", 0.3},       Respelling{"able", "ible", 0.3},
    Respelling{"ible", "able", 0.3},   Respelling{"k", "ck", 0.3},
    Respelling{"ck", "k", 0.4},        Respelling{"ch", "tch", 0.3},
    Respelling{"j", "dge", 0.5},       Respelling{"ge", "dge", 0.3},
    Respelling{"s", "c", 0.5},         Respelling{"k", "c", 0.5},
    Respelling{"c", "k", 0.5},         Respelling{"kw", "qu", 0.4},
    Respelling{"cw", "qu", 0.5},       Respelling{"sk", "sch", 0.4},
    Respelling{"ks", "x", 0.4},        Respelling{"cs", "x", 0.5},
    Respelling{"sh", "ch", 0.6},       Respelling{"n", "kn", 0.4},
    Respelling{"r", "wr", 0.4},        Respelling{"w", "wh", 0.4},
    Respelling{"m", "mb", 0.4},        Respelling{"n", "gn", 0.5},
    Respelling{"s", "ps", 0.5},        Respelling{"ee", "ea", 0.4},
    Respelling{"ea", "ee", 0.4},       Respelling{"e", "ea", 0.5},
    Respelling{"a", "ai", 0.5},        Respelling{"e", "ai", 0.5},
    Respelling{"a", "ay", 0.5},        Respelling{"ay", "eigh", 0.5},
    Respelling{"a", "eigh", 0.6},      Respelling{"oo", "ou", 0.5},
    Respelling{"oo", "ue", 0.5},       Respelling{"ew", "ue", 0.5},
    Respelling{"oo", "ew", 0.5},       Respelling{"er", "ur", 0.5},
    Respelling{"ur", "er", 0.5},       Respelling{"er", "or", 0.5},
    Respelling{"er", "ar", 0.5},       Respelling{"a", "er", 0.6},
    Respelling{"er", "re", 0.4},       Respelling{"ant", "ent", 0.4},
    Respelling{"ent", "ant", 0.4},     Respelling{"ance", "ence", 0.4},
    Respelling{"ence", "ance", 0.4},   Respelling{"ly", "ley", 0.5},
    Respelling{"ly", "lly", 0.3},      Respelling{"cher", "ture", 0.4},
    Respelling{"cious", "tious", 0.4}, Respelling{"shus", "tious", 0.4},
    Respelling{"shus", "cious", 0.4},  Respelling{"shal", "tial", 0.4},
    Respelling{"shal", "cial", 0.4},   Respelling{"s", "ss", 0.3},
    Respelling{"z", "s", 0.5},         Respelling{"s", "z", 0.5},
    Respelling{"v", "f", 0.7},         Respelling{"f", "v", 0.7},
    Respelling{"d", "t", 0.7},         Respelling{"t", "d", 0.7},
    Respelling{"i", "y", 0.4},         Respelling{"y", "i", 0.4},
    Respelling{"ey", "y", 0.4},        Respelling{"ie", "y", 0.4},
    Respelling{"y", "ie", 0.4},
};

// Only a, e, i, o and u: y is not a vowel here, so i for y meets through the sound groups instead.
bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

// Vowels are checked before the groups, so u for i costs vowelForVowel 0.65, not the group price;
// s sits in both ckqs and sz, so c for s and z for s both cost soundGroup 0.6.
double substitutionCost(char a, char b, const EditPrices& p)
{
    if (a == b)
        return 0.0;
    if (isVowel(a) && isVowel(b))
        return p.vowelForVowel;
    // Letters of one sound group: each letter's groups as bits, looked up by its byte.
    static constexpr auto groupsOf = [] {
        // Bit g is set for each letter of group g; nine groups fit in 16 bits, and a byte in no
        // group keeps 0 and so shares no bit.
        std::array<std::uint16_t, 256> bits{};
        const std::string_view groups[] = {"ckqs", "sz", "gj", "mn", "iy", "dt", "bp", "fv", "uw"};
        for (std::size_t g = 0; g < std::size(groups); ++g)
            for (char c : groups[g])
                bits[static_cast<unsigned char>(c)] |= static_cast<std::uint16_t>(1u << g);
        return bits;
    }();
    if (groupsOf[static_cast<unsigned char>(a)] & groupsOf[static_cast<unsigned char>(b)])
        return p.soundGroup;
    return 1.0;
}

// Cost of an extra or a missing letter c, next to `before` and `after` in the same word.
double gapCost(char c, char before, char after, const EditPrices& p)
{
    // A gap beside the same letter is a doubling: 'leter' for 'letter' leaves out a t next to a t,
    // costing 0.45 rather than 1.
    if (c == before || c == after)
        return p.doubledLetter;
    if (isVowel(c))
        return p.vowelGap;
    if (c == 'h' || c == 'e')
        return p.silentGap;
    return 1.0;
}

} // namespace

// Each occurrence of each entry is rewritten on its own, overlaps included since find restarts one
// past the last hit: 'fone' gives 'phone', 'thone', 'vone' and more. The result is empty for an
// empty word.
std::vector<std::string> respellingsOf(std::string_view typed)
{
    std::vector<std::string> out;
    for (const Respelling& r : kRespellings)
        for (std::size_t at = typed.find(r.typed); at != std::string_view::npos;
             at = typed.find(r.typed, at + 1)) {
            std::string w(typed.substr(0, at));
            w += r.word;
            w += typed.substr(at + r.typed.size());
            out.push_back(std::move(w));
        }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Builds the per-typed data afresh with default prices on every call; the class saves that when
// one typed word meets many words.
double spellingEditCost(std::string_view typed, std::string_view word)
{
    return SpellingEditCost(typed).to(word);
}

SpellingEditCost::SpellingEditCost(std::string_view typed, const EditPrices& prices)
    : typed_(toLower1252(typed)), prices_(prices)
{
    // Entries are stored by start position so the table only tries entries matching the typed text
    // there; compare fails for an entry that would run past the end.
    respellingsAt_.resize(typed_.size());
    typedGaps_.resize(typed_.size());
    for (std::size_t i = 0; i < typed_.size(); ++i) {
        for (std::size_t r = 0; r < kRespellings.size(); ++r)
            if (typed_.compare(i, kRespellings[r].typed.size(), kRespellings[r].typed) == 0)
                respellingsAt_[i].push_back(static_cast<int>(r));
        // Past either end the neighbour is '\0', which no lower-case letter equals, so the first
        // and last letters are not priced as doublings by that side.
        typedGaps_[i] = gapCost(typed_[i], i > 0 ? typed_[i - 1] : '\0',
                                i + 1 < typed_.size() ? typed_[i + 1] : '\0', prices_);
    }
    // Row i pushes to i+1 by a letter, i+2 by a swap, or i plus an entry's typed length; the
    // running maximum lets reach_[i] cover every row up to i, which the early stop in to() relies
    // on.
    reach_.resize(typed_.size() + 1);
    for (std::size_t i = 0; i <= typed_.size(); ++i) {
        std::size_t far = std::min(i + 2, typed_.size()); // a letter, or a swap
        if (i < typed_.size())
            for (int r : respellingsAt_[i])
                far = std::max(far, i + kRespellings[static_cast<std::size_t>(r)].typed.size());
        reach_[i] = std::max(far, i > 0 ? reach_[i - 1] : far);
    }
    // An edit at the first letter may cost less than elsewhere if the factor is below 1.
    const double atFirst = std::min(1.0, prices_.firstLetter);
    const double gap =
        atFirst * std::min({prices_.doubledLetter, prices_.vowelGap, prices_.silentGap, 1.0});
    // With default prices atFirst is 1, and the 0.3 respellings such as f for ph undercut the 0.45
    // doubling, so cheapestEdit_ comes out 0.3.
    cheapestEdit_ = std::min(
        {gap, atFirst * std::min({prices_.vowelForVowel, prices_.soundGroup}), prices_.swap});
    // A gap changes the length by one at its own price; a respelling changing it by k counts
    // cost/k per letter, e.g. o for ough at 0.6 adds three letters, 0.2 each.
    cheapestPerLetter_ = gap;
    for (const Respelling& r : kRespellings) {
        cheapestEdit_ = std::min(cheapestEdit_, prices_.respelling * r.cost);
        const std::size_t a = r.typed.size(), b = r.word.size();
        if (a != b)
            cheapestPerLetter_ =
                std::min(cheapestPerLetter_,
                         prices_.respelling * r.cost / static_cast<double>(a > b ? a - b : b - a));
    }
    // Clamped so negative prices cannot give a bound below zero.
    cheapestEdit_ = std::max(0.0, cheapestEdit_);
    cheapestPerLetter_ = std::max(0.0, cheapestPerLetter_);
}

double SpellingEditCost::lowerBound(std::string_view word) const
{
    const std::size_t n = typed_.size(), m = word.size();
    // Equal lengths: any differing letter needs at least one edit, so 'nite' against 'note' gives
    // cheapestEdit_ and only an equal word gives 0.
    if (n == m) {
        for (std::size_t i = 0; i < n; ++i)
            if (lowerCase1252(word[i]) != typed_[i])
                return cheapestEdit_;
        return 0.0;
    }
    // Each edit adds or takes away so many letters at most for its price.
    return std::max(cheapestEdit_, cheapestPerLetter_ * static_cast<double>(n > m ? n - m : m - n));
}

// With an infinite limit the early stop never runs, so the cost is always exact.
double SpellingEditCost::to(std::string_view word) const
{
    bool exact = true;
    return to(word, std::numeric_limits<double>::infinity(), exact);
}

double SpellingEditCost::to(std::string_view wordIn, double limit, bool& exact) const
{
    exact = true;
    const std::string& t = typed_;
    std::string& w = word_;
    // word_, wordGaps_ and cells_ are reused across calls, so one object must not run two calls at
    // once.
    w.assign(wordIn);
    for (char& c : w)
        c = lowerCase1252(c);
    const std::size_t n = t.size(), m = w.size();
    // 1e9 marks cells no edit has reached yet; they are skipped instead of pushed from.
    const double inf = 1e9;
    // The price of leaving out each letter of the word, worked out once.
    std::vector<double>& wordGaps = wordGaps_;
    wordGaps.resize(m);
    for (std::size_t j = 0; j < m; ++j)
        wordGaps[j] = gapCost(w[j], j > 0 ? w[j - 1] : '\0', j + 1 < m ? w[j + 1] : '\0', prices_);
    // d[i][j]: cost of turning the first i typed letters into the first j letters of the word.
    std::vector<double>& d = cells_;
    d.assign((n + 1) * (m + 1), inf);
    const std::size_t stride = m + 1;
    d[0] = 0.0;
    // Each reached cell pushes its cost forward, and nothing pushes into an earlier row or column,
    // so a cell is final by the time the scan reaches it.
    for (std::size_t i = 0; i <= n; ++i) {
        double* row = d.data() + i * stride;
        for (std::size_t j = 0; j <= m; ++j) {
            const double here = row[j];
            if (here >= inf)
                continue;
            // Row 0 or column 0 scales substitutions and gaps: c for k at the start costs 1.6 *
            // 0.6 = 0.96, while the unscaled c/k respelling turns 'cat' into 'kat' for 0.5.
            const double factor = (i == 0 || j == 0) ? prices_.firstLetter : 1.0;
            if (i < n && j < m) {
                double& next = row[stride + j + 1];
                next = std::min(next, here + factor * substitutionCost(t[i], w[j], prices_));
            }
            if (i < n) { // a letter typed that the word lacks
                double& next = row[stride + j];
                next = std::min(next, here + factor * typedGaps_[i]);
            }
            if (j < m) { // a letter of the word the writer left out
                double& next = row[j + 1];
                next = std::min(next, here + factor * wordGaps[j]);
            }
            if (i + 1 < n && j + 1 < m && t[i] == w[j + 1] && t[i + 1] == w[j] &&
                t[i] != t[i + 1]) {
                double& next = row[2 * stride + j + 2];
                next =
                    std::min(next, here + prices_.swap); // typing too fast: no dearer at the start
            }
            if (i == n || j == m)
                continue; // every spelling by ear writes at least one letter of the word
            // These entries already match the typed text at i; only the word side is left to
            // check.
            for (int index : respellingsAt_[i]) {
                const Respelling& r = kRespellings[static_cast<std::size_t>(index)];
                // The first letter rules out most entries before the whole is compared.
                if (w[j] == r.word.front() && w.compare(j, r.word.size(), r.word) == 0) {
                    double& next = d[(i + r.typed.size()) * stride + j + r.word.size()];
                    next =
                        std::min(next, here + prices_.respelling *
                                                  r.cost); // spelt by ear: as likely at the start
                }
            }
        }
        // Every way on passes through a row after this one that an edit from this row or an
        // earlier one reaches, at no less than what that cell holds now.
        if (limit < inf && i < n) {
            // Scans every cell from the start of row i+1 to the end of row reach_[i]; the least of
            // them bounds any finished path, so it is returned as a tighter bound than the limit.
            double least = inf;
            for (const double* cell = d.data() + (i + 1) * stride;
                 cell != d.data() + (reach_[i] + 1) * stride; ++cell)
                least = std::min(least, *cell);
            if (least > limit) {
                exact = false;
                return least;
            }
        }
    }
    return d[n * stride + m];
}

int restrictedEditDistance(std::string_view a, std::string_view b, int limit)
{
    const int n = static_cast<int>(a.size()), m = static_cast<int>(b.size());
    // Each edit changes the length by at most one, so a larger length gap settles the answer at
    // once.
    if (std::abs(n - m) > limit)
        return limit + 1;
    // Three rows; on the stack for the short words it is nearly always asked about.
    constexpr int kShort = 64;
    // Left unset: prev is filled first, and prev2 is first read at row 2, when it holds row 0.
    std::array<int, 3 * (kShort + 1)> small;
    std::vector<int> large;
    int* rows = small.data();
    if (m > kShort) {
        large.resize(3 * static_cast<std::size_t>(m + 1));
        rows = large.data();
    }
    int* prev2 = rows;
    int* prev = rows + (m + 1);
    int* cur = rows + 2 * (m + 1);
    for (int j = 0; j <= m; ++j)
        prev[j] = j;
    for (int i = 1; i <= n; ++i) {
        cur[0] = i;
        int rowMin = cur[0];
        const char ai = a[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= m; ++j) {
            const char bj = b[static_cast<std::size_t>(j - 1)];
            const int cost = ai == bj ? 0 : 1;
            int v = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + cost});
            // A neighbour swap reads two rows back: 'form' to 'from' reaches cell (3,3) as cell
            // (1,1) + 1 = 1 where 'or' meets 'ro', and the matching m keeps the answer at 1.
            if (i > 1 && j > 1 && ai == b[static_cast<std::size_t>(j - 2)] &&
                a[static_cast<std::size_t>(i - 2)] == bj)
                v = std::min(v, prev2[j - 2] + 1);
            cur[j] = v;
            rowMin = std::min(rowMin, v);
        }
        // Once every cell of a row exceeds the limit no later cell can come back within it, so the
        // answer is limit + 1 without the remaining rows.
        if (rowMin > limit)
            return limit + 1;
        // The three buffers rotate instead of being copied; the oldest row is overwritten as the
        // next current one.
        int* oldest = prev2;
        prev2 = prev;
        prev = cur;
        cur = oldest;
    }
    // After the last rotation prev holds row n; for an empty a it is still row 0, whose last cell
    // is m.
    return std::min(prev[m], limit + 1);
}

} // namespace qm::spelling
