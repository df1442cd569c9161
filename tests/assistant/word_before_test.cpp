// The word before a mistake, as the ranking of its suggestions is given it.
#include "assistant/word_before.h"

#include <gtest/gtest.h>

namespace {

using qm::assistant::wordBefore;

TEST(WordBefore, OnlyAWordPartedFromTheMistakeBySpaces)
{
    struct Case {
        const char16_t* before;
        const char16_t* word;
    };
    const Case cases[] = {
        {u"I like to ", u"to"},
        {u"I like to\t", u"to"},
        {u"I like to  \u00a0", u"to"},
        {u"the dogs' ", u"dogs"},
        {u"I don't ", u"don't"},
        {u"I don\u2019t ", u"don\u2019t"},
        {u"caf\u00e9 ", u"caf\u00e9"},
        {u"He said \"the ", u"the"},
        {u"(the ", u"the"},
        {u"the ", u"the"},
        {u"", u""}, // the start of the document
        {u"   ", u""},
        {u"It was late. ", u""}, // a new sentence
        {u"Yes, ", u""},         // after a comma
        {u"The end\u2029", u""}, // a new paragraph
        {u"The end\n", u""},
        {u"I have 3 ", u""},   // after a number
        {u"I have 3rd ", u""}, // a word joined to a number
        {u"see e-mail ", u""}, // joined to a mark
    };
    for (const Case& c : cases)
        EXPECT_EQ(wordBefore(QString::fromUtf16(c.before)), QString::fromUtf16(c.word))
            << QString::fromUtf16(c.before).toStdString();
}

TEST(WordBefore, AWordCutOffByTheReachIsNoWord)
{
    const QString cut(qm::assistant::kWordBeforeReach, u'a');
    EXPECT_EQ(wordBefore(cut + u' '), QString());
    EXPECT_EQ(wordBefore(QString(u' ') + QString(qm::assistant::kWordBeforeReach - 3, u'a') + u' '),
              QString(qm::assistant::kWordBeforeReach - 3, u'a'));
}

} // namespace
