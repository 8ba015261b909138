#pragma once

#include "platform/rtl/Clock.h"
#include "platform/rtl/DateText.h"
#include "platform/rtl/Money.h"

#include <gtest/gtest.h>
#include <ostream>

namespace fb {
inline void PrintTo(Money m, std::ostream* os)
{
    *os << m.toGeneralString().toStdString();
}
} // namespace fb

namespace fb::test {

inline Money money(const char* text)
{
    return *Money::parse(QString::fromLatin1(text));
}

/** Leaves the process-wide short date format and the clock as it found them. */
class ProcessStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShortDateFormat::restoreDefault();
        Clock::reset();
    }
    void TearDown() override
    {
        ShortDateFormat::restoreDefault();
        Clock::reset();
    }
    static void setToday(QDate day)
    {
        Clock::setNow([day] { return QDateTime(day, QTime(12, 0)); });
    }
};

} // namespace fb::test
