/*
 * Checks splitting a command line into words by shell quoting rules, and quoting a word so that it
 * splits back unchanged. The splitting tests compare both the result code and the word list, which
 * is replaced on success and emptied on failure. Variables, wildcards and other shell features
 * stay plain text.
 */
#include <gtest/gtest.h>

#include "core/framework/CommandLine.h"

namespace {

using Words = std::vector<std::string>;

TEST(CommandLine, SplitsAsAShellSplitsWords)
{
    struct Case {
        const char* pszLine;
        Words words;
    };
    // Pieces that touch join into one word: in 'it'\''s' the quoted it, the escaped quote and the
    // quoted s give it's. An empty pair of quotes still makes a word, unlike blanks alone.
    const Case cases[] = {
        {"", {}},
        {" \t\n ", {}},
        {"iconedit.exe", {"iconedit.exe"}},
        {"  gimp   -n  ", {"gimp", "-n"}},
        {"'/opt/My Editor/edit' --new", {"/opt/My Editor/edit", "--new"}},
        {"\"/opt/My Editor/edit\" -x", {"/opt/My Editor/edit", "-x"}},
        {"a'b c'd", {"ab cd"}},
        {"'' x", {"", "x"}},
        {"\"\"", {""}},
        {"My\\ Editor", {"My Editor"}},
        {"'it'\\''s'", {"it's"}},
        {"\"say \\\"hi\\\" \\\\ \\$HOME \\`x\\`\"", {"say \"hi\" \\ $HOME `x`"}},
        {"\"keep \\n \\a\"", {"keep \\n \\a"}}, // other escapes stay in double quotes
        {"'no \\escape \"here\"'", {"no \\escape \"here\""}},
        {"joined\\\nline \"x\\\ny\"", {"joinedline", "xy"}},
        {"$HOME ~/bin *.exe ;rm", {"$HOME", "~/bin", "*.exe", ";rm"}}, // nothing expanded
        {"/opt/ｴﾃﾞｨﾀ/編集 'ｱｲｺﾝ 表'", {"/opt/ｴﾃﾞｨﾀ/編集", "ｱｲｺﾝ 表"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        Words words = {"left over"};
        EXPECT_EQ(SplitCommandLine(c.pszLine, words), ESplitResult::Ok);
        EXPECT_EQ(words, c.words);
    }
}

TEST(CommandLine, UnclosedQuotesAndTrailingBackslashAreRefused)
{
    struct Case {
        const char* pszLine;
        ESplitResult result;
    };
    // In the third case the backslash escapes the second quote, so the one opened before a is
    // never closed.
    const Case cases[] = {
        {"'edit", ESplitResult::UnclosedQuote},
        {"edit \"a b", ESplitResult::UnclosedQuote},
        {"edit \"a\\\"", ESplitResult::UnclosedQuote},
        {"edit \\", ESplitResult::TrailingBackslash},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszLine);
        // Filled beforehand, so an empty list afterwards proves that it was cleared, along with
        // words already split off such as edit.
        Words words = {"left over"};
        EXPECT_EQ(SplitCommandLine(c.pszLine, words), c.result);
        EXPECT_TRUE(words.empty());
    }
}

TEST(CommandLine, QuotedWordsSplitBackToThemselves)
{
    for (const char* pszWord : {"plain", "/opt/My Editor/edit", "it's", "a\"b\\c", "", "tab\there",
                                "/opt/ｴﾃﾞｨﾀ 2/編集"}) {
        SCOPED_TRACE(pszWord);
        Words words;
        // The word added behind shows that the quoting ends where it should. An empty word must
        // come out quoted, or it would vanish between the blanks.
        ASSERT_EQ(SplitCommandLine(QuoteCommandWord(pszWord) + " next", words), ESplitResult::Ok);
        EXPECT_EQ(words, (Words{pszWord, "next"}));
    }
    EXPECT_EQ(QuoteCommandWord("/usr/bin/edit"), "/usr/bin/edit"); // only quoted when needed
}

} // namespace
