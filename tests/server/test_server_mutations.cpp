// tests/server/test_server_mutations.cpp - the packet handler on seeded damaged records from members and strangers
#include "tests/fixtures/mutations.h"
#include "tests/server/server_fixture.h"

#include <memory>
#include <string>

namespace
{

std::string Str(const unsigned char *data, int length)
{
    return std::string((const char *)data, length);
}

// valid records as the holder of slot would send them
std::vector<std::string> RecordsOf(int slot)
{
    std::vector<std::string> records;
    unsigned char chat[64];
    records.push_back(Str(chat, BuildChat(chat, sizeof chat, "hello there")));
    unsigned char value[CONSOLE_VALUE_LENGTH];
    records.push_back(Str(value, BuildConsoleValue(value, 2.5f)));
    std::vector<unsigned char> state = StateBytes(slot, 50);
    records.push_back(std::string(state.begin(), state.end()));
    for (unsigned char id : { ID_PLAYER_LEAVE, ID_KEEP_ALIVE })
    {
        std::vector<unsigned char> b = SlotBytes(id, slot);
        records.push_back(std::string(b.begin(), b.end()));
    }
    ShotMessage shot = { slot + 1, 5, 6, 1, 2, 0.5f, -1, 2, 1, 0.5f, 100, 20 };
    unsigned char shotBytes[SHOT_LENGTH];
    records.push_back(Str(shotBytes, BuildShot(shotBytes, shot)));
    KillMessage kill = { slot, 1 - slot, 3, 10, 20, 1.5f };
    unsigned char killBytes[KILL_LENGTH];
    records.push_back(Str(killBytes, BuildKill(killBytes, kill)));
    TargetMarkMessage mark = { slot, 30, 40 };
    unsigned char markBytes[TARGET_MARK_LENGTH];
    records.push_back(Str(markBytes, BuildTargetMark(markBytes, mark)));
    unsigned char level[SET_LEVEL_LENGTH];
    records.push_back(Str(level, BuildSetLevel(level, 4)));
    return records;
}

void Handle(const PlayerID &from, const std::string &bytes)
{
    std::unique_ptr<unsigned char[]> data(bytes.empty() ? nullptr : new unsigned char[bytes.size()]);
    if (!bytes.empty())
        memcpy(data.get(), bytes.data(), bytes.size());
    Packet p = { from, (unsigned int)bytes.size(), (unsigned int)bytes.size() * 8, data.get() };
    HandleServerPacket(&p);
}

// a used slot belongs to one real connection, a free slot to none, and every name is terminated
void ExpectWholeSlots(const std::string &what)
{
    SCOPED_TRACE(what);
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        EXPECT_TRUE(memchr(playerNames[i], 0, NAME_LENGTH)) << i;
        if (!playerSlotUsed[i])
        {
            EXPECT_TRUE(playerConnection[i] == UNASSIGNED_PLAYER_ID) << i;
            continue;
        }
        EXPECT_FALSE(playerConnection[i] == UNASSIGNED_PLAYER_ID) << i;
        for (int j = i + 1; j < MAX_PLAYERS; j++)
            EXPECT_FALSE(playerSlotUsed[j] && playerConnection[j] == playerConnection[i]) << i << " " << j;
    }
    EXPECT_TRUE(memchr(serverMessage, 0, SERVER_MESSAGE_SIZE));
}

} // namespace

class ServerMutationTest : public ServerTest
{
};

