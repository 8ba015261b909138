#pragma once

namespace fb::ui {

/**
 * The hourglass for the life of a scope: shown on construction, the previous cursor restored on
 * destruction, also when an error leaves the scope. Nested instances stack.
 */
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace fb::ui
