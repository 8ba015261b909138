#pragma once

#include <functional>

namespace fb::os {

/**
 * Whether the computer has a network connection at all (a LAN or modem link that is up); it says
 * nothing about whether a particular server can be reached.
 */
bool isOnline();

/** The source isOnline() asks; tests replace it. */
class InternetCheck
{
public:
    static bool isOnline() { return os::isOnline(); }
    /** The operating system's own answer, whatever source is installed. */
    static bool systemIsOnline();
    /** Replaces the source; an empty function returns to the operating system. */
    static void setSource(std::function<bool()> source);
    static void reset();
};

} // namespace fb::os
