// fuzz/messages.cpp - every game message reader on any bytes; a record a reader takes, built again from what
// it read, gives back the very bytes it came from
#include "fuzz/fuzz_common.h"

#include "protocol/messages.h"

#include <vector>

static void Same(const char *what, const uint8_t *data, size_t size, const unsigned char *built, int length)
{
    if (length != (int)size || memcmp(data, built, size) != 0)
    {
        fprintf(stderr, "%s: the record built from what was read differs from the bytes read\n", what);
        abort();
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<unsigned char> bytes(data, data + size);   // a packet owns exactly its bytes
    Packet p = { UNASSIGNED_PLAYER_ID, (unsigned int)size, (unsigned int)size * 8, bytes.data() };
    ReadMessageId(&p);
    for (int id = 0; id < 256; id++)
        GameMessageLengthOk(bytes.data(), (unsigned int)size, id);

    const char *text;
    if (ReadChat(&p, text))
    {
        std::vector<unsigned char> out(size + 1);
        Same("chat", data, size, out.data(), BuildChat(out.data(), (int)out.size(), text));
    }
    ConsoleValueMessage value;
    if (ReadConsoleValue(&p, value))
    {
        unsigned char out[CONSOLE_VALUE_LENGTH];
        Same("console value", data, size, out, BuildConsoleValue(out, value.value));
    }
    PlayerStateMessage state;
    if (ReadPlayerState(&p, state))
    {
        unsigned char out[PLAYER_STATE_LENGTH];
        Same("player state", data, size, out, BuildPlayerState(out, state));
    }
    for (unsigned char id : { ID_PLAYER_SLOT, ID_PLAYER_LEAVE, ID_KEEP_ALIVE })
    {
        SlotMessage slot;
        if (ReadSlotMessage(&p, id, slot))
        {
            unsigned char out[SLOT_MESSAGE_LENGTH];
            Same("slot message", data, size, out, BuildSlotMessage(out, id, slot.slot));
        }
    }
    ShotMessage shot;
    if (ReadShot(&p, shot))
    {
        unsigned char out[SHOT_LENGTH];
        Same("shot", data, size, out, BuildShot(out, shot));
    }
    KillMessage kill;
    if (ReadKill(&p, kill))
    {
        unsigned char out[KILL_LENGTH];
        Same("kill", data, size, out, BuildKill(out, kill));
    }
    static PlayerNamesMessage names;
    if (ReadPlayerNames(&p, names))
    {
        static unsigned char out[PLAYER_NAMES_LENGTH];
        Same("player names", data, size, out, BuildPlayerNames(out, names.names));
    }
    TargetMarkMessage mark;
    if (ReadTargetMark(&p, mark))
    {
        unsigned char out[TARGET_MARK_LENGTH];
        Same("target mark", data, size, out, BuildTargetMark(out, mark));
    }
    SetLevelMessage level;
    if (ReadSetLevel(&p, level))
    {
        unsigned char out[SET_LEVEL_LENGTH];
        Same("set level", data, size, out, BuildSetLevel(out, level.level));
    }

    // static data: the name is read from byte 1 of a block of any length, and always ends inside its field
    char name[NAME_LENGTH];
    ReadStaticClientName(name, bytes.data(), (int)size);
    if (strnlen(name, NAME_LENGTH) >= (size_t)NAME_LENGTH)
        abort();
    CopyName(name, bytes.data(), (int)size);
    if (strnlen(name, NAME_LENGTH) >= (size_t)NAME_LENGTH)
        abort();
    return 0;
}
