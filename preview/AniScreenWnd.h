#pragma once

// The drawing surface of a preview, as the application's clock sees it:
// every 100 ms it is told to step on.
class CAniScreenWnd {
public:
    virtual ~CAniScreenWnd() = default;
    virtual void Tick() = 0;
};
