#pragma once

class TInfo2Item;

// Asks the user for an entry's second password (the window shows "Second Password Required"). Returns true when
// the user entered the right password, which leaves the entry unlocked for the rest of the run; false when the
// user cancelled. A wrong password is the prompt's own business: it says "Invalid password." and asks again.
class ISecondPasswordPrompt
{
public:
    virtual ~ISecondPasswordPrompt() = default;
    virtual bool AskSecondPassword(TInfo2Item& entry) = 0;
};
