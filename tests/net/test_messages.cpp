// tests/net/test_messages.cpp - golden bytes of every game message record, the id gate and the readers
#include "protocol/messages.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{
std::string Hex(const unsigned char *data, int length)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < length; i++)
    {
        s += digits[data[i] >> 4];
        s += digits[data[i] & 15];
    }
    return s;
}

Packet MakePacket(std::vector<unsigned char> &bytes)
{
    Packet p;
    p.playerId = UNASSIGNED_PLAYER_ID;
    p.length = (unsigned int)bytes.size();
    p.bitSize = p.length * 8;
    p.data = bytes.empty() ? 0 : bytes.data();
    return p;
}

PlayerStateMessage SampleState()
{
    PlayerStateMessage m;
    m.index = 3;
    m.x = 1.0f; m.y = 2.0f; m.angle = -1.0f; m.turretAngle = 0.5f;
    m.trackFrame = 2; m.moving = 1; m.firing = 0; m.radius = 16; m.weapon = 12;
    m.shieldHit = 1; m.shieldAlpha = 255; m.laserLoopOn = 0; m.points = 7; m.money = 1000;
    m.keys[0] = 1; m.keys[1] = 0; m.keys[2] = 1;
    m.life = -1.0f; m.armor = 0.5f;
    return m;
}

ShotMessage SampleShot()
{
    ShotMessage m;
    m.owner = 4; m.sprite = 5; m.type = 6;
    m.x = 1.0f; m.y = 2.0f; m.targetX = 0.5f; m.targetY = -1.0f; m.angle = 2.0f;
    m.speed = 1.0f; m.speedMult = 0.5f; m.lifetime = 100; m.damage = 20;
    return m;
}
}

TEST(GameMessages, GoldenBytesOfEveryFixedRecord)
{
    unsigned char state[PLAYER_STATE_LENGTH], shot[SHOT_LENGTH], kill[KILL_LENGTH], mark[TARGET_MARK_LENGTH];
    unsigned char level[SET_LEVEL_LENGTH], value[CONSOLE_VALUE_LENGTH], slot[SLOT_MESSAGE_LENGTH];
    unsigned char leave[SLOT_MESSAGE_LENGTH], alive[SLOT_MESSAGE_LENGTH];
    KillMessage k = { 1, 2, 4, 0.5f, 1.0f, -1.0f };
    TargetMarkMessage t = { 3, 1.0f, 2.0f };
    struct Case { const char *what; int built; const unsigned char *bytes; const char *hex; } cases[] = {
        { "player state", BuildPlayerState(state, SampleState()), state,
          "54" "03000000" "0000803f" "00000040" "000080bf" "0000003f" "02000000" "01000000" "00000000"
          "10000000" "0c000000" "01000000" "ff000000" "00000000" "07000000" "e8030000" "01000000"
          "00000000" "01000000" "000080bf" "0000003f" },
        { "shot, owner before sprite", BuildShot(shot, SampleShot()), shot,
          "58" "04000000" "05000000" "06000000" "0000803f" "00000040" "0000003f" "000080bf" "00000040"
          "0000803f" "0000003f" "64000000" "14000000" },
        { "kill", BuildKill(kill, k), kill, "59" "01000000" "02000000" "04000000" "0000003f" "0000803f" "000080bf" },
        { "target mark", BuildTargetMark(mark, t), mark, "5b" "03000000" "0000803f" "00000040" },
        { "set level", BuildSetLevel(level, 100), level, "5c" "64000000" },
        { "console value 1.6", BuildConsoleValue(value, 1.6f), value, "53" "cdcccc3f" },
        { "player slot NO_SLOT", BuildSlotMessage(slot, ID_PLAYER_SLOT, NO_SLOT), slot, "55" "0f270000" },
        { "player leave", BuildSlotMessage(leave, ID_PLAYER_LEAVE, 2), leave, "56" "02000000" },
        { "keep alive, negative slot", BuildSlotMessage(alive, ID_KEEP_ALIVE, -1), alive, "57" "ffffffff" },
    };
    for (const Case &c : cases)
    {
        ASSERT_EQ((int)strlen(c.hex) / 2, c.built) << c.what;
        EXPECT_EQ(c.hex, Hex(c.bytes, c.built)) << c.what;
    }
    EXPECT_EQ(0, BuildSlotMessage(slot, ID_SHOT, 1));    // only 85, 86 and 87 have the slot form
    EXPECT_EQ(0, BuildSlotMessage(slot, 200, 1));
}

