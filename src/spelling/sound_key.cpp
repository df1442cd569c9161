/*
 * Turns a word into a short sound key so that spellings which sound alike share one. The word is
 * cut to lower-case a-z with silent starts and a final mb trimmed, and a known ending is set aside
 * as two codes. The rest is then walked left to right into one-character codes, and vowels count
 * only as a leading A. Every code goes through put, which never writes the same code twice in a
 * row.
 */
#include "spelling/sound_key.h"

#include "spelling/windows1252.h"

namespace qm::spelling {

namespace {

bool isVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool startsWith(std::string_view s, std::size_t at, std::string_view part)
{
    return s.substr(at, part.size()) == part;
}

bool endsWith(std::string_view s, std::string_view part)
{
    return s.size() >= part.size() && s.substr(s.size() - part.size()) == part;
}

// The letters a-z of the word in lower case, with the silent starts and the final mb trimmed.
std::string plainLetters(std::string_view word)
{
    std::string w;
    w.reserve(word.size());
    for (char c : word) {
        const char l = lowerCase1252(c);
        if (l >= 'a' && l <= 'z')
            w.push_back(l);
    }
    for (std::string_view silent : {"kn", "gn", "pn", "wr", "ps", "wh"}) {
        if (w.size() > 2 && startsWith(w, 0, silent)) {
            // For "wh" the h goes and the w stays; otherwise the first letter goes, so "knit"
            // becomes "nit". Two-letter words are left whole.
            w.erase(silent == "wh" ? 1 : 0, 1);
            break;
        }
    }
    // A final b after m is silent: "climb" becomes "clim", while shorter words keep it.
    if (w.size() > 3 && endsWith(w, "mb"))
        w.pop_back();
    return w;
}

} // namespace

std::string soundKey(std::string_view word)
{
    std::string w = plainLetters(word);
    // Endings that sound alike whatever their spelling; the codes stand for their consonants.
    std::string ending;
    for (auto [spelt, sound] : {std::pair<std::string_view, std::string_view>{"tion", "XN"},
                                {"sion", "XN"},
                                {"cian", "XN"},
                                {"tious", "XS"},
                                {"cious", "XS"},
                                {"ture", "CR"},
                                {"cher", "CR"}}) {
        // The ending must leave at least one letter: "nation" becomes "na" plus XN, but "tion"
        // alone is not cut. The first match in list order wins.
        if (w.size() > spelt.size() && endsWith(w, spelt)) {
            w.resize(w.size() - spelt.size());
            ending = sound;
            break;
        }
    }

    std::string key;
    // Repeats collapse, so "ll" gives one L. Trace of "nation": the stem "na" gives N (its a is
    // not first), then the ending adds X and N, giving "NXN".
    auto put = [&key](char code) {
        if (key.empty() || key.back() != code)
            key.push_back(code);
    };
    const std::size_t n = w.size();
    std::size_t i = 0;
    while (i < n) {
        const char c = w[i];
        const char next = i + 1 < n ? w[i + 1] : '\0';
        const bool first = key.empty() && i == 0;
        // Groups whose gh is silent: the vowel before it stays a vowel.
        if (startsWith(w, i, "ough") || startsWith(w, i, "augh")) {
            if (first)
                put('A');
            i += 4;
            continue;
        }
        if (startsWith(w, i, "igh")) {
            if (first)
                put('A');
            i += 3;
            continue;
        }
        // A y after the first letter and not before a vowel is a vowel sound, as in "happy";
        // otherwise it gives Y, as in "yes" or "beyond".
        if (isVowel(c) || (c == 'y' && !first && !isVowel(next))) {
            if (first)
                put('A');
            ++i;
            continue;
        }
        std::size_t used = 1;
        switch (c) {
            case 'b': put('B'); break;
            case 'c':
                // ch gives C and ck gives K, each using both letters; c before e, i or y gives S.
                if (startsWith(w, i, "ch")) {
                    put('C');
                    used = 2;
                } else if (next == 'k') {
                    put('K');
                    used = 2;
                } else if (next == 'e' || next == 'i' || next == 'y') {
                    put('S');
                } else {
                    put('K');
                }
                break;
            case 'd':
                // dg is a single J, so "edge" gives A, then J, and the final e gives nothing.
                if (next == 'g') {
                    put('J');
                    used = 2;
                } else {
                    put('T');
                }
                break;
            case 'f': put('F'); break;
            case 'g':
                // gh uses both letters and is heard as G only at the word's start, as in "ghost".
                if (next == 'h') {
                    if (first)
                        put('G');
                    used = 2;
                } else if (next == 'e' || next == 'i' || next == 'y') {
                    put('J');
                } else {
                    put('G');
                }
                break;
            case 'h':
                // Heard only before a vowel.
                if (isVowel(next))
                    put('H');
                break;
            case 'j': put('J'); break;
            case 'k': put('K'); break;
            case 'l': put('L'); break;
            case 'm': put('M'); break;
            case 'n': put('N'); break;
            case 'p':
                if (next == 'h') {
                    put('F');
                    used = 2;
                } else {
                    put('P');
                }
                break;
            // q is always K, and a following u is taken with it as W, so "queen" gives KWN.
            case 'q':
                put('K');
                if (next == 'u') {
                    put('W');
                    used = 2;
                }
                break;
            case 'r': put('R'); break;
            case 's':
                // "sch" gives S then K, as in "school" (SKL); "sh" alone gives X.
                if (startsWith(w, i, "sch")) {
                    put('S');
                    put('K');
                    used = 3;
                } else if (next == 'h') {
                    put('X');
                    used = 2;
                } else {
                    put('S');
                }
                break;
            case 't':
                if (startsWith(w, i, "tch")) {
                    put('C');
                    used = 3;
                } else if (next == 'h') {
                    put('0');
                    used = 2;
                } else {
                    put('T');
                }
                break;
            case 'v': put('V'); break;
            case 'w':
                if (isVowel(next))
                    put('W');
                break;
            case 'x':
                put('K');
                put('S');
                break;
            case 'y': put('Y'); break;
            case 'z': put('S'); break;
            default: break;
        }
        i += used;
    }
    // The ending's codes also pass through put, so a stem that ends in the same code does not
    // double it.
    for (char code : ending)
        put(code);
    return key;
}

} // namespace qm::spelling
