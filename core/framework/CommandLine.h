#pragma once

#include <string>
#include <vector>

// Command lines taken from the user's settings, split into a program and its
// arguments the way a POSIX shell splits words, so that no shell is needed to
// run them: blanks (space, tab, newline) separate words; '...' keeps what it
// holds as it is; "..." keeps what it holds except that a backslash before
// " \ $ ` takes that character and a backslash before a newline drops both;
// outside quotes a backslash takes the next character as it is, and before a
// newline drops both. Nothing is expanded. The text is UTF-8, whose
// multi-byte characters never hold these bytes.

enum class ESplitResult { Ok, UnclosedQuote, TrailingBackslash };

// On failure the words are left empty.
ESplitResult SplitCommandLine(const std::string& strLine, std::vector<std::string>& words);

// The word quoted, when it must be, so that SplitCommandLine gives it back as
// one word.
std::string QuoteCommandWord(const std::string& strWord);
