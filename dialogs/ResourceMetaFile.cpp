#include "dialogs/ResourceMetaFile.h"

#include <QFile>
#include <QtEndian>

#include <cstring>

#include "dialogs/MetaFilePlayer.h"

// Outside any namespace, as the resource initialiser must be named.
static void InitPictureResources()
{
    // A static library's resources are kept by the linker only when named.
    static const bool s_bDone = [] {
        Q_INIT_RESOURCE(picture);
        return true;
    }();
    (void)s_bDone;
}

namespace {

constexpr int kMetaSizeOffset = 6; // in the metafile header, in 16-bit words

int16_t Signed16(const uint8_t* p)
{
    return qFromLittleEndian<qint16>(p);
}

} // namespace

QString CResourceMetaFile::ResourcePath(const QString& strName)
{
    // Resource names do not name folders.
    if (strName.isEmpty() || strName.contains(u'/') || strName.contains(u'\\'))
        return {};
    return QStringLiteral(":/metafile/") + strName.toUpper() + QStringLiteral(".wmf");
}

bool CResourceMetaFile::LoadFromResource(const QString& strName)
{
    Clear();
    InitPictureResources();
    const QString strPath = ResourcePath(strName);
    if (strPath.isEmpty())
        return false;
    QFile file(strPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadFromBytes(file.readAll());
}

bool CResourceMetaFile::LoadFromBytes(const QByteArray& resource)
{
    Clear();
    const auto* pData = reinterpret_cast<const uint8_t*>(resource.constData());
    const qsizetype nSize = resource.size();
    if (nSize < kPlaceableHeaderSize)
        return false;
    std::memcpy(m_abPlaceable.data(), pData, kPlaceableHeaderSize);
    if (qFromLittleEndian<quint32>(pData) != kPlaceableKey)
        return false;
    if (nSize < kPlaceableHeaderSize + kMetaHeaderSize)
        return false;
    std::memcpy(m_abMetaHeader.data(), pData + kPlaceableHeaderSize, kMetaHeaderSize);

    // The size counts the metafile header too; a metafile smaller than its
    // header cannot be played.
    const qint64 nBytes =
        2 * qint64{qFromLittleEndian<quint32>(m_abMetaHeader.data() + kMetaSizeOffset)};
    if (nBytes < kMetaHeaderSize || nBytes > nSize - kPlaceableHeaderSize)
        return false;
    m_metaFile = resource.mid(kPlaceableHeaderSize, nBytes);
    return true;
}

CRect CResourceMetaFile::GetBounds() const
{
    const uint8_t* p = m_abPlaceable.data();
    return {Signed16(p + 6), Signed16(p + 8), Signed16(p + 10), Signed16(p + 12)};
}

bool CResourceMetaFile::Play(QPainter& painter, const CMetaFileMapping& mapping) const
{
    if (!IsLoaded())
        return false;
    CMetaFilePlayer player(painter, mapping);
    return player.Play(m_metaFile);
}
