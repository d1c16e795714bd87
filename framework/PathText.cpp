#include "framework/PathText.h"

#include <QDir>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

constexpr char16_t kEscapeBase = 0xDC00;
constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the well-formed UTF-8 sequence at p, or 0 when the byte
// there starts none (a stray continuation byte, an overlong form, a
// surrogate, past U+10FFFF, or cut short).
size_t Utf8SequenceAt(const unsigned char* p, size_t nLeft)
{
    const unsigned char c = p[0];
    if (c < 0x80)
        return 1;
    size_t nLength = 0;
    uint32_t nCode = 0;
    uint32_t nLeast = 0;
    if ((c & 0xE0) == 0xC0) {
        nLength = 2;
        nCode = c & 0x1Fu;
        nLeast = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        nLength = 3;
        nCode = c & 0x0Fu;
        nLeast = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        nLength = 4;
        nCode = c & 0x07u;
        nLeast = 0x10000;
    } else {
        return 0;
    }
    if (nLength > nLeft)
        return 0;
    for (size_t i = 1; i < nLength; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        nCode = (nCode << 6) | (p[i] & 0x3Fu);
    }
    if (nCode < nLeast || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
        return 0;
    return nLength;
}

} // namespace

QString DecodePath(const std::string& strPath)
{
    const auto* p = reinterpret_cast<const unsigned char*>(strPath.data());
    const size_t nSize = strPath.size();
    QString str;
    size_t nRun = 0; // where the current run of UTF-8 began
    size_t nAt = 0;
    while (nAt < nSize) {
        if (size_t n = Utf8SequenceAt(p + nAt, nSize - nAt)) {
            nAt += n;
            continue;
        }
        str += QString::fromUtf8(strPath.data() + nRun, static_cast<qsizetype>(nAt - nRun));
        str += QChar(static_cast<char16_t>(kEscapeBase + p[nAt]));
        nRun = ++nAt;
    }
    str += QString::fromUtf8(strPath.data() + nRun, static_cast<qsizetype>(nAt - nRun));
    return str;
}

std::string EncodePath(const QString& strPath)
{
    std::string str;
    qsizetype nRun = 0;
    for (qsizetype i = 0; i < strPath.size(); ++i) {
        const char16_t c = strPath[i].unicode();
        // A lone low surrogate: a byte kept; one after a high surrogate is
        // half of a character.
        if (c < kFirstEscape || c > kLastEscape || (i > 0 && strPath[i - 1].isHighSurrogate()))
            continue;
        str += strPath.mid(nRun, i - nRun).toUtf8().toStdString();
        str += static_cast<char>(c - kEscapeBase);
        nRun = i + 1;
    }
    str += strPath.mid(nRun).toUtf8().toStdString();
    return str;
}

QString AbsolutePath(const QString& strPath)
{
    if (QDir::isAbsolutePath(strPath))
        return strPath;
    std::vector<char> folder(4096);
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return QDir::current().absoluteFilePath(strPath);
        folder.resize(folder.size() * 2);
    }
    return QDir::cleanPath(DecodePath(folder.data()) + QLatin1Char('/') + strPath);
}
