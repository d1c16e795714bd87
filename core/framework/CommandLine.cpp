/*
 * Splits a command line into words in one pass, and quotes a word so that the split returns it
 * unchanged. CSplitter moves m_nPos through the line; a quote or backslash goes to a helper that
 * consumes its whole piece and reports whether it was complete. Pieces gather in m_strWord until a
 * blank or the end of the line closes the word.
 */
#include "core/framework/CommandLine.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// What a backslash inside double quotes escapes; before anything else it stays.
bool IsEscapedInDoubleQuotes(char c)
{
    return c == '"' || c == '\\' || c == '$' || c == '`';
}

// Good for one Run, since the position is not reset. It keeps a reference to the line, which must
// outlive it.
class CSplitter {
public:
    explicit CSplitter(const std::string& strLine) : m_strLine(strLine) {}

    ESplitResult Run(std::vector<std::string>& words)
    {
        while (m_nPos < m_strLine.size()) {
            char c = m_strLine[m_nPos++];
            ESplitResult result = ESplitResult::Ok;
            if (IsBlank(c))
                EndWord(words);
            else if (c == '\'')
                result = SingleQuoted();
            else if (c == '"')
                result = DoubleQuoted();
            else if (c == '\\')
                result = Escaped();
            else
                Add(c);
            if (result != ESplitResult::Ok)
                return result;
        }
        // The last word has no blank behind it to close it.
        EndWord(words);
        return ESplitResult::Ok;
    }

private:
    void Add(char c)
    {
        m_strWord += c;
        m_bInWord = true;
    }
    void EndWord(std::vector<std::string>& words)
    {
        // Tests the flag and not the text: a '' b gives three words, the middle one empty, while
        // two blanks in a row add none.
        if (m_bInWord)
            words.push_back(m_strWord);
        m_strWord.clear();
        m_bInWord = false;
    }
    ESplitResult SingleQuoted()
    {
        m_bInWord = true; // '' is an empty word
        size_t nEnd = m_strLine.find('\'', m_nPos);
        if (nEnd == std::string::npos)
            return ESplitResult::UnclosedQuote;
        // Appends to the current word, so ab'c d'e becomes the single word abc de.
        m_strWord.append(m_strLine, m_nPos, nEnd - m_nPos);
        m_nPos = nEnd + 1;
        return ESplitResult::Ok;
    }
    ESplitResult DoubleQuoted()
    {
        m_bInWord = true;
        while (m_nPos < m_strLine.size()) {
            char c = m_strLine[m_nPos++];
            if (c == '"')
                return ESplitResult::Ok;
            // A backslash before an ordinary character falls through to Add and is kept, and that
            // character follows in the next round. One at the very end of the line falls through
            // as well and ends as an unclosed quote.
            if (c == '\\' && m_nPos < m_strLine.size()) {
                char cNext = m_strLine[m_nPos];
                if (cNext == '\n') {
                    ++m_nPos;
                    continue;
                }
                if (IsEscapedInDoubleQuotes(cNext)) {
                    Add(cNext);
                    ++m_nPos;
                    continue;
                }
            }
            Add(c);
        }
        return ESplitResult::UnclosedQuote;
    }
    ESplitResult Escaped()
    {
        if (m_nPos >= m_strLine.size())
            return ESplitResult::TrailingBackslash;
        char c = m_strLine[m_nPos++];
        // A dropped newline does not start a word, so a backslash and newline between blanks leave
        // no empty word behind.
        if (c != '\n')
            Add(c);
        return ESplitResult::Ok;
    }

    const std::string& m_strLine;
    size_t m_nPos = 0;
    std::string m_strWord;
    bool m_bInWord = false;
};

// Must cover every character that Run treats specially outside quotes. An empty word needs quotes
// too, or it would vanish in the split.
bool NeedsQuotes(const std::string& strWord)
{
    if (strWord.empty())
        return true;
    for (char c : strWord)
        if (IsBlank(c) || c == '\'' || c == '"' || c == '\\')
            return true;
    return false;
}

} // namespace

ESplitResult SplitCommandLine(const std::string& strLine, std::vector<std::string>& words)
{
    words.clear();
    ESplitResult result = CSplitter(strLine).Run(words);
    if (result != ESplitResult::Ok)
        words.clear();
    return result;
}

std::string QuoteCommandWord(const std::string& strWord)
{
    if (!NeedsQuotes(strWord))
        return strWord;
    // Inside single quotes everything is literal but the quote itself,
    // which is closed, escaped and reopened.
    std::string strQuoted = "'";
    // The word it's becomes 'it'\''s', which splits into the pieces it, ' and s, joined again as
    // one word.
    for (char c : strWord)
        strQuoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return strQuoted + "'";
}
