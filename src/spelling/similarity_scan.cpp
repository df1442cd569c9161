#include "spelling/similarity_scan.h"

#include "spelling/windows1252.h"

#include <array>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qm::spelling {
namespace {

// A letter of a word by 1-based position: its byte, or one of two markers.
constexpr int kEmpty = -1;   // position 0
constexpr int kOutside = -2; // before position 0 or after the last letter

int letterAt(std::string_view word, int i)
{
    if (i == 0)
        return kEmpty;
    if (i < 0 || i > static_cast<int>(word.size()))
        return kOutside;
    return static_cast<unsigned char>(word[static_cast<std::size_t>(i - 1)]);
}

bool same(int a, int b)
{
    return a == kOutside || b == kOutside || a == b;
}

// Nearest whole number, halves to the even neighbour (numerator and divisor positive).
int roundHalfEven(int numerator, int divisor)
{
    const int q = numerator / divisor;
    const int twiceRemainder = 2 * (numerator % divisor);
    if (twiceRemainder > divisor || (twiceRemainder == divisor && q % 2 != 0))
        return q + 1;
    return q;
}

bool startsWith(std::string_view s, std::string_view p)
{
    return s.substr(0, p.size()) == p;
}

} // namespace

bool mayScoreAbove(std::size_t entryLength, std::size_t variantLength, int floor)
{
    // The first test similarityScoreAbove makes, before it compares a letter.
    const int D = static_cast<int>(entryLength);
    const int T = static_cast<int>(variantLength);
    const int divisor = D == T ? 1 : std::abs(D - T);
    const double threshold = 10.0 * D / divisor;
    const int most = D == T ? 20 * D : 15 * std::max(D - 1, 0);
    const int best = roundHalfEven(most, divisor);
    return !(best <= floor || static_cast<double>(best) < threshold);
}

std::optional<int> similarityScore(std::string_view d, std::string_view v)
{
    return similarityScoreAbove(d, v, -1); // no score is negative
}

namespace {

// The least sum of marks whose score passes against `floor`: above it and not below the
// threshold (the rounding never falls as the sum grows).
int neededSum(int D, int T, int floor)
{
    const int divisor = D == T ? 1 : std::abs(D - T);
    const double threshold = 10.0 * D / divisor;
    const auto passes = [&](int sum) {
        const int score = roundHalfEven(sum, divisor);
        return score > floor && static_cast<double>(score) >= threshold;
    };
    int need = std::max(0, (std::max(floor + 1, static_cast<int>(threshold)) - 1) * divisor);
    while (!passes(need))
        ++need;
    return need;
}

// similarityScoreAbove with neededSum(d's length, v's length, floor) worked out already.
std::optional<int> scoreAbove(std::string_view d, std::string_view v, int floor, int need)
{
    const int D = static_cast<int>(d.size());
    const int T = static_cast<int>(v.size());
    auto dl = [&](int i) { return letterAt(d, i); };
    auto vl = [&](int i) { return letterAt(v, i); };
    const int divisor = D == T ? 1 : std::abs(D - T);
    // The score can only fall as letters are compared: once even full marks for every letter
    // left would not lift it to a passing sum, the entry is out.
    auto hopeless = [&](int sum, int most) { return sum + most < need; };
    int sum = 0;
    if (D > T) {
        for (int i = 1; i <= D - 1; ++i) {
            if (hopeless(sum, 15 * (D - i)))
                return std::nullopt;
            if (same(dl(i), vl(i)) || same(dl(i + 1), vl(i)))
                sum += 15;
            else if (same(dl(i + 2), vl(i)))
                sum += 10;
        }
    } else if (D < T) {
        for (int i = 1; i <= D - 1; ++i) {
            if (hopeless(sum, 15 * (D - i)))
                return std::nullopt;
            const int j = i - 2 + (T - D >= 2 ? 1 : 0) - (i > 3 ? 1 : 0);
            if (same(dl(i), vl(i)) || same(dl(i - 1), vl(i)))
                sum += 15;
            else if (same(dl(j), vl(i)))
                sum += 10;
        }
    } else {
        for (int i = 1; i <= D; ++i) {
            if (hopeless(sum, 20 * (D - i + 1)))
                return std::nullopt;
            if (same(dl(i), vl(i)))
                sum += 20;
            else if (same(dl(i + 1), vl(i)) || same(dl(i - 1), vl(i)))
                sum += 15;
        }
    }
    if (sum < need)
        return std::nullopt;
    return roundHalfEven(sum, divisor);
}

} // namespace

std::optional<int> similarityScoreAbove(std::string_view d, std::string_view v, int floor)
{
    return scoreAbove(d, v, floor,
                      neededSum(static_cast<int>(d.size()), static_cast<int>(v.size()), floor));
}

int NearWords::lowest() const
{
    int lowest = slots_[0].score;
    for (int s = 1; s < kSlots; ++s)
        lowest = std::min(lowest, slots_[s].score);
    return lowest;
}

