// A stand-in for an outside icon and cursor editor, run by the tests as a
// real program. The file it is given always comes last.
//
//   fake-stock-editor edit LOG [WORDS...] FILE
//       waits a little (the caller's clock should tick meanwhile), writes
//       every argument after LOG to LOG, one per line, then inverts the XOR
//       bits of the image and moves the hotspot in the file itself
//   fake-stock-editor handoff MARK FILE
//       passes the file to "another copy" that keeps running, and ends at
//       once; that copy writes MARK when FILE has gone
//   fake-stock-editor leave FILE
//       ends without saving

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr long kXorOffset = 6 + 16 + 40 + 8;
constexpr long kMaskSize = 128;
constexpr long kHotspotOffset = 10;

int Edit(const std::string& strLog, const std::vector<std::string>& words)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    {
        std::ofstream log(strLog);
        for (const std::string& strWord : words)
            log << strWord << "\n";
    }
    std::fstream file(words.back(), std::ios::in | std::ios::out | std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (static_cast<long>(bytes.size()) < kXorOffset + kMaskSize)
        return 1;
    for (long i = 0; i < kMaskSize; ++i)
        bytes[static_cast<size_t>(kXorOffset + i)] ^= '\xff';
    bytes[kHotspotOffset] = 9;
    bytes[kHotspotOffset + 2] = 9;
    file.clear();
    file.seekp(0);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file ? 0 : 1;
}

int HandOff(const std::string& strMark, const std::string& strFile)
{
    pid_t pid = ::fork();
    if (pid != 0)
        return pid < 0 ? 1 : 0;
    ::setsid();
    struct stat st;
    for (int i = 0; i < 500 && ::lstat(strFile.c_str(), &st) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ofstream(strMark) << (::lstat(strFile.c_str(), &st) == 0 ? "still there" : "gone");
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() >= 3 && args[0] == "edit")
        return Edit(args[1], std::vector<std::string>(args.begin() + 2, args.end()));
    if (args.size() == 3 && args[0] == "handoff")
        return HandOff(args[1], args[2]);
    if (args.size() == 2 && args[0] == "leave")
        return 0;
    std::fprintf(stderr, "fake-stock-editor: unknown use\n");
    return 2;
}
