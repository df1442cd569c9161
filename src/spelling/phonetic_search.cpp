/*
 * Lists the dictionary words a cut word may be a misspelling of, by respelling it one segment at a
 * time. Two lists take turns: one level reads every stored prefix from one list and hands each
 * respelling that applyRow builds from that prefix and the segment's phonetic row to tryCandidate,
 * which fills the other list. Before the last level a respelling is kept only if some stored or
 * user word begins with it. At the last level it becomes the matching words, with the dictionary's
 * own spelling, plus any of its ending forms that are words. Each call builds a fresh stage, so no
 * state carries from one search to the next.
 */
#include "spelling/phonetic_search.h"

#include "spelling/phonetic_table.h"
#include "spelling/word_endings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <unordered_set>

namespace qm::spelling {
namespace {

// The level-by-level phonetic stage for one word. Every respelling of the current segment is
// handed to tryCandidate, which admits it to the receiving list of the frontier or drops it.
class PhoneticStage {
public:
    // The store, user list and clock are held by reference, so they must outlive the stage.
    PhoneticStage(const PhoneticSearch& s, PhoneticTrace* trace)
        : depth_(s.depth), deep_(s.deep), w_(s.word), store_(s.store), user_(s.user),
          clock_(s.clock), deadline_(s.deadline), trace_(trace)
    {
    }

    // The complete respellings found, in order, each once.
    std::vector<std::string> run(const std::vector<std::string_view>& segments)
    {
        // Only views are kept, so the segment strings must stay alive until run returns.
        segments_ = segments;
        serX_ = static_cast<int>(segments.size());
        rows_.clear();
        // One row per segment, in order, or null where no row has that exact segment.
        for (std::string_view s : segments)
            rows_.push_back(findPhoneticRow(s));

        // The lists grow as entries are added: most words fill a few dozen of their places.
        for (auto& list : frontier_)
            list.clear();
        // Level 0 is a single empty prefix in list 0. frontierCount_ counts every entry received,
        // which may be more than the list stores.
        int read = 0;
        receiving_ = 0;
        frontier_[0].emplace_back();
        frontierCount_ = 1;
        bool stopped = false;
        for (serP_ = 1; serP_ <= serX_ && !stopped; ++serP_) {
            // Entries counted past the cap were never stored, so a level that received 1003
            // entries hands on only 1000.
            const int count = std::min(frontierCount_, kMaxFrontierEntries);
            // The receiving list is always the other list, so a level never writes into the list
            // it is reading.
            receiving_ = 1 - read;
            frontierCount_ = 0;
            for (int k = 0; k < count; ++k) {
                // Moving the prefix out and clearing its slot leaves an empty string there, which
                // add can refill by assignment when this list receives again.
                const std::string prefix = std::move(frontier_[read][k]);
                frontier_[read][k].clear();
                // The clock is consulted only at the last level of a non-deep search. Every prefix
                // of the earlier levels is expanded whatever the time.
                if (deep_ || serP_ < serX_ || timeOn()) {
                    iteration(prefix);
                } else {
                    // Respellings already received at the last level are kept, and the prefixes
                    // not yet read are skipped.
                    stopped = true;
                    break;
                }
            }
            if (trace_)
                trace_->received.push_back(frontierCount_);
            read = receiving_;
        }

        std::vector<std::string> found;
        std::unordered_set<std::string> taken;
        // receiving_ now names the list filled last. With no segments it is still list 0, whose
        // only entry is the empty prefix, so the result is empty.
        const int stored = std::min(frontierCount_, kMaxFrontierEntries);
        for (int k = 0; k < stored; ++k) {
            const std::string& entry = frontier_[receiving_][k];
            // Keeps the first occurrence of each text in the order found, and skips the empty
            // strings that reused slots may hold.
            if (!entry.empty() && taken.insert(entry).second)
                found.push_back(entry);
        }
        return found;
    }

private:
    // Without a deadline there is no limit.
    bool timeOn() { return !deadline_ || clock_.now() < *deadline_; }