TEST(GameMessages, ChatIsTextPlusIdAndNul)
{
    unsigned char out[16];
    EXPECT_EQ(2, BuildChat(out, sizeof out, ""));
    EXPECT_EQ("5200", Hex(out, 2));
    EXPECT_EQ(4, BuildChat(out, sizeof out, "hi"));
    EXPECT_EQ("52686900", Hex(out, 4));
    EXPECT_EQ(0, BuildChat(out, sizeof out, 0));
    EXPECT_EQ(0, BuildChat(out, 3, "hi"));    // one byte too small
}

TEST(GameMessages, PlayerNamesCarryEveryEntryWhole)
{
    char names[MAX_PLAYERS][NAME_LENGTH];
    memset(names, 0, sizeof names);
    strcpy(names[0], "Alice");
    memset(names[31], 'z', NAME_LENGTH);      // a full field without its own NUL
    unsigned char out[PLAYER_NAMES_LENGTH];
    ASSERT_EQ(1281, BuildPlayerNames(out, names));
    EXPECT_EQ(ID_PLAYER_NAMES, out[0]);
    EXPECT_EQ(0, memcmp(out + 1, "Alice\0", 6));
    EXPECT_EQ(std::string(40, 'z'), std::string((const char *)out + 1 + 31 * 40, 40));

    std::vector<unsigned char> bytes(out, out + sizeof out);
    Packet p = MakePacket(bytes);
    PlayerNamesMessage m;
    ASSERT_TRUE(ReadPlayerNames(&p, m));
    EXPECT_EQ(0, memcmp(m.names, names, sizeof names));
}

TEST(GameMessages, StaticDataRecords)
{
    struct Case { const char *name; std::string wantField; } cases[] = {
        { "Bob", std::string("Bob") + std::string(37, '\0') },
        { "0123456789012345678901234567890123456789" "xyz", std::string("012345678901234567890123456789012345678") + '\0' },
        { "", std::string(40, '\0') },
    };
    for (const Case &c : cases)
    {
        unsigned char out[STATIC_CLIENT_DATA_LENGTH];
        memset(out, 0xAA, sizeof out);
        BuildStaticClientData(out, c.name);
        EXPECT_EQ(0, out[0]) << c.name;
        EXPECT_EQ(c.wantField, std::string((const char *)out + 1, 40)) << c.name;
    }

    unsigned char server[SERVER_STATIC_DATA_LENGTH];
    BuildServerStaticData(server, "MOTD", "Server");
    EXPECT_EQ(std::string("MOTD") + std::string(46, '\0') + "Server" + std::string(34, '\0'),
              std::string((const char *)server, sizeof server));
}

TEST(GameMessages, FloatsTravelBitForBit)
{
    PlayerStateMessage in = SampleState();
    in.x = 1e-40f;                            // denormal
    in.y = -0.0f;
    in.angle = FLT_MAX;
    in.turretAngle = 0.1f;
    in.life = -FLT_MIN;
    in.armor = 3.14159265f;
    unsigned char out[PLAYER_STATE_LENGTH];
    BuildPlayerState(out, in);
    std::vector<unsigned char> bytes(out, out + sizeof out);
    Packet p = MakePacket(bytes);
    PlayerStateMessage back;
    ASSERT_TRUE(ReadPlayerState(&p, back));
    EXPECT_EQ(0, memcmp(&in, &back, sizeof in));
}

TEST(GameMessages, ReadMessageIdOnNullShortAndTimestampedPackets)
{
    struct Case { const char *what; std::vector<unsigned char> bytes; unsigned char want; } cases[] = {
        { "empty packet", {}, 255 },
        { "plain id", { ID_SHOT }, ID_SHOT },
        { "timestamp alone", { ID_TIMESTAMP }, 255 },
        { "timestamp of 5 bytes", { ID_TIMESTAMP, 1, 2, 3, 4 }, 255 },
        { "timestamp of 6 bytes", { ID_TIMESTAMP, 1, 2, 3, 4, ID_KILL }, ID_KILL },
        { "timestamp then more", { ID_TIMESTAMP, 1, 2, 3, 4, ID_CHAT, 0 }, ID_CHAT },
    };
    EXPECT_EQ(255, ReadMessageId(0));
    for (Case &c : cases)
    {
        Packet p = MakePacket(c.bytes);
        EXPECT_EQ(c.want, ReadMessageId(&p)) << c.what;
    }
}

