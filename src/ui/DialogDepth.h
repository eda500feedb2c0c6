#pragma once

// Counts the modal dialogs the window is showing. While it is above zero the add-on bridge raises no prompts of its
// own. Never goes below zero, so an extra lower after an error cannot hide a dialog that is still open.
class TDialogDepth
{
public:
    int value() const { return FDepth; }
    void raise() { ++FDepth; }
    void lower()
    {
        if (FDepth > 0)
            --FDepth;
    }

private:
    int FDepth = 0;
};

// Raises the depth for its lifetime, so every exit path lowers it again.
class TDialogDepthGuard
{
public:
    explicit TDialogDepthGuard(TDialogDepth& depth) : FDepth(depth) { FDepth.raise(); }
    TDialogDepthGuard(const TDialogDepthGuard&) = delete;
    TDialogDepthGuard& operator=(const TDialogDepthGuard&) = delete;
    ~TDialogDepthGuard() { FDepth.lower(); }

private:
    TDialogDepth& FDepth;
};
