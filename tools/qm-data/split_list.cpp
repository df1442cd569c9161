/*
 * Derives the regular inflected forms of each plain lower-case dictionary word and keeps those
 * that are dictionary words themselves. Each form is given to exactly one base, chosen by rule
 * directness and then by base length. keepHomophonesOnTheirLines then trims forms that would lead
 * away from their own homophone line, and halfText writes one block per base. readAdjectives
 * decides which bases also try -er and -est, and readSplitExceptions names pairs to leave out.
 */
#include "split_list.h"

#include <sstream>

namespace qmdata {
namespace {

// Only the five lower-case vowels count here; y is judged by its position in vowelGroups and
// candidates.
bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Requires at least two letters, all a to z. This lets candidates read b[n - 2], and words with
// capitals, apostrophes or accents get no forms.
bool isPlainLowerWord(const std::string& w) {
    if (w.size() < 2)
        return false;
    for (char c : w)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

bool endsWith(const std::string& w, std::string_view end) {
    return w.size() >= end.size() && w.compare(w.size() - end.size(), end.size(), end) == 0;
}

// Counts runs of vowels as a rough syllable count, with y a vowel only after a consonant: "stop"
// gives 1, "yes" 1, "happy" 2 and "travel" 2.
int vowelGroups(const std::string& w) {
    int groups = 0;
    bool inVowel = false;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const bool v = isVowel(w[i]) || (w[i] == 'y' && i > 0 && !isVowel(w[i - 1]));
        if (v && !inVowel)
            ++groups;
        inVowel = v;
    }
    return groups;
}

// Ends consonant-vowel-consonant (the last not w, x or y): the final consonant may double.
bool endsCvc(const std::string& w) {
    const std::size_t n = w.size();
    if (n < 3)
        return false;
    const char last = w[n - 1];
    // The qu test stops a u after q from serving as the pattern's vowel. "stop" qualifies; "show",
    // "box" and "play" fail on their last letter, and "rain" fails because a vowel precedes its
    // vowel.
    return !isVowel(last) && last != 'w' && last != 'x' && last != 'y' && isVowel(w[n - 2]) &&
           !isVowel(w[n - 3]) && !(w[n - 3] == 'q' && w[n - 2] == 'u');
}

// Rule directness: a whole suffix beats a final e's short one (aid+ed over aide+d), which
// beats doubling, which beats a changed last letter.
enum Rule { Plain = 0, AfterE = 1, Doubled = 2, Changed = 3 };

struct Candidate {
    std::string form;
    Rule rule;
};

// Lists more forms than English uses, such as "hopeing" and "stoping". buildSplitPairs keeps only
// those that are dictionary words, so the extra spellings are filtered out there.
std::vector<Candidate> candidates(const std::string& b, bool adjective) {
    std::vector<Candidate> out;
    const std::size_t n = b.size();
    const char last = b[n - 1];
    // True for "carry" but not for "play", whose y follows a vowel.
    const bool consonantY = last == 'y' && !isVowel(b[n - 2]);
    const bool cvc = endsCvc(b);
    // A one-syllable word ending consonant-vowel-consonant always doubles (stop, stopped).
    const bool mustDouble = cvc && vowelGroups(b) == 1;
    // The stem drops the last letter, for the y-to-i and e-drop forms.
    const std::string stem = b.substr(0, n - 1);

    // -s / -es
    if (endsWith(b, "s") || endsWith(b, "x") || endsWith(b, "z") || endsWith(b, "ch") || endsWith(b, "sh")) {
        out.push_back({b + "es", Plain});
        // A doubled s or z plural is offered only for a consonant-vowel-consonant base: "gas"
        // gives both "gases" and "gasses".
        if (cvc && (last == 's' || last == 'z'))
            out.push_back({b + last + "es", Doubled});
    } else if (consonantY) {
        out.push_back({stem + "ies", Changed});
    } else {
        out.push_back({b + "s", Plain});
        // Words ending in o get both -s and -es ("gos", "goes"), and the dictionary test keeps
        // whichever exists.
        if (last == 'o')
            out.push_back({b + "es", Plain});
    }

    auto addSuffix = [&](std::string_view vowelSuffix, bool adjectiveOnly) {
        if (adjectiveOnly && !adjective)
            return;
        const std::string suffix(vowelSuffix);
        // For a base ending in e, nothing past this block is tried. "ing" yields the e-dropped
        // form as Changed ("hoping", or "dying" for an ie ending) and the whole form as Plain.
        // Other suffixes add all but their first letter, as AfterE.
        if (last == 'e') {
            if (suffix == "ing") {
                if (endsWith(b, "ie"))
                    out.push_back({b.substr(0, n - 2) + "ying", Changed});
                else
                    out.push_back({stem + "ing", Changed});
                out.push_back({b + "ing", Plain}); // seeing, singeing
            } else {
                out.push_back({b + suffix.substr(1), AfterE}); // hoped, later, latest
            }
            return;
        }
        // "carry" + "ed" gives "carried" as Changed, while "ing" falls through to the plain path
        // and gives "carrying".
        if (consonantY && suffix != "ing") {
            out.push_back({stem + "i" + suffix, Changed});
            return;
        }
        // A one-syllable CVC base gets only the doubled form ("stopped", never "stoped"). A longer
        // one gets both ("traveled", "travelled"), and the dictionary decides between them.
        if (!mustDouble)
            out.push_back({b + suffix, Plain});
        if (cvc)
            out.push_back({b + last + suffix, Doubled}); // stopped, travelled
        if (last == 'c')
            out.push_back({b + "k" + suffix, Doubled}); // panicked
    };
    addSuffix("ed", false);
    addSuffix("ing", false);
    addSuffix("er", true);
    addSuffix("est", true);
    return out;
}

} // namespace

// Only the first field of each line is used, and lemmas joined by '_' are skipped, so only single
// words count as adjectives.
std::set<std::string> readAdjectives(const std::filesystem::path& wordnetFolder) {
    std::set<std::string> adjectives;
    std::istringstream lines(readTextFile(wordnetFolder / "index.adj"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == ' ')
            continue; // licence header
        const std::string lemma = line.substr(0, line.find(' '));
        if (lemma.find('_') == std::string::npos)
            adjectives.insert(lemma);
    }
    return adjectives;
}

// Only the first two whitespace-separated fields are used: a line with one field is ignored, and
// any extra fields are too.
std::set<std::pair<std::string, std::string>> readSplitExceptions(const std::filesystem::path& file) {
    std::set<std::pair<std::string, std::string>> exceptions;
    std::istringstream lines(readTextFile(file));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string base, form;
        if (fields >> base >> form)
            exceptions.emplace(base, form);
    }
    return exceptions;
}

