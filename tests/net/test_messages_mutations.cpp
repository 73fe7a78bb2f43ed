// tests/net/test_messages_mutations.cpp - every reader on seeded damaged copies of valid records
#include "tests/fixtures/mutations.h"
#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

// the bytes in a heap block of exactly their size, so a read past the end shows under the address checker
struct ExactPacket
{
    std::unique_ptr<unsigned char[]> bytes;
    Packet p;
    explicit ExactPacket(const std::string &s) : bytes(s.empty() ? nullptr : new unsigned char[s.size()])
    {
        if (!s.empty())
            memcpy(bytes.get(), s.data(), s.size());
        p.playerId = UNASSIGNED_PLAYER_ID;
        p.length = (unsigned int)s.size();
        p.bitSize = p.length * 8;
        p.data = bytes.get();
    }
};

std::string Str(const unsigned char *data, int length)
{
    return std::string((const char *)data, length);
}

std::vector<std::string> ValidRecords()
{
    std::vector<std::string> records;
    unsigned char chat[64];
    records.push_back(Str(chat, BuildChat(chat, sizeof chat, "hello there")));
    unsigned char value[CONSOLE_VALUE_LENGTH];
    records.push_back(Str(value, BuildConsoleValue(value, 2.5f)));
    PlayerStateMessage state = { 3, 1, 2, -1, 0.5f, 2, 1, 0, 16, 12, 1, 255, 0, 7, 1000, { 1, 0, 1 }, -1, 0.5f };
    unsigned char stateBytes[PLAYER_STATE_LENGTH];
    records.push_back(Str(stateBytes, BuildPlayerState(stateBytes, state)));
    for (unsigned char id : { ID_PLAYER_SLOT, ID_PLAYER_LEAVE, ID_KEEP_ALIVE })
    {
        unsigned char slot[SLOT_MESSAGE_LENGTH];
        records.push_back(Str(slot, BuildSlotMessage(slot, id, 5)));
    }
    ShotMessage shot = { 4, 5, 6, 1, 2, 0.5f, -1, 2, 1, 0.5f, 100, 20 };
    unsigned char shotBytes[SHOT_LENGTH];
    records.push_back(Str(shotBytes, BuildShot(shotBytes, shot)));
    KillMessage kill = { 1, 2, 3, 10, 20, 1.5f };
    unsigned char killBytes[KILL_LENGTH];
    records.push_back(Str(killBytes, BuildKill(killBytes, kill)));
    char names[MAX_PLAYERS][NAME_LENGTH] = {};
    strcpy(names[0], "first");
    memset(names[31], 'x', NAME_LENGTH);
    unsigned char namesBytes[PLAYER_NAMES_LENGTH];
    records.push_back(Str(namesBytes, BuildPlayerNames(namesBytes, names)));
    TargetMarkMessage mark = { 2, 30, 40 };
    unsigned char markBytes[TARGET_MARK_LENGTH];
    records.push_back(Str(markBytes, BuildTargetMark(markBytes, mark)));
    unsigned char level[SET_LEVEL_LENGTH];
    records.push_back(Str(level, BuildSetLevel(level, 4)));
    return records;
}

// a 4-byte field of the record set to bits no float or slot should have
std::string WithWord(std::string s, MutationRandom &rnd)
{
    static const uint32_t words[] = { 0x7fc00000u, 0x7f800000u, 0xff800000u, 0xffffffffu, 0x80000000u,
                                      0x7fffffffu, 0x0000270fu, 0x00000020u, 0xfffffffeu, 0x00000000u };
    if (s.size() < 5)
        return s;
    size_t at = 1 + 4 * rnd.Below((s.size() - 1) / 4);
    uint32_t w = words[rnd.Below(sizeof words / sizeof words[0])];
    if (at + 4 <= s.size())
        memcpy(&s[at], &w, 4);
    return s;
}

