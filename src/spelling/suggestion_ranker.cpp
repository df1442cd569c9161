#include "spelling/suggestion_ranker.h"

#include "spelling/graphemes.h"
#include "spelling/sound_key.h"
#include "spelling/spelling_edit_cost.h"
#include "spelling/windows1252.h"
#include "spelling/word_hash.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <optional>

namespace qm::spelling {

namespace {

std::vector<std::string> lowerCaseWords(const WordFrequencies& table)
{
    std::vector<std::string> words;
    words.reserve(table.entries().size());
    for (const WordFrequency& e : table.entries())
        words.push_back(toLower1252(e.word));
    return words;
}

// A key and its forms with one or two codes after the first dropped, each once; forms of the
// first code alone are left out (they would meet most keys).
std::vector<std::string> keyForms(const std::string& key)
{
    std::vector<std::string> forms{key};
    for (std::size_t i = 1; i < key.size(); ++i) {
        std::string one = key;
        one.erase(i, 1);
        for (std::size_t j = i; j < one.size(); ++j) {
            std::string two = one;
            two.erase(j, 1);
            if (two.size() > 1)
                forms.push_back(std::move(two));
        }
        if (one.size() > 1)
            forms.push_back(std::move(one));
    }
    std::sort(forms.begin(), forms.end());
    forms.erase(std::unique(forms.begin(), forms.end()), forms.end());
    return forms;
}

constexpr std::string_view kKeyCodes = "ABCFGHJKLMNPRSTVWXY0";

// Sound keys one edit away from `key`.
std::vector<std::string> keysOneEditAway(const std::string& key)
{
    std::vector<std::string> keys;
    for (std::size_t i = 0; i <= key.size(); ++i) {
        for (char c : kKeyCodes) {
            std::string k = key;
            k.insert(k.begin() + static_cast<std::ptrdiff_t>(i), c);
            keys.push_back(std::move(k));
            if (i < key.size() && key[i] != c) {
                k = key;
                k[i] = c;
                keys.push_back(std::move(k));
            }
        }
        if (i < key.size()) {
            std::string k = key;
            k.erase(i, 1);
            keys.push_back(std::move(k));
        }
        if (i + 1 < key.size() && key[i] != key[i + 1]) {
            std::string k = key;
            std::swap(k[i], k[i + 1]);
            keys.push_back(std::move(k));
        }
    }
    return keys;
}

// Whether every letter of `part` is in `whole`, in order.
bool isSubsequence(std::string_view part, std::string_view whole)
{
    std::size_t at = 0;
    for (char c : whole)
        if (at < part.size() && part[at] == c)
            ++at;
    return at == part.size();
}

// Whether `b` is `a` with one pair of different neighbouring letters swapped.
bool isNeighbourSwap(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    std::size_t i = 0;
    while (i < a.size() && a[i] == b[i])
        ++i;
    return i + 1 < a.size() && a[i] != a[i + 1] && a[i] == b[i + 1] && a[i + 1] == b[i] &&
           a.substr(i + 2) == b.substr(i + 2);
}

std::size_t sharedStart(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n])
        ++n;
    return n;
}

std::size_t sharedEnd(std::string_view a, std::string_view b)
{
    std::size_t n = 0;
    while (n < a.size() && n < b.size() && a[a.size() - 1 - n] == b[b.size() - 1 - n])
        ++n;
    return n;
}

// The distinct letter pairs of a word, sorted.
std::vector<std::uint16_t> letterPairs(std::string_view w)
{
    std::vector<std::uint16_t> pairs;
    for (std::size_t i = 0; i + 1 < w.size(); ++i)
        pairs.push_back(static_cast<std::uint16_t>(static_cast<unsigned char>(w[i]) << 8 |
                                                   static_cast<unsigned char>(w[i + 1])));
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    return pairs;
}

// Twice the letter pairs the two share over the pairs of both (0 when neither has any).
double letterPairShare(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b)
{
    if (a.empty() && b.empty())
        return 0.0;
    std::size_t shared = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i == *j) {
            ++shared;
            ++i;
            ++j;
        } else if (*i < *j) {
            ++i;
        } else {
            ++j;
        }
    }
    return 2.0 * static_cast<double>(shared) / static_cast<double>(a.size() + b.size());
}

} // namespace

