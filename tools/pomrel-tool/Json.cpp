#include "Json.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>

CJsonWriter& CJsonWriter::BeginObject(const char* pszKey)
{
    Key(pszKey);
    m_strText += '{';
    m_abFirst.push_back(true);
    return *this;
}

CJsonWriter& CJsonWriter::EndObject()
{
    m_strText += '}';
    m_abFirst.pop_back();
    return *this;
}

CJsonWriter& CJsonWriter::BeginArray(const char* pszKey)
{
    Key(pszKey);
    m_strText += '[';
    m_abFirst.push_back(true);
    return *this;
}

CJsonWriter& CJsonWriter::EndArray()
{
    m_strText += ']';
    m_abFirst.pop_back();
    return *this;
}

CJsonWriter& CJsonWriter::String(const char* pszKey, const std::string& strValue)
{
    Key(pszKey);
    m_strText += Quote(strValue);
    return *this;
}

CJsonWriter& CJsonWriter::Number(const char* pszKey, long long nValue)
{
    Key(pszKey);
    m_strText += std::to_string(nValue);
    return *this;
}

CJsonWriter& CJsonWriter::Bool(const char* pszKey, bool bValue)
{
    Key(pszKey);
    m_strText += bValue ? "true" : "false";
    return *this;
}

CJsonWriter& CJsonWriter::Null(const char* pszKey)
{
    Key(pszKey);
    m_strText += "null";
    return *this;
}

void CJsonWriter::Key(const char* pszKey)
{
    if (!m_abFirst.empty()) {
        if (!m_abFirst.back())
            m_strText += ',';
        m_abFirst.back() = false;
    }
    if (pszKey) {
        m_strText += Quote(pszKey);
        m_strText += ':';
    }
}

std::string CJsonWriter::Quote(const std::string& str)
{
    std::string strOut = "\"";
    for (unsigned char c : str) {
        switch (c) {
        case '"':
            strOut += "\\\"";
            break;
        case '\\':
            strOut += "\\\\";
            break;
        case '\n':
            strOut += "\\n";
            break;
        case '\r':
            strOut += "\\r";
            break;
        case '\t':
            strOut += "\\t";
            break;
        default:
            if (c < 0x20) {
                char szEscape[8];
                std::snprintf(szEscape, sizeof szEscape, "\\u%04x", c);
                strOut += szEscape;
            } else {
                strOut += static_cast<char>(c);
            }
        }
    }
    return strOut + "\"";
}

std::string Hex(const uint8_t* pBytes, size_t nCount)
{
    static const char s_szDigits[] = "0123456789abcdef";
    std::string strHex;
    strHex.reserve(2 * nCount);
    for (size_t i = 0; i < nCount; ++i) {
        strHex += s_szDigits[pBytes[i] >> 4];
        strHex += s_szDigits[pBytes[i] & 15];
    }
    return strHex;
}

std::string Hex(const std::string& strBytes)
{
    return Hex(reinterpret_cast<const uint8_t*>(strBytes.data()), strBytes.size());
}

std::string Cp932ToUtf8(const std::string& strBytes)
{
    iconv_t cd = ::iconv_open("UTF-8", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return strBytes;
    std::string strOut;
    char* pIn = const_cast<char*>(strBytes.data());
    size_t nIn = strBytes.size();
    char szBuffer[256];
    while (nIn > 0) {
        char* pOut = szBuffer;
        size_t nOut = sizeof szBuffer;
        size_t nResult = ::iconv(cd, &pIn, &nIn, &pOut, &nOut);
        strOut.append(szBuffer, static_cast<size_t>(pOut - szBuffer));
        if (nResult == static_cast<size_t>(-1) && errno != E2BIG) {
            strOut += "\xEF\xBF\xBD"; // an undecodable byte
            ++pIn;
            --nIn;
        }
    }
    ::iconv_close(cd);
    return strOut;
}
