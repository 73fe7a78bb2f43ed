// tests/server/test_server_flood.cpp - one connection floods while others play; drop lines stay bounded
#include "tests/server/server_fixture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <thread>

namespace
{
// sends spoofed and junk records through its own client as fast as the layer takes them, until cut off
void Flood(RakClientInterface *c, int victimSlot, std::atomic<bool> *stop, std::atomic<long long> *sent)
{
    const std::vector<std::vector<unsigned char>> records = {
        StateBytes(victimSlot, 1.0f),                         // another slot's state
        SlotBytes(ID_KEEP_ALIVE, victimSlot),                 // another slot's keep-alive
        { ID_CHAT, 'n', 'o', 'n', 'u', 'l' },                 // text without its end
        { 200, 1, 2, 3 },                                     // nobody's id
        { 10, 0, 0 },                                         // posing as the layer's own
    };
    for (size_t i = 0; !*stop; i++)
    {
        const std::vector<unsigned char> &r = records[i % records.size()];
        if (c->Send((const char *)r.data(), (int)r.size(), HIGH_PRIORITY, RELIABLE_ORDERED, 1))
            (*sent)++;
        else if (!c->IsConnected())
            return;
    }
}

size_t Lines(const std::string &text, const std::string &part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        n++;
    return n;
}
}

TEST_F(ServerTest, FlooderIsCutOffWhileEveryHonestRecordArrivesInOrder)
{
    std::vector<TestClient *> honest = { Join("Anna"), Join("Ben"), Join("Cleo") };
    TestClient *flooder = Join("Flooder");
    ASSERT_EQ(3, flooder->slot);
    for (TestClient *h : honest)
        h->inbox.clear();
    std::atomic<bool> stop(false);
    std::atomic<long long> flooded(0);
    std::thread flood(Flood, flooder->client, honest[0]->slot, &stop, &flooded);

    // each honest program sends 30 states a second, numbered in x, until well after the cut-off
    int sentEach = 0;
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::steady_clock::now() - start; };
    std::chrono::steady_clock::duration cutOffAt = std::chrono::seconds(60);
    while (elapsed() < std::chrono::seconds(8) && elapsed() < cutOffAt + std::chrono::seconds(1))
    {
        for (TestClient *h : honest)
            EXPECT_TRUE(h->Send(StateBytes(h->slot, (float)sentEach)));
        sentEach++;
        Settle(33);
        testNow += 33;                        // the server's clock keeps pace, for the drop lines
        if (cutOffAt > elapsed() && !flooder->client->IsConnected())
            cutOffAt = elapsed();
    }
    stop = true;
    flood.join();
    Settle(200);

    EXPECT_FALSE(flooder->client->IsConnected());
    EXPECT_LT(cutOffAt, std::chrono::seconds(6)) << "cut off only after seconds of flood";
    EXPECT_EQ(0, playerSlotUsed[3]);
    std::string out = Output();
    const std::string cutOff = "Player 3: >>Flooder<< cut off: it sent far over 300 messages a second!!!\n";
    EXPECT_EQ(1u, Lines(out, cutOff));
    EXPECT_EQ(std::string::npos, out.find("Dropped", out.find(cutOff)));   // its last count came before
    // about one line a second of drops, however many were dropped
    size_t dropLines = Lines(out, "Dropped ");
    EXPECT_GE(dropLines, 2u);
    EXPECT_LE(dropLines, 20u);
    EXPECT_GT(flooded, (long long)dropLines * 100);

    ServerQueueStatistics s;
    serverInterface->GetQueueStatistics(s);
    EXPECT_LE(s.peakQueuedBytes, MAX_QUEUED_BYTES);
    EXPECT_GT(s.droppedOverBudget, 0u);
    EXPECT_EQ(1u, s.connectionsFlooded);

    for (TestClient *h : honest)
    {
        std::map<int, std::vector<int>> bySender;
        for (const Received &r : h->Take(ID_PLAYER_STATE))
        {
            Packet p = { r.from, (unsigned int)r.bytes.size(), 0, const_cast<unsigned char *>(r.bytes.data()) };
            PlayerStateMessage m;
            ASSERT_TRUE(ReadPlayerState(&p, m));
            bySender[m.index].push_back((int)m.x);
        }
        EXPECT_EQ(2u, bySender.size()) << h->name << " saw a state not from the other two";
        for (TestClient *other : honest)
        {
            if (other == h)
                continue;
            std::vector<int> want(sentEach);
            for (int i = 0; i < sentEach; i++)
                want[i] = i;
            EXPECT_EQ(want, bySender[other->slot]) << other->name << " to " << h->name;
        }
    }
}

