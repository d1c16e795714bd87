#pragma once

// Fuzz targets hand the readers a real file: the readers take paths, and
// the file layer is part of what is tested. Files live in memory-backed
// /dev/shm where it exists, one set per process.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

inline std::set<std::string>& FuzzPaths()
{
    static std::set<std::string> s_paths;
    return s_paths;
}

inline std::string FuzzPath(const char* pszName)
{
    static const std::string s_strDir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string strPath = s_strDir + "/pomrel-fuzz-" + std::to_string(getpid()) + "-" + pszName;
    FuzzPaths().insert(strPath);
    return strPath;
}

// Removes every file the targets made in this process.
inline void RemoveFuzzFiles()
{
    for (const std::string& strPath : FuzzPaths())
        std::remove(strPath.c_str());
}

inline std::string WriteFuzzFile(const char* pszName, const uint8_t* pData, size_t nSize)
{
    std::string strPath = FuzzPath(pszName);
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        std::abort();
    if (nSize && std::fwrite(pData, 1, nSize, pFile) != nSize)
        std::abort();
    std::fclose(pFile);
    return strPath;
}

inline std::string ReadFuzzFile(const std::string& strPath)
{
    std::string strBytes;
    FILE* pFile = std::fopen(strPath.c_str(), "rb");
    if (!pFile)
        return strBytes;
    char ab[4096];
    size_t n;
    while ((n = std::fread(ab, 1, sizeof ab, pFile)) > 0)
        strBytes.append(ab, n);
    std::fclose(pFile);
    return strBytes;
}

// A property that does not hold is a finding like a crash: the fuzzer
// aborts on it, the regression test reports it as a failure.
[[noreturn]] void FuzzCheckFailed(const char* pszCondition, const char* pszFile, int nLine);

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond))                                                                               \
            FuzzCheckFailed(#cond, __FILE__, __LINE__);                                            \
    } while (0)

// The libFuzzer entry point of a target, only in the fuzz build.
#ifdef POMREL_FUZZ_ENTRY_POINTS
#define POMREL_FUZZ_TARGET(function)                                                               \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)                      \
    {                                                                                              \
        function(pData, nSize);                                                                    \
        return 0;                                                                                  \
    }                                                                                              \
    [[noreturn]] void FuzzCheckFailed(const char* pszCondition, const char* pszFile, int nLine)    \
    {                                                                                              \
        std::fprintf(stderr, "check failed: %s (%s:%d)\n", pszCondition, pszFile, nLine);          \
        std::abort();                                                                              \
    }
#else
#define POMREL_FUZZ_TARGET(function)
#endif
