// fuzz/ini.cpp - the engine's ini files: any bytes as the file, read back through every key the game asks
// for and through keys the fuzzer names; a write of one key changes that key alone
#include "fuzz/fuzz_common.h"

#include "engine/ini_file.h"

#include <strings.h>

static std::string file;

// the keys the game and its levels read
static const char *const KNOWN[][2] = {
    { "Screensize", "Width" }, { "Screensize", "Height" }, { "Globals", "LevelNumber" },
    { "Globals", "MaxDecals" }, { "Network", "Name" }, { "Network", "ServerPort" }, { "Network", "ServerIP" },
    { "LevelSize", "Width" }, { "LevelSize", "Height" }, { "Players", "100" }, { "Players", "231" },
};
static const int KNOWN_COUNT = sizeof KNOWN / sizeof KNOWN[0];

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    file = ScratchFolder("quob_fuzz_ini") + "/main.ini";
    return 0;
}

// a name the writer can put on a line of its own and find again: letters and digits only
static bool PlainName(const std::string &s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCursor in(data, size);
    // the first bytes choose the key to write and its value; the rest is the file
    int choice = in.Byte();
    std::string section = in.Piece(12), key = in.Piece(12);
    int value = (int)in.U32();
    std::string text = in.Rest();
    WriteWholeFile(file, text.data(), text.size());

    std::string before[KNOWN_COUNT];
    for (int i = 0; i < KNOWN_COUNT; i++)
    {
        const char *s = IniReadString(file, KNOWN[i][0], KNOWN[i][1], "(absent)");
        before[i] = s ? s : "(null)";
        IniReadInt(file, KNOWN[i][0], KNOWN[i][1], -1);
    }
    IniReadInt(file, section.c_str(), key.c_str(), 7);
    IniReadString(file, section.c_str(), key.c_str(), 0);

    if (!PlainName(section) || !PlainName(key))
    {
        section = KNOWN[choice % KNOWN_COUNT][0];
        key = KNOWN[choice % KNOWN_COUNT][1];
    }
    if (!IniWriteInt(file, section.c_str(), key.c_str(), value))
        return 0;
    if (IniReadInt(file, section.c_str(), key.c_str(), value ^ 1) != value)
    {
        fprintf(stderr, "[%s] %s=%d written, another value read back\n", section.c_str(), key.c_str(), value);
        abort();
    }
    for (int i = 0; i < KNOWN_COUNT; i++)
    {
        if (strcasecmp(KNOWN[i][0], section.c_str()) == 0 && strcasecmp(KNOWN[i][1], key.c_str()) == 0)
            continue;
        const char *s = IniReadString(file, KNOWN[i][0], KNOWN[i][1], "(absent)");
        if (before[i] != (s ? s : "(null)"))
        {
            fprintf(stderr, "writing [%s] %s changed [%s] %s\n", section.c_str(), key.c_str(), KNOWN[i][0],
                    KNOWN[i][1]);
            abort();
        }
    }
    return 0;
}
