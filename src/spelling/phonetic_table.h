#pragma once

// The phonetic substitution table: for each grapheme of a cut word, the spellings that can make
// the same sound, in the order they are tried. Fixed data of the system.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace qm::spelling {

// When an alternative applies. Positions are 1-based segment numbers; "segment 2, 3, 4" are
// those of the whole word whatever the current position; empty when the word is shorter.
enum class When : std::uint8_t {
    Always,
    AtFirst,               // position 1
    AtSecond,              // position 2
    FromSecond,            // position 2 or later
    AfterThird,            // position 4 or later
    AtLast,                // the word's final segment
    Segments234ReadOng,    // segments 2, 3 and 4 together read "ong"
    Segment3IsL,           // segment 3 is "l"
    Segment2UAndSegment3Z, // segment 2 is "u" and segment 3 is "z"
    NextIsG,               // the next segment is "g"
    PreviousIsD,           // the previous segment is "d"
    PrefixIsPatien,        // the prefix is "patien"
    PrefixIsWelco,         // the prefix is "welco"
    Segment2IsOo,          // segment 2 is "oo"
    Segment2TAndSegment3E, // segment 2 is "t" and segment 3 is "e"
    WhatWord,              // segment 2 "o", segment 3 "t", exactly three segments
    Segment2OButNotWhat,   // segment 2 "o", and not WhatWord
    WhSound,               // segment 2 "e", "i" or "a" and segment 3 "th", "n", "ch" or "l"
    KameWord,              // segments 1..3 "k", "a", "m" and segment 4 "e" or empty
    SecondBeforeS,         // position 2 and the next segment is "s"
    NextIsT,               // the next segment is "t"
};

// What an alternative does when its condition holds.
enum class Act : std::uint8_t {
    Spell,      // try prefix + text
    Drop,       // try the prefix itself; the drop counter is unchanged
    RuleD,      // after position 1 while the drop counter is below 3: try the prefix itself, count it
    CountBlank, // after position 1 while the drop counter is below 3: count one, try nothing
    BumpBlank,  // count one, try nothing
    Pause,      // wait 1500 milliseconds before the next alternative
};

inline constexpr int kPhoneticPauseMilliseconds = 1500;
inline constexpr int kRuleDLimit = 3;

struct Alternative {
    std::string_view text; // empty for every act but Spell
    When when = When::Always;
    Act act = Act::Spell;
};

struct PhoneticRow {
    std::string_view segment;
    std::span<const Alternative> alternatives;
};

// The rows in matching order.
std::span<const PhoneticRow> phoneticRows();

// The row of a segment (exact comparison of the lower-case segment), or none: a segment
// without a row ("wh", "yy") gives no respelling at all.
const PhoneticRow* findPhoneticRow(std::string_view segment);

// Where the search stands when a row is applied.
struct SegmentContext {
    std::span<const std::string_view> segments; // the word's segments, segment 1 first
    int position = 1;                           // 1-based
    std::string_view prefix;                    // spelling built for the earlier segments

    // Segment n (1-based) of the word; empty outside 1..count.
    std::string_view segment(int n) const {
        return n >= 1 && n <= static_cast<int>(segments.size()) ? segments[n - 1] : std::string_view{};
    }
    int count() const { return static_cast<int>(segments.size()); }
};

bool conditionHolds(When when, const SegmentContext& context);

// Applies one row to one prefix: calls tryText(text) for every respelling in row order (the
// drop passes the prefix itself), pause(milliseconds) for the row that waits, and keeps the drop
// counter `blank` of the word's search.
template <class TryText, class Pause>
void applyRow(const PhoneticRow& row, const SegmentContext& context, int& blank, std::string& scratch,
              TryText&& tryText, Pause&& pause) {
    for (const Alternative& a : row.alternatives) {
        if (!conditionHolds(a.when, context))
            continue;
        switch (a.act) {
        case Act::Spell:
            scratch.assign(context.prefix);
            scratch.append(a.text);
            tryText(std::string_view(scratch));
            break;
        case Act::Drop: tryText(context.prefix); break;
        case Act::RuleD:
            if (context.position > 1 && blank < kRuleDLimit) {
                ++blank;
                tryText(context.prefix);
            }
            break;
        case Act::CountBlank:
            if (context.position > 1 && blank < kRuleDLimit)
                ++blank;
            break;
        case Act::BumpBlank: ++blank; break;
        case Act::Pause: pause(kPhoneticPauseMilliseconds); break;
        }
    }
}

} // namespace qm::spelling