SplitPairs buildSplitPairs(const LeveledWords& words, const std::set<std::string>& adjectives,
                           const std::set<std::pair<std::string, std::string>>& exceptions) {
    struct Claim {
        std::string base;
        Rule rule;
    };
    // Keyed by form, so each form ends up with exactly one base.
    std::map<std::string, Claim> owner; // form -> chosen base
    for (const auto& [base, level] : words) {
        if (!isPlainLowerWord(base))
            continue;
        for (const Candidate& c : candidates(base, adjectives.contains(base))) {
            // A form is kept only when it is a dictionary word of its own and its pair is not an
            // exception.
            if (c.form == base || !words.contains(c.form) || exceptions.contains({base, c.form}))
                continue;
            // The first base to make a form claims it, and only a strictly better rule or a longer
            // base takes it over. Full ties therefore keep the alphabetically first base, since
            // words is a sorted map.
            auto [it, inserted] = owner.emplace(c.form, Claim{base, c.rule});
            if (inserted)
                continue;
            Claim& claim = it->second;
            // The most direct rule wins; between equals the longer base (axe over ax for axes).
            if (c.rule < claim.rule || (c.rule == claim.rule && base.size() > claim.base.size()))
                claim = Claim{base, c.rule};
        }
    }
    SplitPairs pairs;
    // Inverts the claims into base to forms, so every base that appears has at least one form.
    for (const auto& [form, claim] : owner)
        pairs[claim.base].insert(form);
    return pairs;
}

void keepHomophonesOnTheirLines(SplitPairs& pairs, const std::vector<std::vector<std::string>>& homophoneLines) {
    std::map<std::string, const std::vector<std::string>*> lineOf;
    // A word on more than one line keeps its first line, because emplace does not overwrite.
    for (const auto& line : homophoneLines)
        for (const auto& word : line)
            lineOf.emplace(word, &line);
    // Forms as they stand before any is dropped: the test asks what the base's line can show.
    const SplitPairs before = pairs;
    auto isFormOf = [&](const std::string& form, const std::string& base) {
        const auto it = before.find(base);
        return it != before.end() && it->second.contains(form);
    };
    // A form with no homophone line always stays, and a homophone form whose base has no line is
    // dropped. Otherwise every word on the form's line must be a snapshot form of some word on the
    // base's line. The form's own line includes the form itself, so the form must be covered too.
    for (auto& [base, forms] : pairs) {
        const auto baseLine = lineOf.find(base);
        std::erase_if(forms, [&](const std::string& form) {
            const auto formLine = lineOf.find(form);
            if (formLine == lineOf.end())
                return false;
            if (baseLine == lineOf.end())
                return true;
            for (const auto& sibling : *formLine->second) {
                bool covered = false;
                for (const auto& baseSibling : *baseLine->second)
                    covered = covered || isFormOf(sibling, baseSibling);
                if (!covered)
                    return true;
            }
            return false;
        });
    }
    // Bases left with no forms are removed, so pairCount and halfText see only real blocks.
    std::erase_if(pairs, [](const auto& entry) { return entry.second.empty(); });
}

std::size_t pairCount(const SplitPairs& pairs) {
    std::size_t count = 0;
    for (const auto& [base, forms] : pairs)
        count += forms.size();
    return count;
}

// A base "stop" with forms "stopped", "stopping" and "stops" gives
// "#stop\r\nstopped\r\nstopping\r\nstops\r\n#stop\r\n", with the forms in set order.
std::string halfText(const SplitPairs& pairs) {
    std::string text;
    for (const auto& [base, forms] : pairs) {
        if (forms.empty())
            continue;
        text += "#" + base + "\r\n";
        for (const auto& form : forms)
            text += form + "\r\n";
        text += "#" + base + "\r\n";
    }
    return text;
}

} // namespace qmdata
