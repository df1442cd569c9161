#include "speech/word_highlight.h"

#include <gtest/gtest.h>

using namespace qm::speech;

namespace {

struct Case {
    const char* text;
    int base, offset, length;
    const char* shown; // the selected text; nullptr: nothing
};

class WordHighlight : public ::testing::TestWithParam<Case> {};

TEST_P(WordHighlight, SelectsTheSpokenWords)
{
    const Case& c = GetParam();
    const QString text = QString::fromUtf8(c.text);
    const auto r = highlightRange(text, c.base, c.offset, c.length);
    if (!c.shown) {
        EXPECT_FALSE(r);
        return;
    }
    ASSERT_TRUE(r);
    EXPECT_EQ(text.mid(r->start, r->end - r->start), QString::fromUtf8(c.shown));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WordHighlight,
    ::testing::Values(
        Case{"The cat sat.", 0, 4, 4, "cat "},                 // one word and the space after it
        Case{"It's on the hill", 0, 0, 5, "It's "},            // apostrophes belong to the word
        Case{"It's on the hill", 0, 5, 7, "on the "},          // two words spoken as one event
        Case{"Go on, then", 0, 3, 4, "on,"},                   // the stop after the word
        Case{"Big dog", 0, 4, 3, "dog"},                       // at the end of the text
        Case{"Start here. The end", 12, 4, 4, "end"},          // relative to where speaking began
        Case{"a \xE2\x80\x9C" "café\xE2\x80\x9D in", 0, 2, 7, "\xE2\x80\x9C" "café\xE2\x80\x9D"},
        Case{"x", 0, 5, 1, nullptr},                           // beyond the text: nothing
        Case{"word", 0, 0, 0, "word"}));                       // no length: the spoken word

} // namespace