// every reader on the packet: one that takes it must have taken exactly its own record, and building the
// record again must give the same bytes; returns how many readers took it
int ReadEverything(const std::string &bytes)
{
    int taken = 0;
    ExactPacket x(bytes);
    const Packet *p = &x.p;
    unsigned char id = ReadMessageId(p);
    if (bytes.empty())
        EXPECT_EQ(255, id);
    else if ((unsigned char)bytes[0] != ID_TIMESTAMP)
        EXPECT_EQ((unsigned char)bytes[0], id);
    else
        EXPECT_EQ(bytes.size() >= 6 ? (unsigned char)bytes[5] : 255, id);

    const char *text = 0;
    if (ReadChat(p, text))
    {
        taken++;
        EXPECT_EQ(ID_CHAT, bytes[0]);
        EXPECT_EQ(bytes.size() - 2, strlen(text));
    }
    ConsoleValueMessage value;
    if (ReadConsoleValue(p, value))
    {
        taken++;
        unsigned char out[CONSOLE_VALUE_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildConsoleValue(out, value.value)));
    }
    PlayerStateMessage state;
    if (ReadPlayerState(p, state))
    {
        taken++;
        unsigned char out[PLAYER_STATE_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildPlayerState(out, state)));
        EXPECT_TRUE(std::isfinite(state.x) && std::isfinite(state.y) && std::isfinite(state.life));
    }
    for (unsigned char slotId : { ID_PLAYER_SLOT, ID_PLAYER_LEAVE, ID_KEEP_ALIVE, ID_CHAT, ID_SET_LEVEL })
    {
        SlotMessage slot;
        if (ReadSlotMessage(p, slotId, slot))
        {
            taken++;
            unsigned char out[SLOT_MESSAGE_LENGTH];
            EXPECT_EQ(bytes, Str(out, BuildSlotMessage(out, slotId, slot.slot)));
        }
    }
    ShotMessage shot;
    if (ReadShot(p, shot))
    {
        taken++;
        unsigned char out[SHOT_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildShot(out, shot)));
    }
    KillMessage kill;
    if (ReadKill(p, kill))
    {
        taken++;
        unsigned char out[KILL_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildKill(out, kill)));
    }
    PlayerNamesMessage names;
    if (ReadPlayerNames(p, names))
    {
        taken++;
        unsigned char out[PLAYER_NAMES_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildPlayerNames(out, names.names)));
    }
    TargetMarkMessage mark;
    if (ReadTargetMark(p, mark))
    {
        taken++;
        unsigned char out[TARGET_MARK_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildTargetMark(out, mark)));
    }
    SetLevelMessage level;
    if (ReadSetLevel(p, level))
    {
        taken++;
        unsigned char out[SET_LEVEL_LENGTH];
        EXPECT_EQ(bytes, Str(out, BuildSetLevel(out, level.level)));
    }

    // the same bytes as a client's static data: the name is bounded and terminated
    char name[NAME_LENGTH];
    memset(name, 'z', sizeof name);
    ReadStaticClientName(name, x.p.data, (int)x.p.length);
    EXPECT_TRUE(memchr(name, 0, NAME_LENGTH));
    EXPECT_TRUE(strlen(name) + 1 <= bytes.size() || strlen(name) == 0);
    return taken;
}

} // namespace

TEST(MessageMutations, ValidRecordsReadBack)
{
    std::vector<std::string> records = ValidRecords();
    for (const std::string &r : records)
    {
        ASSERT_FALSE(r.empty());
        EXPECT_EQ(1, ReadEverything(r)) << "id " << (int)(unsigned char)r[0];
    }
}

TEST(MessageMutations, DamagedRecords)
{
    std::vector<std::string> records = ValidRecords();
    std::vector<std::string> cases = {
        "",
        std::string(1, (char)ID_TIMESTAMP),
        std::string(5, (char)ID_TIMESTAMP),
        std::string(1, (char)ID_CHAT),
        std::string("\x52\x00\x00", 3),               // a chat with two NULs
        std::string("\x52hi", 3),                      // a chat without its NUL
        records[2].substr(0, PLAYER_STATE_LENGTH - 1),
        records[2] + '\0',
        std::string(1, (char)ID_TIMESTAMP) + "\x01\x02\x03\x04" + records[6],   // a timestamped shot
        std::string(1, (char)ID_PLAYER_NAMES) + std::string(PLAYER_NAMES_LENGTH - 1, '\xff'),
        std::string(1, (char)ID_CONSOLE_VALUE) + std::string("\x00\x00\xc0\x7f", 4),   // not a number
        std::string(1, (char)ID_KILL) + std::string(KILL_LENGTH - 1, '\xff'),
    };
    for (const std::string &c : cases)
        ReadEverything(c);
}

TEST(MessageMutations, SeededRecords)
{
    std::vector<std::string> records = ValidRecords();
    MutationRandom rnd(301);
    int rounds = MutationRounds(3000), taken = 0;
    for (int round = 0; round < rounds && !HasFailure(); round++)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string &valid = records[rnd.Below(records.size())];
        std::string bytes;
        switch (rnd.Below(4))
        {
        case 0:
            bytes = WithWord(valid, rnd);
            break;
        case 1:
            bytes = std::string(1, (char)ID_TIMESTAMP) + "\x10\x20\x30\x40" + Mutate(valid, rnd);
            break;
        case 2:
            bytes = valid;
            bytes[0] = (char)(ID_CHAT + rnd.Below(GAME_MESSAGE_COUNT + 2));   // another id on these bytes
            break;
        default:
            bytes = Mutate(valid, rnd);
            break;
        }
        taken += ReadEverything(bytes);
    }
    EXPECT_GT(taken, 0);   // some damage leaves a whole record, whose values the reader then takes
}
