#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A small JSON writer: objects and arrays nest, commas are placed for the
// caller. Strings must be UTF-8.
class CJsonWriter {
public:
    CJsonWriter& BeginObject(const char* pszKey = nullptr);
    CJsonWriter& EndObject();
    CJsonWriter& BeginArray(const char* pszKey = nullptr);
    CJsonWriter& EndArray();
    CJsonWriter& String(const char* pszKey, const std::string& strValue);
    CJsonWriter& Number(const char* pszKey, long long nValue);
    CJsonWriter& Bool(const char* pszKey, bool bValue);
    CJsonWriter& Null(const char* pszKey);
    // Array elements.
    CJsonWriter& Number(long long nValue) { return Number(nullptr, nValue); }

    const std::string& Text() const { return m_strText; }

private:
    void Key(const char* pszKey);
    static std::string Quote(const std::string& str);

    std::string m_strText;
    std::vector<bool> m_abFirst; // per open container: nothing written yet
};

// Lower-case hex digits of a byte block.
std::string Hex(const uint8_t* pBytes, size_t nCount);
std::string Hex(const std::string& strBytes);
// Shift-JIS bytes as UTF-8; bytes that do not decode become U+FFFD.
std::string Cp932ToUtf8(const std::string& strBytes);
