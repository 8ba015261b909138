#include "platform/ui/EditMask.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using fb::ui::EditMask;

TEST(EditMask, BecomesAQtInputMaskAndReadsTheValueBack)
{
    const EditMask date(u"!99/99/00;1;_");
    EXPECT_EQ(date.inputMask(), QStringLiteral("00/00/99;_"));
    EXPECT_EQ(date.value(u"01/03/24"), QStringLiteral("01/03/24"));
    EXPECT_EQ(date.value(u"1_/3_/24"), QStringLiteral("1/3/24"));
    EXPECT_EQ(date.value(u"__/__/__"), QString()); // nothing typed: no value

    // Literals left out of the value, another blank, letters, escapes and Qt's own signs.
    const EditMask code(u">LL-\\0a#;0; ");
    EXPECT_EQ(code.inputMask(), QStringLiteral(">AA-\\0n#; "));
    EXPECT_EQ(code.value(u"AB-0x5"), QStringLiteral("ABx5"));
    EXPECT_EQ(EditMask(u"99 h;1;*").inputMask(), QStringLiteral("00 \\h;*"));
    EXPECT_TRUE(EditMask(u"").isEmpty());
}

TEST(EditMask, LaysABareEntryIntoItsPlacesAndLeavesAnyOtherTextAsTyped)
{
    const EditMask date(u"!99/99/00;1;_");
    EXPECT_EQ(date.laidOver(u"290208"), QStringLiteral("29/02/08"));
    // Anything else is the field's to read or refuse, nothing dropped.
    for (const char16_t* typed :
         {u"29/02/2008", u"29022008", u"2902", u"abc", u"-5", u"", u"1.2.3"})
        EXPECT_EQ(date.laidOver(typed), QString::fromUtf16(typed));
    EXPECT_EQ(EditMask(u">LL-\\0a#;0; ").laidOver(u"ABx5"), QStringLiteral("ABx5"));
    EXPECT_EQ(EditMask(u"LL-00;1;_").laidOver(u"AB12"), QStringLiteral("AB-12"));
}
