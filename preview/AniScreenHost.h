#pragma once

// What the application offers the animation screens: a list they join
// while they exist, which its clock steps on while one of them plays.

class CAniScreenWnd;

class IAniScreenHost {
public:
    virtual ~IAniScreenHost() = default;
    virtual void AddAnimationScreen(CAniScreenWnd* pScreen) = 0;
    virtual void RemoveAnimationScreen(CAniScreenWnd* pScreen) = 0;
    // A screen started or stopped playing.
    virtual void UpdateAnimationClock() = 0;
};
