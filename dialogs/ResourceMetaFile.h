#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

#include "core/framework/Object.h"
#include "core/framework/Types.h"

class QPainter;
class CMetaFileMapping;

// A picture compiled into the program: an Aldus placeable metafile, that is a
// 22-byte placeable header, then a standard metafile (its 18-byte header and
// its records).
class CResourceMetaFile : public CObject {
public:
    static constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
    static constexpr int kPlaceableHeaderSize = 22;
    static constexpr int kMetaHeaderSize = 18;

    // Finds the picture resource of that name (letters of either case) and
    // loads it as LoadFromBytes does.
    bool LoadFromResource(const QString& strName);
    // Holds the metafile of a resource's bytes; false, holding none, when
    // the key differs or the bytes are fewer than the header says.
    bool LoadFromBytes(const QByteArray& resource);
    void Clear() { m_metaFile.clear(); }

    bool IsLoaded() const { return !m_metaFile.isEmpty(); }
    // The placeable header's bounding box, in the picture's units.
    CRect GetBounds() const;
    const std::array<uint8_t, kPlaceableHeaderSize>& PlaceableHeader() const
    {
        return m_abPlaceable;
    }
    const std::array<uint8_t, kMetaHeaderSize>& MetaFileHeader() const { return m_abMetaHeader; }
    // The metafile header and records; empty when none is held.
    const QByteArray& MetaFileBits() const { return m_metaFile; }

    // Plays the held metafile from a mapping; false when none is held or a
    // record did not fit.
    bool Play(QPainter& painter, const CMetaFileMapping& mapping) const;

    // The resource path of a picture's name; empty for a name that cannot
    // be one.
    static QString ResourcePath(const QString& strName);

private:
    std::array<uint8_t, kPlaceableHeaderSize> m_abPlaceable{};
    std::array<uint8_t, kMetaHeaderSize> m_abMetaHeader{};
    QByteArray m_metaFile;
};