class DropLog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        serverOutput = open_memstream(&bytes, &size);
        serverClock = TestClock;
        testNow = 0xFFFFFE00u;                // the windows cross the clock's wrap
        ResetDropLog();
    }
    void TearDown() override
    {
        serverClock = RakNet::GetTime;
        fclose(serverOutput);
        serverOutput = 0;
        free(bytes);
    }
    std::string Printed()
    {
        fflush(serverOutput);
        std::string text(bytes, size);
        printedBefore = std::min(printedBefore, text.size());
        std::string fresh = text.substr(printedBefore);
        printedBefore = text.size();
        return fresh;
    }
    char *bytes = 0;
    size_t size = 0;
    size_t printedBefore = 0;
};

TEST_F(DropLog, OneLineASecondPerSenderWithTheCount)
{
    const PlayerID a = { 0x0100007fu, 1000 }, b = { 0x0100007fu, 2000 };
    EXPECT_TRUE(DropLineDue(a, 1));           // the first drop is printed by the caller
    for (int i = 0; i < 4; i++)
        EXPECT_FALSE(DropLineDue(a, 1));
    EXPECT_FALSE(DropLineDue(a, 10));         // a count from the layer adds up too
    EXPECT_TRUE(DropLineDue(b, 1));           // another sender has a line of its own
    EXPECT_EQ(1000, DropLogWait(testNow));
    testNow += 999;
    FlushDropLog();
    EXPECT_EQ("", Printed());
    EXPECT_EQ(1, DropLogWait(testNow));
    testNow += 1;
    FlushDropLog();
    EXPECT_EQ("Dropped 14 more messages from 127.0.0.1:1000 in the last second\n", Printed());
    EXPECT_EQ(-1, DropLogWait(testNow));      // b had nothing more: no line is due

    EXPECT_FALSE(DropLineDue(a, 3));          // a flood goes on as one count a second
    testNow += 1000;
    FlushDropLog();
    EXPECT_EQ("Dropped 3 more messages from 127.0.0.1:1000 in the last second\n", Printed());
    testNow += 1000;
    FlushDropLog();
    EXPECT_EQ("", Printed());                 // a quiet second
    EXPECT_TRUE(DropLineDue(a, 1));           // after it, a drop gets its own line again
    EXPECT_TRUE(DropLineDue(b, 1));
    EXPECT_FALSE(DropLineDue(a, 2));
    FlushDropsOf(a);                          // a departing sender's count comes before its last line
    EXPECT_EQ("Dropped 2 more messages from 127.0.0.1:1000 in the last second\n", Printed());
    EXPECT_TRUE(DropLineDue(a, 1));
}

TEST_F(DropLog, MoreSendersThanEntriesLoseNoCount)
{
    PlayerID first = { 0x0100007fu, 1 };
    EXPECT_TRUE(DropLineDue(first, 1));
    EXPECT_FALSE(DropLineDue(first, 5));
    testNow += 10;
    for (unsigned short port = 2; port < 200; port++)
        EXPECT_TRUE(DropLineDue({ 0x0100007fu, port }, 1)) << port;   // strangers without end
    std::string printed = Printed();
    EXPECT_EQ(1u, Lines(printed, "Dropped 5 more messages from 127.0.0.1:1 in the last second\n"));
    EXPECT_EQ(1u, Lines(printed, "\n"));
}
