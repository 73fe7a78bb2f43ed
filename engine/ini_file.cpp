// engine/ini_file.cpp - ini files with the Windows profile rules: [sections], key=value lines, ";" comments
#include "engine/ini_file.h"

#include <stdio.h>
#include <strings.h>
#include <sys/stat.h>
#include <time.h>

#include <climits>
#include <string_view>
#include <unordered_set>
#include <vector>

// every text handed out lives here until the program ends; a set's elements never move
static std::unordered_set<std::string> keptTexts;

static const char *KeepText(const std::string &text)
{
    return keptTexts.insert(text).first->c_str();
}

// one line of the file: its text, and the bytes that ended it ("\r\n", "\n", or for the last line also
// a lone "\r" or nothing), so a write gives back every line it does not change byte for byte
struct IniLine
{
    std::string text;
    std::string end;
};

static bool ReadLines(const std::string &file, std::vector<IniLine> &lines, bool &crlf)
{
    lines.clear();
    crlf = false;
    FILE *f = fopen(file.c_str(), "rb");
    if (!f)
        return false;
    IniLine line;
    int c;
    while ((c = fgetc(f)) != EOF)
    {
        if (c == '\n')
        {
            line.end = "\n";
            if (!line.text.empty() && line.text.back() == '\r')
            {
                line.text.pop_back();
                line.end = "\r\n";
                crlf = true;
            }
            lines.push_back(line);
            line = IniLine();
        }
        else
            line.text += (char)c;
    }
    if (!line.text.empty())
    {
        if (line.text.back() == '\r')
        {
            line.text.pop_back();
            line.end = "\r";
        }
        lines.push_back(line);
    }
    fclose(f);
    return true;
}

// the lines of the file read last, kept while it stays the same file with the same size and times. A file
// changed in the last seconds could change again within one tick of the file clock and look the same, so
// it is read again on every call until it has settled
const time_t SETTLE_SECONDS = 2;

struct KeptLines
{
    bool valid;
    std::string path;
    struct stat info;
    std::vector<IniLine> lines;
    bool crlf;
};

static KeptLines kept;

