/*
 * Gives tests a temporary folder that lives as long as its CScratchDir object, and byte vectors to
 * fill, save and load files with. The Put functions append to the end of a vector, so the order of
 * calls is the layout of the data; the Get functions read a value back at a given offset.
 */
#pragma once

// Small helpers shared by the core tests: a scratch folder and whole-file
// reading and writing.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A fresh folder for one test, removed with everything in it afterwards.
class CScratchDir {
public:
    CScratchDir()
    {
        // mkdtemp writes the generated name over the X's, so it needs a string it may change.
        std::string strTemplate =
            (std::filesystem::temp_directory_path() / "pomrel-test-XXXXXX").string();
        if (::mkdtemp(strTemplate.data()) == nullptr)
            std::abort();
        m_path = strTemplate;
    }
    ~CScratchDir()
    {
        // The overload with an error code doesn't throw on a failed removal, which matters in a
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder while the other object still uses it.
    CScratchDir(const CScratchDir&) = delete;
    CScratchDir& operator=(const CScratchDir&) = delete;

    std::string Path(const std::string& strName) const { return (m_path / strName).string(); }
    const std::filesystem::path& Root() const { return m_path; }
    // Names of the entries in the folder, to show that nothing was left behind.
    std::vector<std::string> Entries() const
    {
        // Direct entries only, in whatever order the system lists them, so sort before comparing
        // several names.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

inline Bytes ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes. A file that can't be opened reads as an empty
    // vector, just like an empty file.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& strPath, const Bytes& bytes)
{
    std::ofstream out(strPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline bool FileExists(const std::string& strPath)
{
    return std::filesystem::exists(strPath);
}

// Little-endian builders for hand-made fixtures.
inline void PutU16(Bytes& b, uint32_t n)
{
    // Only the low 16 bits are stored: 0x12345 becomes 45 23.
    b.push_back(static_cast<uint8_t>(n));
    b.push_back(static_cast<uint8_t>(n >> 8));
}

inline void PutU32(Bytes& b, uint32_t n)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(n >> (8 * i)));
}

inline void PutText(Bytes& b, const std::string& str)
{
    // Adds neither a length nor a terminating zero.
    b.insert(b.end(), str.begin(), str.end());
}

inline uint32_t GetU16(const Bytes& b, size_t nOffset)
{
    // The caller must make sure that nOffset + 1 is inside the vector; nothing is checked here.
    return b[nOffset] | (b[nOffset + 1] << 8);
}

inline uint32_t GetU32(const Bytes& b, size_t nOffset)
{
    // The top byte is widened to unsigned first: as a promoted int, 0x80 or more shifted by 24
    // would reach the sign bit.
    return b[nOffset] | (b[nOffset + 1] << 8) | (b[nOffset + 2] << 16) |
           (static_cast<uint32_t>(b[nOffset + 3]) << 24);
}
