#pragma once

class CArchive;

// Root of the objects that serialize themselves.
class CObject {
public:
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
};