static bool SameFileState(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
           a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

static bool Settled(const struct stat &info)
{
    time_t now = time(0);
    return now - info.st_mtim.tv_sec >= SETTLE_SECONDS && now - info.st_ctim.tv_sec >= SETTLE_SECONDS;
}

// the file's lines: the kept ones while the file is unchanged, else read into fresh; null when the file
// cannot be read
static const std::vector<IniLine> *FileLines(const std::string &file, std::vector<IniLine> &fresh, bool &crlf)
{
    struct stat before;
    if (stat(file.c_str(), &before) != 0)
        return 0;
    if (kept.valid && kept.path == file && SameFileState(kept.info, before))
    {
        crlf = kept.crlf;
        return &kept.lines;
    }
    if (!ReadLines(file, fresh, crlf))
        return 0;
    struct stat after;
    kept.valid = Settled(before) && stat(file.c_str(), &after) == 0 && SameFileState(before, after);
    if (kept.valid)
    {
        kept.path = file;
        kept.info = before;
        kept.lines = fresh;
        kept.crlf = crlf;
    }
    return &fresh;
}

// the names and values of a line are views into it: a look-up builds no strings
static std::string_view Trim(std::string_view s)
{
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos)
        return std::string_view();
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// a name read from the file with a NUL inside matches nothing, so a write never takes its line for the key.
// an empty name (a view with no data) is compared without the library, which takes no null pointers
static bool SameName(std::string_view a, std::string_view wanted)
{
    if (a.size() != wanted.size() || a.find('\0') != std::string_view::npos)
        return false;
    return a.empty() || strncasecmp(a.data(), wanted.data(), a.size()) == 0;
}

// true when the line opens a section; name gets the section's name
static bool SectionLine(std::string_view line, std::string_view &name)
{
    std::string_view t = Trim(line);
    if (t.size() < 2 || t[0] != '[')
        return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos)
        return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// true when the line is key=value (not a comment); key and value come trimmed
static bool KeyLine(std::string_view line, std::string_view &key, std::string_view &value)
{
    std::string_view t = Trim(line);
    if (t.empty() || t[0] == ';' || t[0] == '[')
        return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// index of the key's line, -1 when absent; sectionEnd gets the line after the section's last key
// (-1 when the section is absent)
static int FindKey(const std::vector<IniLine> &lines, const char *section, const char *key, int &sectionEnd,
                   std::string *value)
{
    sectionEnd = -1;
    bool inside = false, seen = false;
    std::string_view wantedSection = Trim(section), wantedKey = Trim(key);
    for (int i = 0; i < (int)lines.size(); i++)
    {
        std::string_view name, k, v;
        if (SectionLine(lines[i].text, name))
        {
            if (inside)
                return -1;   // only the first section of that name counts
            inside = SameName(name, wantedSection);
            if (inside)
            {
                seen = true;
                sectionEnd = i + 1;
            }
            continue;
        }
        if (!inside)
            continue;
        if (KeyLine(lines[i].text, k, v))
        {
            sectionEnd = i + 1;
            if (SameName(k, wantedKey))
            {
                if (value)
                    *value = std::string(v);
                return i;
            }
        }
    }
    if (!seen)
        sectionEnd = -1;
    return -1;
}

static bool LookUp(const std::string &file, const char *section, const char *key, std::string &value)
{
    if (file.empty() || !section || !key)
        return false;
    std::vector<IniLine> fresh;
    bool crlf;
    const std::vector<IniLine> *lines = FileLines(file, fresh, crlf);
    if (!lines)
        return false;
    int sectionEnd;
    if (FindKey(*lines, section, key, sectionEnd, &value) < 0)
        return false;
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        value = value.substr(1, value.size() - 2);
    return true;
}

int IniReadInt(const std::string &file, const char *section, const char *key, int defaultValue)
{
    std::string value;
    if (!LookUp(file, section, key, value))
        return defaultValue;
    // leading decimal digits with an optional sign; anything after them is ignored
    const char *p = value.c_str();
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    if (*p < '0' || *p > '9')
        return defaultValue;
    long long n = 0;
    for (; *p >= '0' && *p <= '9'; p++)
        if (n <= (long long)INT_MAX + 1)
            n = n * 10 + (*p - '0');
    if (negative)
        n = -n;
    if (n > INT_MAX)
        return INT_MAX;
    if (n < INT_MIN)
        return INT_MIN;
    return (int)n;
}

const char *IniReadString(const std::string &file, const char *section, const char *key, const char *defaultValue)
{
    std::string value;
    if (!LookUp(file, section, key, value))
        return defaultValue ? KeepText(defaultValue) : 0;
    return KeepText(value);
}

bool IniWriteInt(const std::string &file, const char *section, const char *key, int value)
{
    if (file.empty() || !section || !key)
        return false;
    std::vector<IniLine> lines;
    bool crlf = false;
    ReadLines(file, lines, crlf);   // a missing file starts empty
    const std::string eol = crlf ? "\r\n" : "\n";
    IniLine newLine = { std::string(Trim(key)) + "=" + std::to_string(value), eol };
    int sectionEnd;
    int at = FindKey(lines, section, key, sectionEnd, 0);
    if (at >= 0)
    {
        std::string_view k, v;
        KeyLine(lines[at].text, k, v);
        lines[at].text = std::string(k) + "=" + std::to_string(value);   // the key keeps its spelling and its line end
    }
    else if (sectionEnd >= 0)
        lines.insert(lines.begin() + sectionEnd, newLine);
    else
    {
        lines.push_back({ "[" + std::string(Trim(section)) + "]", eol });
        lines.push_back(newLine);
    }
    // a last line that had no line feed gets one only when a line now follows it. A text that ends in a CR
    // keeps it only before a CRLF: before a lone LF the reader would take that CR for part of the line end
    for (size_t i = 0; i + 1 < lines.size(); i++)
        if (lines[i].end.empty() || lines[i].end == "\r")
            lines[i].end = !lines[i].text.empty() && lines[i].text.back() == '\r' ? "\r\n" : eol;

    // write beside the file and rename, so a failed write never leaves half a file
    kept.valid = false;
    std::string temp = file + ".tmp";
    FILE *f = fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    bool ok = true;
    for (const IniLine &line : lines)
    {
        std::string bytes = line.text + line.end;   // NULs too
        ok = ok && fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    }
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(temp.c_str(), file.c_str()) != 0)
    {
        remove(temp.c_str());
        return false;
    }
    return true;
}