void NearWords::offer(std::string_view word, int score)
{
    int lowest = 0;
    for (int s = 1; s < kSlots; ++s)
        if (slots_[s].score < slots_[lowest].score)
            lowest = s;
    if (slots_[lowest].score >= score)
        return;
    for (int s = 0; s <= lowest; ++s)
        if (slots_[s].score > 0 && slots_[s].word == word)
            return;
    slots_[lowest] = {word, score};
}

std::vector<ScoredWord> NearWords::sorted() const
{
    std::vector<ScoredWord> out(slots_.begin(), slots_.end());
    std::stable_sort(out.begin(), out.end(),
                     [](const ScoredWord& a, const ScoredWord& b) { return a.score > b.score; });
    const auto firstEmpty =
        std::find_if(out.begin(), out.end(), [](const ScoredWord& w) { return w.score == 0; });
    out.erase(firstEmpty, out.end());
    return out;
}

std::optional<std::string> nextVariant(std::string_view o, std::string_view v)
{
    const std::string rest(o.empty() ? std::string_view{} : o.substr(1));
    auto both = [&](std::string_view p) { return startsWith(o, p) && startsWith(v, p); };

    if (const std::size_t z = v.find('z', 1); z != std::string_view::npos) {
        std::string out(v);
        out[z] = 's';
        return out;
    }
    if (both("k"))
        return "c" + rest;
    if (both("n"))
        return "kn" + rest;
    if (startsWith(o, "n") && startsWith(v, "kn"))
        return "pn" + rest;
    if (startsWith(o, "n") && startsWith(v, "pn"))
        return "gn" + rest;
    if (both("c"))
        return "k" + rest;
    if (startsWith(o, "c") && startsWith(v, "k"))
        return "s" + rest;
    if (both("f"))
        return "th" + rest;
    if (startsWith(o, "f") && startsWith(v, "th")) {
        std::string out(v);
        if (const std::size_t f = out.find('f', 2); f != std::string::npos)
            out.replace(f, 1, "ph");
        out.replace(0, 2, "ph");
        return out;
    }
    if (both("s"))
        return "c" + rest;
    if (both("t") && o.size() > 6)
        return "pt" + rest;
    if (both("r"))
        return "wr" + rest;
    if (both("u"))
        return "a" + rest;
    if (both("i"))
        return "e" + rest;
    if (both("e"))
        return "i" + rest;
    if (!o.empty() && lowerCase1252(o[0]) == 'w' && !startsWith(v, "wh") &&
        (o.size() < 3 || o[2] != 'h'))
        return "wh" + rest;
    // The first of the three spellings that is present; cutting there always shortens the
    // part before "tion", so this rule ends.
    for (std::string_view sound : {"shon", "shun", "shn"})
        if (const std::size_t at = v.find(sound); at != std::string_view::npos)
            return std::string(v.substr(0, at)) + "tion";
    return std::nullopt;
}

SimilarityScan scanSimilarWords(std::string_view o, const WordStore& store)
{
    SimilarityScan scan;
    NearWords near;
    const int oLength = static_cast<int>(o.size());
    std::string v(o);
    for (;;) {
        ++scan.passes;
        const int group = v.empty() ? 0 : Targ(lowerCase1252(v[0]));
        const std::string& text = store.WordGroups(group);
        const std::vector<std::uint32_t>& starts = store.entryStarts(group);
        int lowest = near.lowest();
        // Which lengths within three letters of o's may still beat the lowest slot: an entry
        // of any other length would change nothing, so its letters are not read.
        std::array<bool, 7> mayBeat{};
        std::array<int, 7> need{}; // the sum of marks each length needs to beat it
        auto lengthsThatMayBeat = [&] {
            for (int gap = -3; gap <= 3; ++gap) {
                const auto g = static_cast<std::size_t>(gap + 3);
                mayBeat[g] =
                    oLength + gap >= 0 &&
                    mayScoreAbove(static_cast<std::size_t>(oLength + gap), v.size(), lowest);
                if (mayBeat[g])
                    need[g] = neededSum(oLength + gap, static_cast<int>(v.size()), lowest);
            }
        };
        lengthsThatMayBeat();
        for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
            const std::size_t length = starts[k + 1] - starts[k] - 4;
            const std::ptrdiff_t gap =
                static_cast<std::ptrdiff_t>(length) - static_cast<std::ptrdiff_t>(oLength);
            if (gap < -3 || gap > 3 || !mayBeat[static_cast<std::size_t>(gap + 3)])
                continue;
            const std::string_view entry(text.data() + starts[k], length);
            if (const std::optional<int> score =
                    scoreAbove(entry, v, lowest, need[static_cast<std::size_t>(gap + 3)])) {
                near.offer(entry, *score);
                if (near.lowest() != lowest) {
                    lowest = near.lowest();
                    lengthsThatMayBeat();
                }
            }
        }
        if (scan.passes >= maxScanPasses(o.size()))
            break;
        std::optional<std::string> next = nextVariant(o, v);
        if (!next)
            break;
        v = std::move(*next);
    }
    scan.nearWords = near.sorted();
    return scan;
}

} // namespace qm::spelling
