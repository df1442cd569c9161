/*
 * Tests the Windows-1252 text conversions. Each byte from 1 to 255 must become one character and
 * come back unchanged with the ok flag set. Characters outside the code page must come back as the
 * replacement byte and clear the flag.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

namespace text_codec = qm::platform::text_codec;

TEST(TextCodec, EveryDefinedByteRoundTrips)
{
    for (int b = 1; b < 256; ++b) {
        const std::string in(1, static_cast<char>(b));
        const QString u = text_codec::fromCp1252(in);
        ASSERT_EQ(u.size(), 1);
        bool ok = false;
        EXPECT_EQ(text_codec::toCp1252(u, '?', &ok), in) << b;
        EXPECT_TRUE(ok);
    }
}

TEST(TextCodec, KnownCharactersAndUnencodableOnes)
{
    EXPECT_EQ(text_codec::fromCp1252(std::string("\x80\x92\xa3\xe9", 4)),
              QString::fromUtf8("€’£é"));
    bool ok = true;
    EXPECT_EQ(text_codec::toCp1252(QString::fromUtf8("caf\u00e9 \u4e2d\U0001F600!"), '?', &ok),
              std::string("caf\xe9 ?") + "?!");
    EXPECT_FALSE(ok);
}