    // One prefix at the current position: every alternative of the segment's row, in order.
    void iteration(const std::string& prefix)
    {
        // Positions are counted from 1. A null row makes this prefix produce nothing.
        const PhoneticRow* row = rows_[static_cast<std::size_t>(serP_ - 1)];
        if (!row)
            return;
        const SegmentContext context{segments_, serP_, prefix};
        // blank_ and candidate_ are members, so whatever applyRow leaves in them carries over to
        // later prefixes and levels.
        applyRow(
            *row, context, blank_, candidate_, [this](std::string_view t) { tryCandidate(t); },
            [this](int ms) { clock_.pause(std::chrono::milliseconds(ms)); });
    }

    void add(std::string_view text)
    {
        // The count rises on every call, but only the first 1000 entries are stored, at index
        // count−1. For example, the 1000th goes to slot 999 and the 1001st is only counted.
        ++frontierCount_;
        if (frontierCount_ <= kMaxFrontierEntries) {
            std::vector<std::string>& list = frontier_[receiving_];
            const auto at = static_cast<std::size_t>(frontierCount_ - 1);
            if (at < list.size())
                list[at].assign(text);
            else
                list.emplace_back(text);
        }
    }

    void tryCandidate(std::string_view t)
    {
        if (t.empty())
            return;
        // For example, a respelling of 9 letters for a word of 5 letters has a difference of 4.
        const int difference = std::abs(static_cast<int>(t.size()) - static_cast<int>(w_.size()));
        // A length-distant respelling is still accepted until the level holds more than depth_
        // entries.
        if (difference > 3 && !deep_ && frontierCount_ > depth_)
            return;
        if (difference > 3 && serP_ == serX_ && !deep_)
            return;
        if (frontierCount_ > kMaxFrontierEntries)
            return;
        // A text that starts with an accented alternative has no group (group 0 is empty):
        // only the user's list can admit it.
        const int group = Targ(t[0]);
        // Before the last level only a prefix test applies, and the respelling itself is stored
        // and not the dictionary's spelling.
        if (serP_ < serX_) {
            if (store_.hasPrefixIgnoringCase(group, t) || user_.hasPrefixIgnoringCase(t))
                add(t);
            return;
        }
        // Outside a deep search, a last-level respelling more than 2 letters shorter than the word
        // is dropped. For example, a word of 8 letters and a respelling of 5 give 3, which is
        // dropped.
        if (depth_<kDeepSearchDepth&& static_cast<int>(w_.size()) - static_cast<int>(t.size())> 2)
            return;
        const std::string& g = store_.WordGroups(group);
        // Matching ignores case, but the text added is cut from the stored word list at the match.
        // In this way the dictionary's own spelling is what gets added.
        if (const auto at = store_.findWordIgnoringCase(group, t))
            add(std::string_view(g).substr(*at, t.size()));
        else if (const auto mine = user_.findIgnoringCase(t))
            add(std::string_view(user_.text()).substr(*mine, t.size()));
        // Ending forms are looked up only in the store and not in the user's list, and each one
        // found is added beside the bare word.
        for (const std::string& form : endingForms(t))
            if (const auto at = store_.findWordIgnoringCase(group, form))
                add(std::string_view(g).substr(*at, form.size()));
    }

    // Upper bound on entries per level before length-distant respellings are refused.
    const int depth_;
    const bool deep_;
    const std::string_view w_; // EXWord
    const WordStore& store_;
    const WordList& user_;
    SearchClock& clock_;
    const std::optional<SearchClock::time_point> deadline_;
    PhoneticTrace* trace_;

    std::vector<std::string_view> segments_;
    std::vector<const PhoneticRow*> rows_;
    // The two lists that alternate as the read list and the receiving list from level to level.
    std::array<std::vector<std::string>, 2> frontier_;
    int receiving_ = 0;
    int frontierCount_ = 0;
    // Current segment position, from 1 to serX_.
    int serP_ = 1;
    int serX_ = 0;
    int blank_ = 0;
    std::string candidate_;
};

} // namespace

std::vector<std::string> phoneticCandidates(const PhoneticSearch& search,
                                            const std::vector<std::string_view>& segments,
                                            PhoneticTrace* trace)
{
    PhoneticStage stage(search, trace);
    return stage.run(segments);
}

} // namespace qm::spelling