TEST(GameMessages, ReadersRefuseAnythingButTheExactRecord)
{
    unsigned char state[PLAYER_STATE_LENGTH];
    BuildPlayerState(state, SampleState());
    std::vector<unsigned char> good(state, state + sizeof state);
    struct Case { const char *what; std::vector<unsigned char> bytes; } cases[] = {
        { "one byte short", std::vector<unsigned char>(good.begin(), good.end() - 1) },
        { "one byte long", [&] { std::vector<unsigned char> b = good; b.push_back(0); return b; }() },
        { "wrong id", [&] { std::vector<unsigned char> b = good; b[0] = ID_SHOT; return b; }() },
        { "x is NaN", [&] { std::vector<unsigned char> b = good; b[5] = 0; b[6] = 0; b[7] = 0xc0; b[8] = 0x7f; return b; }() },
        { "armor is infinite", [&] { std::vector<unsigned char> b = good; b[77] = 0; b[78] = 0; b[79] = 0x80; b[80] = 0x7f; return b; }() },
        { "timestamped", [&] { std::vector<unsigned char> b = { ID_TIMESTAMP, 0, 0, 0, 0 }; b.insert(b.end(), good.begin(), good.end()); return b; }() },
    };
    PlayerStateMessage m;
    Packet ok = MakePacket(good);
    EXPECT_TRUE(ReadPlayerState(&ok, m));
    EXPECT_FALSE(ReadPlayerState(0, m));
    for (Case &c : cases)
    {
        Packet p = MakePacket(c.bytes);
        EXPECT_FALSE(ReadPlayerState(&p, m)) << c.what;
    }
}

TEST(GameMessages, LengthGateForEveryId)
{
    for (int id = ID_CHAT + 1; id <= ID_SET_LEVEL; id++)
    {
        int want = gameMessageLength[id - ID_CHAT];
        std::vector<unsigned char> bytes(want + 1, 0);
        bytes[0] = (unsigned char)id;
        EXPECT_TRUE(GameMessageLengthOk(bytes.data(), want, id)) << id;
        EXPECT_FALSE(GameMessageLengthOk(bytes.data(), want - 1, id)) << id;
        EXPECT_FALSE(GameMessageLengthOk(bytes.data(), want + 1, id)) << id;
    }
    struct Case { const char *what; std::vector<unsigned char> bytes; bool ok; } chats[] = {
        { "empty text", { ID_CHAT, 0 }, true },
        { "text", { ID_CHAT, 'h', 'i', 0 }, true },
        { "id alone", { ID_CHAT }, false },
        { "no NUL", { ID_CHAT, 'h', 'i' }, false },
        { "NUL inside", { ID_CHAT, 'h', 0, 'i', 0 }, false },
    };
    for (Case &c : chats)
    {
        Packet p = MakePacket(c.bytes);
        const char *text;
        EXPECT_EQ(c.ok, ReadChat(&p, text)) << c.what;
    }
}

TEST(GameMessages, CopyNameIsBoundedAndTerminated)
{
    const unsigned char full[NAME_LENGTH + 5] = "0123456789012345678901234567890123456789abcd";
    struct Case { const char *what; const unsigned char *src; int length; std::string want; } cases[] = {
        { "no NUL in 44 bytes", full, 44, "012345678901234567890123456789012345678" },
        { "five bytes really there", full, 5, "01234" },
        { "nothing there", full, 0, "" },
        { "negative length", full, -3, "" },
        { "null source", 0, 40, "" },
        { "stops at NUL", (const unsigned char *)"Bob\0junk", 8, "Bob" },
    };
    for (const Case &c : cases)
    {
        char dst[NAME_LENGTH];
        memset(dst, 'x', sizeof dst);
        CopyName(dst, c.src, c.length);
        EXPECT_EQ(c.want, std::string(dst)) << c.what;
        EXPECT_EQ(0, dst[NAME_LENGTH - 1]) << c.what;
    }
}