TEST_F(ServerMutationTest, SeededPacketsKeepTheSlotsWhole)
{
    TestClient *a = Join("alpha");
    TestClient *b = Join("beta");
    ASSERT_TRUE(IsPlayerSlot(a->slot) && IsPlayerSlot(b->slot));
    const PlayerID members[2] = { playerConnection[a->slot], playerConnection[b->slot] };
    const int memberSlots[2] = { a->slot, b->slot };

    MutationRandom rnd(401);
    // the layer reports an arrival once per new connection, a departure for any, and passes on only
    // messages of the game's ids
    const unsigned char departures[] = { ID_CONNECTION_LOST, ID_DISCONNECTION_NOTIFICATION, ID_CONNECTION_FLOODED };
    const unsigned char reports[] = { ID_MODIFIED_PACKET, ID_RECEIVED_STATIC_DATA, ID_MESSAGES_DROPPED };
    unsigned short nextStrangerPort = 42000;
    int rounds = MutationRounds(1500);
    for (int round = 0; round < rounds && !HasFailure(); round++)
    {
        int who = (int)rnd.Below(3);
        PlayerID from = { 0x0100007fu, (unsigned short)(41000 + rnd.Below(40)) };   // a stranger or a fake
        int slot = (int)rnd.Below(MAX_PLAYERS);
        if (who < 2 && SlotOfSender(members[who]) >= 0)
        {
            from = members[who];
            slot = memberSlots[who];
        }
        std::string bytes;
        switch (rnd.Below(12))
        {
        case 0:
            from.port = nextStrangerPort++;
            bytes = std::string(1, (char)ID_NEW_INCOMING_CONNECTION);
            break;
        case 1:
            bytes = std::string(1, (char)departures[rnd.Below(3)]);
            break;
        case 2:
            bytes = std::string(1, (char)reports[rnd.Below(3)]) + Mutate(std::string("\x01name\x00\xff\x07", 8), rnd);
            break;
        default:
        {
            std::vector<std::string> records = RecordsOf(slot);
            bytes = records[rnd.Below(records.size())];
            if (rnd.Below(4) != 0)
                bytes = Mutate(bytes, rnd);
            if (bytes.empty() || (unsigned char)bytes[0] < ID_USER_PACKET_ENUM)
                continue;                    // the layer never passes these on
        }
        }
        Handle(from, bytes);
        ExpectWholeSlots("round " + std::to_string(round));
    }
    Settle(20);                              // what was queued goes out; the loop still runs
    ExpectWholeSlots("after the passes");
}

// damaged packets found by the seeded runs and the ones a stranger could send on purpose
TEST_F(ServerMutationTest, DamagedPacketsFromAMemberAndAStranger)
{
    TestClient *a = Join("alpha");
    ASSERT_TRUE(IsPlayerSlot(a->slot));
    const PlayerID member = playerConnection[a->slot];
    const PlayerID stranger = { 0x0100007fu, 41999 };
    const std::string cases[] = {
        "",
        std::string(1, (char)ID_CHAT),
        std::string("\x52\x00\x00", 3),
        std::string("\x52%s%n%s", 7),
        std::string("\x52", 1) + std::string(4000, 'c') + std::string(1, '\0'),   // longer than a line
        std::string(1, (char)ID_PLAYER_LEAVE) + std::string("\xff\xff\xff\xff", 4),
        std::string(1, (char)ID_SHOT) + std::string(SHOT_LENGTH - 1, '\0'),          // owner 0: slot -1
        std::string(1, (char)ID_KILL) + std::string(KILL_LENGTH - 1, '\xff'),
        std::string(1, (char)ID_SET_LEVEL) + std::string("\x00\x00\x00\x80", 4),
    };
    for (const std::string &c : cases)
    {
        Handle(stranger, c);
        ExpectWholeSlots("stranger");
        Handle(member, c);
        ExpectWholeSlots("member");
    }
    // a stranger's arrival and loss, as the layer reports them
    Handle(stranger, std::string(1, (char)ID_NEW_INCOMING_CONNECTION));
    Handle(stranger, std::string(1, (char)ID_RECEIVED_STATIC_DATA));
    ExpectWholeSlots("stranger arrived");
    EXPECT_GE(SlotOfSender(stranger), 0);
    Handle(stranger, std::string(1, (char)ID_CONNECTION_LOST));
    EXPECT_LT(SlotOfSender(stranger), 0);
    ExpectWholeSlots("stranger lost");
    Settle(20);
    ExpectWholeSlots("after the passes");
}
