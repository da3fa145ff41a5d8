/*
 * Replaces file patterns among the program's words with the names of the files they match.
 * ExpandWildcards walks the words and hands each pattern to ExpandWildcard, which splits off the
 * folder, lists it and keeps the names MatchesWildcard accepts. Matching and sorting both work on
 * the upper-cased characters that Characters decodes, so ? takes one whole character, not one
 * byte.
 */
#include "cli/platform/Wildcards.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "vcl/SysUtils.h"

namespace cli {

namespace {

// The characters of UTF-8 text, letters in upper case; a byte that starts
// no valid sequence stands for itself.
std::u32string Characters(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80         ? 1
                           : (lead >> 5) == 6  ? 2
                           : (lead >> 4) == 14 ? 3
                           : (lead >> 3) == 30 ? 4
                                               : 1;
        // The mask keeps the lead byte's payload bits: for C3 A9 the length is 2, 0xC3 & 0x1F is
        // 3, and 3 << 6 | 0x29 gives 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
        bool valid = i + static_cast<std::size_t>(length) <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next >> 6) == 2;
            c = c << 6 | (next & 0x3Fu);
        }
        if (!valid) {
            c = lead;
            out.push_back(c);
            // Only the bad lead is passed over, so the bytes after it are decoded afresh and none
            // is lost.
            ++i;
            continue;
        }
        out.push_back(c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/' || c == ':';
}

bool NameOrderIgnoringCase(const std::string& a, const std::string& b) {
    const std::u32string ca = Characters(a);
    const std::u32string cb = Characters(b);
    // Names equal but for case are ordered by their bytes, which keeps the sorted result the same
    // from run to run.
    return ca != cb ? ca < cb : a < b;
}

}  // namespace

bool IsWildcardPattern(std::string_view word) {
    return word.find_first_of("*?") != std::string_view::npos;
}

bool MatchesWildcard(std::string_view pattern, std::string_view name) {
    // "*.*" is read as "*" so that names without a dot match too.
    const std::u32string p = Characters(pattern == "*.*" ? "*" : pattern);
    const std::u32string n = Characters(name);
    // The last * seen and where in the name its run would end; on a
    // mismatch the run takes one more character.
    std::size_t pi = 0;
    std::size_t ni = 0;
    std::size_t star = std::u32string::npos;
    std::size_t starName = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == U'?' || p[pi] == n[ni])) {
            ++pi;
            ++ni;
        } else if (pi < p.size() && p[pi] == U'*') {
            star = pi++;
            starName = ni;
        } else if (star != std::u32string::npos) {
            // Only the last * needs another try. With "*ab" and "aab", b fails against the second
            // a, so the run takes the first a and matching resumes at the pattern's a with ni = 1.
            pi = star + 1;
            ni = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over stand for empty runs, so "a*" matches "a".
    while (pi < p.size() && p[pi] == U'*') {
        ++pi;
    }
    return pi == p.size();
}

std::vector<std::string> ExpandWildcard(const std::string& pattern) {
    // For "pictures\*.png" split stops at 9, just after the separator, leaving "pictures\" and
    // "*.png".
    std::size_t split = pattern.size();
    while (split > 0 && !IsSeparator(pattern[split - 1])) {
        --split;
    }
    const std::string folder = pattern.substr(0, split);
    const std::string name = pattern.substr(split);
    std::vector<std::string> files;
    if (IsWildcardPattern(folder) || name.empty()) {
        return files;
    }
    // "C:" alone is the drive's current folder, "\" the root of this drive.
    const std::filesystem::path where =
        folder.empty() ? std::filesystem::path(".") : vcl::FileSystemPath(folder);
    std::error_code error;
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end;
         it.increment(error)) {
        // Kept apart from error, so an entry whose kind cannot be read does not end the listing;
        // it counts as no folder and may still match.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            continue;
        }
        const std::u8string found = it->path().filename().u8string();
        const std::string text(found.begin(), found.end());
        if (MatchesWildcard(name, text)) {
            files.push_back(text);
        }
    }
    // A failure part-way drops the names already found, so a partial list is never returned.
    if (error) {
        return {};
    }
    // Directory iteration promises no order, hence the sort.
    std::sort(files.begin(), files.end(), NameOrderIgnoringCase);
    for (std::string& file : files) {
        file.insert(0, folder);
    }
    return files;
}

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& words) {
    std::vector<std::string> out;
    for (const std::string& word : words) {
        std::vector<std::string> files;
        if (!word.starts_with("-") && IsWildcardPattern(word)) {
            files = ExpandWildcard(word);
        }
        if (files.empty()) {
            out.push_back(word);
        } else {
            // Files take their pattern's place among the words; one matched by two patterns
            // appears twice.
            out.insert(out.end(), files.begin(), files.end());
        }
    }
    return out;
}

}  // namespace cli