RankingData::RankingData(WordFrequencies table, std::optional<WordPairs> pairs)
    : table_(std::move(table)), pairs_(std::move(pairs)), near_(lowerCaseWords(table_))
{
    std::vector<std::string> wordKeys;
    wordKeys.reserve(table_.entries().size());
    for (const WordFrequency& e : table_.entries())
        wordKeys.push_back(soundKey(e.word));
    // The distinct keys, each word's key moved in once: no second copy of all the keys.
    {
        std::vector<std::uint32_t> order(wordKeys.size());
        for (std::uint32_t w = 0; w < order.size(); ++w)
            order[w] = w;
        std::sort(order.begin(), order.end(),
                  [&](std::uint32_t a, std::uint32_t b) { return wordKeys[a] < wordKeys[b]; });
        keyOfWord_.resize(wordKeys.size());
        for (std::uint32_t w : order) {
            if (keys_.empty() || keys_.back() != wordKeys[w])
                keys_.push_back(std::move(wordKeys[w]));
            keyOfWord_[w] = static_cast<std::uint32_t>(keys_.size() - 1);
        }
    }
    keys_.shrink_to_fit();
    std::vector<std::string>().swap(wordKeys);
    const std::vector<WordFrequency>& entries = table_.entries();
    keyStart_.assign(keys_.size() + 1, 0);
    for (std::uint32_t k : keyOfWord_)
        ++keyStart_[k + 1];
    for (std::size_t k = 0; k < keys_.size(); ++k)
        keyStart_[k + 1] += keyStart_[k];
    wordsByKey_.resize(keyOfWord_.size());
    {
        std::vector<std::uint32_t> next(keyStart_.begin(), keyStart_.end() - 1);
        for (std::uint32_t w = 0; w < keyOfWord_.size(); ++w)
            wordsByKey_[next[keyOfWord_[w]]++] = {
                w, entries[w].count, static_cast<std::uint32_t>(entries[w].word.size())};
    }
    for (std::size_t k = 0; k < keys_.size(); ++k)
        std::sort(wordsByKey_.begin() + keyStart_[k], wordsByKey_.begin() + keyStart_[k + 1],
                  [](const KeyedWord& a, const KeyedWord& b) {
                      return a.count != b.count ? a.count > b.count : a.word < b.word;
                  });
    keyBits_.assign(std::bit_ceil(std::max<std::size_t>(16 * keys_.size(), 64)) / 64, 0);
    for (std::uint32_t k = 0; k < keys_.size(); ++k) {
        const std::uint32_t h = wordHash(keys_[k]);
        keyHashes_.push_back(filed(h, k));
        const std::size_t bit = h & (keyBits_.size() * 64 - 1);
        keyBits_[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    std::sort(keyHashes_.begin(), keyHashes_.end());
    // What find gives for each word: the first of the spellings that differ only in case.
    firstOfCase_.resize(entries.size());
    for (std::uint32_t w = 0; w < entries.size(); ++w) {
        const WordFrequency* f = table_.find(entries[w].word);
        firstOfCase_[w] = f ? static_cast<std::uint32_t>(f - entries.data()) : w;
    }
    for (std::uint32_t k = 0; k < keys_.size(); ++k)
        for (const std::string& form : keyForms(keys_[k]))
            keyForms_.push_back(filed(wordHash(form), k));
    std::sort(keyForms_.begin(), keyForms_.end());
    keyForms_.shrink_to_fit();
}

std::optional<std::uint32_t> RankingData::keyNumber(std::string_view key) const
{
    const std::uint32_t h = wordHash(key);
    const std::size_t bit = h & (keyBits_.size() * 64 - 1);
    if (keyBits_.empty() || (keyBits_[bit / 64] >> (bit % 64) & 1) == 0)
        return std::nullopt;
    std::optional<std::uint32_t> found;
    forEachFiled(keyHashes_, h, [&](std::uint32_t k) {
        if (keys_[k] != key)
            return true;
        found = k;
        return false;
    });
    return found;
}

std::vector<std::pair<std::string, int>> RankingData::keysNear(std::string_view key) const
{
    std::vector<std::pair<std::string, int>> keys;
    for (const auto& [k, distance] : keyNumbersNear(key))
        keys.emplace_back(keys_[k], distance);
    return keys;
}

std::vector<std::pair<std::uint32_t, int>> RankingData::keyNumbersNear(std::string_view key) const
{
    // Two keys that start alike and are within two edits share a form with up to two later
    // codes dropped (a swap is a drop on each side); every hit is checked.
    std::vector<std::pair<std::uint32_t, int>> keys;
    if (key.empty() || key.size() > static_cast<std::size_t>(kMaxWordLetters))
        return keys; // no word the engine searches has a longer key
    std::vector<std::uint32_t> hits;
    for (const std::string& form : keyForms(std::string(key)))
        forEachFiled(keyForms_, wordHash(form), [&](std::uint32_t k) {
            hits.push_back(k);
            return true;
        });
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    for (std::uint32_t k : hits) {
        if (keys_[k][0] != key[0])
            continue;
        const int distance = restrictedEditDistance(keys_[k], key, 2);
        if (distance <= 2)
            keys.emplace_back(k, distance);
    }
    return keys;
}

std::size_t RankingData::memoryBytes() const
{
    std::size_t bytes = near_.memoryBytes() + keyForms_.capacity() * sizeof(std::uint64_t) +
                        keyOfWord_.capacity() * sizeof(std::uint32_t) +
                        keyHashes_.capacity() * sizeof(std::uint64_t) +
                        keyBits_.capacity() * sizeof(std::uint64_t) +
                        wordsByKey_.capacity() * sizeof(KeyedWord) +
                        keyStart_.capacity() * sizeof(std::uint32_t) +
                        firstOfCase_.capacity() * sizeof(std::uint32_t) + table_.memoryBytes() +
                        (pairs_ ? pairs_->memoryBytes() : 0);
    for (const std::string& k : keys_)
        bytes += sizeof(std::string) + (k.size() > 15 ? k.capacity() : 0);
    return bytes;
}

namespace {

// The candidates of one typed word, each once, in the order they were offered; features not
// yet worked out.
struct Gathered {
    std::string typed;    // lower case
    std::string typedKey; // its sound key
    std::vector<ScoredCandidate> candidates;
    // Each candidate's entry in the table when it came from there (what the table's find
    // gives for it), or none.
    std::vector<const WordFrequency*> entries;
};

Gathered gatherCandidates(std::string_view typedIn, const std::vector<std::string>& engineList,
                          const RankingData& data, const RankingWeights& weights)
{
    Gathered gathered;
    gathered.typed = toLower1252(typedIn);
    const std::string& typed = gathered.typed;
    const std::vector<WordFrequency>& entries = data.table().entries();

    using Candidate = ScoredCandidate;
    std::vector<Candidate>& candidates = gathered.candidates;
    // The candidates by the hash of their lower case, in a table open to probing: a word is
    // offered once, and a new one not at all when a candidate differs from it only in case.
    std::vector<std::string> lowers;          // each candidate in lower case
    std::vector<std::uint32_t> slots(512, 0); // candidate + 1; 0 = free
    auto offer = [&](const std::string& word, int enginePlace,
                     const WordFrequency* entry = nullptr) {
        std::string lower = toLower1252(word);
        if (2 * (candidates.size() + 1) > slots.size()) {
            std::vector<std::uint32_t> wider(2 * slots.size(), 0);
            for (std::uint32_t s : slots)
                if (s != 0) {
                    std::size_t at = wordHash(lowers[s - 1]) & (wider.size() - 1);
                    while (wider[at] != 0)
                        at = (at + 1) & (wider.size() - 1);
                    wider[at] = s;
                }
            slots.swap(wider);
        }
        const std::size_t mask = slots.size() - 1;
        std::size_t at = wordHash(lower) & mask;
        for (; slots[at] != 0; at = (at + 1) & mask) {
            const std::size_t other = slots[at] - 1;
            if (lowers[other] != lower)
                continue;
            if (enginePlace == 0 || candidates[other].word == word)
                return;
        }
        slots[at] = static_cast<std::uint32_t>(candidates.size() + 1);
        lowers.push_back(std::move(lower));
        gathered.entries.push_back(entry);
        Candidate c;
        c.word = word;
        c.enginePlace = enginePlace;
        candidates.push_back(std::move(c));
    };
    for (std::size_t i = 0; i < engineList.size(); ++i)
        offer(engineList[i], static_cast<int>(i) + 1);

    auto count = [&](std::uint32_t w) { return entries[w].count; };
    // A word broken by a hyphen or a space is looked for whole ("after-noon").
    std::string query = typed;
    query.erase(
        std::remove_if(query.begin(), query.end(), [](char c) { return c == '-' || c == ' '; }),
        query.end());
    // Only a word the engine itself would search is widened: the forms of its letters and of
    // its sound key grow with the square of its length.
    const bool plain = !query.empty() &&
                       typed.size() <= static_cast<std::size_t>(kMaxWordLetters) &&
                       std::all_of(query.begin(), query.end(),
                                   [](char c) { return (c >= 'a' && c <= 'z') || c == '\''; });
    gathered.typedKey = soundKey(typed);
    const std::string& typedKey = gathered.typedKey;
    if (plain) {
        // Words within two edits: the nearest, the commonest first among equals.
        std::vector<NearWordIndex::Near> near = data.nearWords().find(query, 2);
        std::sort(near.begin(), near.end(), [&](const auto& a, const auto& b) {
            if (a.distance != b.distance)
                return a.distance < b.distance;
            if (count(a.word) != count(b.word))
                return count(a.word) > count(b.word);
            return a.word < b.word;
        });
        if (near.size() > static_cast<std::size_t>(weights.nearKept))
            near.resize(static_cast<std::size_t>(weights.nearKept));
        for (const auto& n : near)
            offer(entries[n.word].word, 0, data.tableEntryOf(n.word));

        // What was typed with one spelling by ear put right ("fone" -> "phone"), and the
        // words one edit from that: each word once, at its nearest.
        std::vector<NearWordIndex::Near> respelt;
        for (const std::string& r : respellingsOf(query))
            for (const NearWordIndex::Near& n : data.nearWords().find(r, 1))
                respelt.push_back(n);
        std::sort(respelt.begin(), respelt.end(), [](const auto& a, const auto& b) {
            return a.word != b.word ? a.word < b.word : a.distance < b.distance;
        });
        respelt.erase(std::unique(respelt.begin(), respelt.end(),
                                  [](const auto& a, const auto& b) { return a.word == b.word; }),
                      respelt.end());
        std::sort(respelt.begin(), respelt.end(), [&](const auto& a, const auto& b) {
            if (a.distance != b.distance)
                return a.distance < b.distance;
            if (count(a.word) != count(b.word))
                return count(a.word) > count(b.word);
            return a.word < b.word;
        });
        if (respelt.size() > static_cast<std::size_t>(weights.respeltKept))
            respelt.resize(static_cast<std::size_t>(weights.respeltKept));
        for (const auto& n : respelt)
            offer(entries[n.word].word, 0, data.tableEntryOf(n.word));

        // Words that sound the same, then words whose sound is one edit away.
        if (!typedKey.empty()) {
            // The commonest `most` words of these keys, of about the typed length, commonest
            // first: each key's words are in that order already, so the keys are merged.
            using KeyedWord = RankingData::KeyedWord;
            auto offerSounding = [&](std::vector<std::uint32_t> keys, int most) {
                std::sort(keys.begin(), keys.end());
                keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
                auto fits = [&](const KeyedWord& w) {
                    return w.length + 3 >= query.size() && w.length <= query.size() + 3;
                };
                struct Cursor {
                    const KeyedWord* at;
                    const KeyedWord* end;
                };
                auto later = [](const Cursor& a, const Cursor& b) {
                    return a.at->count != b.at->count ? a.at->count < b.at->count
                                                      : a.at->word > b.at->word;
                };
                std::vector<Cursor> heap;
                heap.reserve(keys.size());
                for (std::uint32_t k : keys) {
                    auto [at, end] = data.wordsOfKey(k);
                    while (at != end && !fits(*at))
                        ++at;
                    if (at != end)
                        heap.push_back({at, end});
                }
                std::make_heap(heap.begin(), heap.end(), later);
                for (int offered = 0; offered != most && !heap.empty(); ++offered) {
                    std::pop_heap(heap.begin(), heap.end(), later);
                    Cursor& c = heap.back();
                    offer(entries[c.at->word].word, 0, data.tableEntryOf(c.at->word));
                    ++c.at;
                    while (c.at != c.end && !fits(*c.at))
                        ++c.at;
                    if (c.at == c.end)
                        heap.pop_back();
                    else
                        std::push_heap(heap.begin(), heap.end(), later);
                }
            };
            auto numbers = [&](const std::vector<std::string>& keys) {
                std::vector<std::uint32_t> out;
                for (const std::string& k : keys)
                    if (const std::optional<std::uint32_t> n = data.keyNumber(k))
                        out.push_back(*n);
                return out;
            };
            offerSounding(numbers({typedKey}), weights.soundKept);
            offerSounding(numbers(keysOneEditAway(typedKey)), weights.soundKept);
            // Keys two edits away reach the worst spellings by ear; short keys would reach
            // half the dictionary, and a weak speller keeps the first sound.
            if (typedKey.size() >= 3) {
                std::vector<std::uint32_t> far;
                for (const auto& [key, distance] : data.keyNumbersNear(typedKey))
                    if (distance == 2)
                        far.push_back(key);
                offerSounding(std::move(far), weights.farSoundKept);
            }
        }
    }

    return gathered;
}

// What scoring a candidate needs of the typed word, worked out once.
struct Scorer {
    Scorer(const Gathered& g, const RankingData& d, const RankingWeights& w,
           std::string_view before)
        : typed(g.typed), typedKey(g.typedKey), data(d), weights(w), previous(before),
          cost(g.typed, w.prices), typedPairs(letterPairs(g.typed))
    {
    }

    double total(const CandidateFeatures& x) const
    {
        return weights.editCost * x.editCost + weights.logCount * x.logCount +
               weights.levelBand * x.levelBand + weights.engineListed * x.engineListed +
               weights.enginePlace * x.enginePlace + weights.equalKey * x.equalKey +
               weights.lengthGap * x.lengthGap + weights.otherFirstLetter * x.otherFirstLetter +
               weights.keyDistance * x.keyDistance + weights.otherLastLetter * x.otherLastLetter +
               weights.sharedStart * x.sharedStart + weights.sharedEnd * x.sharedEnd +
               weights.holdsTyped * x.holdsTyped + weights.withinTyped * x.withinTyped +
               weights.letterPairs * x.letterPairs + weights.swapped * x.swapped +
               weights.context * x.context;
    }

    // Every feature but the edit cost.
    void cheapFeatures(ScoredCandidate& c, const WordFrequency* entry) const
    {
        const std::vector<WordFrequency>& entries = data.table().entries();
        const WordFrequency* f = entry ? entry : data.table().find(c.word);
        CandidateFeatures& x = c.features;
        x.logCount = f ? std::log1p(static_cast<double>(f->count)) : 0.0;
        x.levelBand = (f ? f->level : 70.0) / 10.0;
        x.engineListed = c.enginePlace > 0 ? 1.0 : 0.0;
        x.enginePlace = c.enginePlace > 0 ? std::log1p(c.enginePlace) : 0.0;
        const std::string key = f && f->word == c.word
                                    ? data.keyOf(static_cast<std::uint32_t>(f - entries.data()))
                                    : soundKey(c.word);
        x.equalKey = key == typedKey ? 1.0 : 0.0;
        x.keyDistance = restrictedEditDistance(key, typedKey, 3);
        x.otherLastLetter =
            !typed.empty() && !c.word.empty() && lowerCase1252(c.word.back()) != typed.back();
        x.lengthGap =
            std::abs(static_cast<double>(c.word.size()) - static_cast<double>(typed.size()));
        x.otherFirstLetter =
            !typed.empty() && !c.word.empty() && lowerCase1252(c.word[0]) != typed[0];
        const std::string lower = toLower1252(c.word);
        x.sharedStart = static_cast<double>(std::min<std::size_t>(sharedStart(lower, typed), 4));
        x.sharedEnd = static_cast<double>(std::min<std::size_t>(sharedEnd(lower, typed), 4));
        x.holdsTyped = isSubsequence(typed, lower) ? 1.0 : 0.0;
        x.withinTyped = isSubsequence(lower, typed) ? 1.0 : 0.0;
        x.letterPairs = letterPairShare(letterPairs(lower), typedPairs);
        x.swapped = isNeighbourSwap(typed, lower) ? 1.0 : 0.0;
        x.context = data.pairs() ? data.pairs()->association(previous, c.word) : 0.0;
    }

    void score(ScoredCandidate& c) const
    {
        c.features.editCost = cost.to(c.word);
        c.score = total(c.features);
    }

    const std::string& typed;
    const std::string& typedKey;
    const RankingData& data;
    const RankingWeights& weights;
    std::string_view previous;
    const SpellingEditCost cost;
    const std::vector<std::uint16_t> typedPairs;
};

// A little more than `score`: a bound summed in another order may come out a rounding error
// below the score it bounds.
double boundedScore(double score)
{
    return score + 1e-9 * (1.0 + std::abs(score));
}

// The order of the ranked list: by score, then listed words before new ones in the engine's
// order; equal candidates keep the order they were offered in (the sort is stable).
bool rankedBefore(const ScoredCandidate& a, const ScoredCandidate& b)
{
    if (a.score != b.score)
        return a.score > b.score;
    if ((a.enginePlace > 0) != (b.enginePlace > 0))
        return a.enginePlace > 0;
    return a.enginePlace < b.enginePlace;
}

} // namespace

std::vector<ScoredCandidate> scoreCandidates(std::string_view typedIn,
                                             const std::vector<std::string>& engineList,
                                             const RankingData& data, const RankingWeights& weights,
                                             std::string_view previous)
{
    Gathered gathered = gatherCandidates(typedIn, engineList, data, weights);
    const Scorer scorer(gathered, data, weights, previous);
    std::vector<ScoredCandidate>& candidates = gathered.candidates;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        ScoredCandidate& c = candidates[i];
        scorer.cheapFeatures(c, gathered.entries[i]);
        scorer.score(c);
    }
    std::stable_sort(candidates.begin(), candidates.end(), rankedBefore);
    return std::move(candidates);
}

std::vector<RankedWord> rankScored(std::string_view typed,
                                   const std::vector<std::string>& engineList,
                                   const RankingData& data, const RankingWeights& weights,
                                   std::string_view previous)
{
    std::vector<ScoredCandidate> candidates =
        scoreCandidates(typed, engineList, data, weights, previous);
    using Candidate = ScoredCandidate;
    // Cut the list to its longest, keeping every word the engine listed.
    const std::size_t listed = engineList.empty()
                                   ? 0
                                   : static_cast<std::size_t>(std::count_if(
                                         candidates.begin(), candidates.end(),
                                         [](const Candidate& c) { return c.enginePlace > 0; }));
    std::size_t extraRoom = weights.longest > listed ? weights.longest - listed : 0;
    std::vector<RankedWord> ranked;
    ranked.reserve(std::min(candidates.size(), listed + extraRoom));
    for (Candidate& c : candidates) {
        if (c.enginePlace == 0) {
            if (extraRoom == 0)
                continue;
            --extraRoom;
        }
        ranked.push_back({std::move(c.word), c.score});
    }
    return ranked;
}

std::vector<std::string> rankSuggestions(std::string_view typed,
                                         const std::vector<std::string>& engineList,
                                         const RankingData& data, const RankingWeights& weights,
                                         std::string_view previous)
{
    return wordsOf(rankScored(typed, engineList, data, weights, previous));
}

std::vector<RankedWord>
rankShortList(std::string_view typed, const std::vector<std::string>& engineList,
              const RankingData& data, const std::function<bool(std::string_view)>& leftOut,
              const RankingWeights& weights, std::string_view previous, const ShortListRule& rule)
{
    // The panel sees a dozen words at most, so the candidates are costed in full best bound
    // first: once no candidate left could reach the list as cut so far, the rest are not.
    Gathered gathered = gatherCandidates(typed, engineList, data, weights);
    std::vector<ScoredCandidate>& candidates = gathered.candidates;
    const Scorer scorer(gathered, data, weights, previous);
    struct Bounded {
        double bound;      // no less than the candidate's score
        std::size_t index; // in `candidates`, the order offered
        bool tried;        // its cost was cut short once already
    };
    auto lower = [](const Bounded& a, const Bounded& b) { return a.bound < b.bound; };
    std::vector<Bounded> queue;
    std::vector<double> withoutCost(candidates.size()); // each score with the cost left out
    queue.reserve(candidates.size());
    std::size_t listed = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        ScoredCandidate& c = candidates[i];
        scorer.cheapFeatures(c, gathered.entries[i]);
        listed += c.enginePlace > 0;
        CandidateFeatures x = c.features;
        x.editCost = 0;
        withoutCost[i] = scorer.total(x);
        x.editCost = scorer.cost.lowerBound(c.word);
        queue.push_back({boundedScore(scorer.total(x)), i, false});
    }
    std::make_heap(queue.begin(), queue.end(), lower);
    if (engineList.empty())
        listed = 0;

    // The candidates costed so far, in ranked order (ties by the order offered).
    std::vector<std::size_t> costed;
    auto before = [&](std::size_t a, std::size_t b) {
        if (rankedBefore(candidates[a], candidates[b]))
            return true;
        if (rankedBefore(candidates[b], candidates[a]))
            return false;
        return a < b;
    };
    std::vector<signed char> refused(candidates.size(), -1); // -1: not yet asked
    auto isRefused = [&](std::size_t i) {
        if (refused[i] < 0)
            refused[i] = leftOut && leftOut(candidates[i].word) ? 1 : 0;
        return refused[i] == 1;
    };
    // The words the panel may get of the candidates costed and ranked above `above` (all when
    // none is left): the longest list's cut, then the words left out. Whether candidates
    // scoring `above` or less could still change the short list cut from them.
    const std::size_t fewest = std::max<std::size_t>(rule.fewest, 1);
    const std::size_t most = std::max(rule.most, std::size_t{1});
    std::vector<std::size_t> kept;
    auto keep = [&](std::optional<double> above) {
        kept.clear();
        std::size_t extraRoom = weights.longest > listed ? weights.longest - listed : 0;
        for (std::size_t i : costed) {
            const ScoredCandidate& c = candidates[i];
            if (above && !(c.score > *above))
                break;
            if (c.enginePlace == 0) {
                if (extraRoom == 0)
                    continue;
                --extraRoom;
            }
            if (!isRefused(i))
                kept.push_back(i);
        }
        if (!above || kept.size() >= most)
            return true;
        if (kept.size() < fewest)
            return false;
        // Past the fewest the cut ends at the first word below the margin: one of those kept,
        // or any word left, which all score `above` or less.
        const double floor = candidates[kept.front()].score - rule.margin;
        return *above < floor || candidates[kept.back()].score < floor;
    };
    auto shortList = [&] {
        std::vector<RankedWord> words;
        words.reserve(kept.size());
        for (std::size_t i : kept)
            words.push_back({candidates[i].word, candidates[i].score});
        return cutToShortList(std::move(words), rule);
    };
    const double inf = std::numeric_limits<double>::infinity();
    while (!queue.empty()) {
        if (keep(queue.front().bound))
            return shortList();
        std::pop_heap(queue.begin(), queue.end(), lower);
        Bounded b = queue.back();
        queue.pop_back();
        ScoredCandidate& c = candidates[b.index];
        // A score below the margin under the best word so far, or below the last of the most
        // words so far, is not likely to be needed: its cost is worked out only as far as it
        // takes to show that (the bound it then gets keeps the list exact either way).
        double limit = inf;
        if (!b.tried && weights.editCost < 0) {
            keep(std::nullopt);
            if (kept.size() >= fewest) {
                double needed = candidates[kept.front()].score - rule.margin;
                if (kept.size() >= most)
                    needed = std::max(needed, candidates[kept[most - 1]].score);
                limit = (needed - withoutCost[b.index]) / weights.editCost;
            }
        }
        bool exact = true;
        const double cost = scorer.cost.to(c.word, limit, exact);
        CandidateFeatures x = c.features;
        x.editCost = cost;
        if (!exact) {
            queue.push_back({boundedScore(scorer.total(x)), b.index, true});
            std::push_heap(queue.begin(), queue.end(), lower);
            continue;
        }
        c.features.editCost = cost;
        c.score = scorer.total(c.features);
        costed.insert(std::upper_bound(costed.begin(), costed.end(), b.index, before), b.index);
    }
    keep(std::nullopt);
    return shortList();
}

} // namespace qm::spelling
