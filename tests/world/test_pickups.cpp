// tests/world/test_pickups.cpp - pickups taken by the tanks on them, their conditions, delays and return
#include "tests/fixtures/tanks_on_level.h"

#include "net/raknet.h"

namespace
{

class PickupsPerFrame : public TanksOnLevelTest
{
protected:
    unsigned char savedConnected = 0;

    void SetUp() override
    {
        TanksOnLevelTest::SetUp();
        savedConnected = connected;
        connected = 0;
        PlaceTank(0, 300, 300).life = 50;
    }

    void TearDown() override
    {
        connected = savedConnected;
        TanksOnLevelTest::TearDown();
    }

    // a fresh pickup of the type under the local tank, then one update; the clock bracketing the update
    Pickup *TakeOnce(int type, DWORD &before, DWORD &after)
    {
        EmptyAllLists();
        AddPickup(type, 300, 300);
        engine->ClearRecords();
        before = RakNet::GetTime();
        UpdatePickups();
        after = RakNet::GetTime();
        return pickups.head;
    }
};

} // namespace

TEST_F(PickupsPerFrame, EachKindGivesItsEffectSoundAndNetworkDelay)
{
    struct Case
    {
        int type;
        float life, armor;
        int money, ammo[WEAPON_COUNT];
        DWORD delay;
        int sound, volume;
    } cases[] = {
        { 0, 50, 100, 0, {}, 20000, SOUND_ARMOR, 60 },
        { 1, 100, 0, 0, {}, 15000, SOUND_LIFE, 100 },
        { 2, 50, 0, 1000, {}, 600000, SOUND_CASH, 60 },
        { 3, 50, 20, 0, {}, 45000, SOUND_ARMOR, 50 },
        { 4, 50, 0, 0, { 20 }, 10000, SOUND_LIFE, 60 },
        { 5, 50, 0, 0, { 0, 120 }, 90000, SOUND_LIFE, 60 },
        { 6, 50, 0, 0, { 0, 0, 12 }, 20000, SOUND_LIFE, 60 },
        { 7, 50, 0, 0, {}, 1000, SOUND_LIFE, 60 },
        { 8, 70, 0, 0, {}, 50000, SOUND_LIFE, 100 },
        { 9, 50, 0, 0, { 0, 0, 0, 2 }, 90000, SOUND_LIFE, 60 },
        { 10, 50, 0, 0, { 0, 0, 0, 0, 75 }, 60000, SOUND_LIFE, 60 },
        { 11, 50, 0, 0, { 0, 0, 0, 0, 0, 50 }, 45000, SOUND_LIFE, 60 },
        { 12, 50, 0, 0, { 0, 0, 0, 0, 0, 0, 80 }, 120000, SOUND_LIFE, 60 },
        { 13, 50, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0, 5 }, 90000, SOUND_LIFE, 60 },
        { 14, 50, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5 }, 20000, SOUND_LIFE, 60 },
    };
    connected = 1;
    for (const Case &c : cases)
    {
        Player &p = players[0];
        p.life = 50;
        p.armor = 0;
        p.money = 0;
        for (int &a : p.ammo)
            a = 0;
        DWORD before, after;
        Pickup *k = TakeOnce(c.type, before, after);
        ASSERT_NE(nullptr, k) << c.type;
        EXPECT_EQ(c.life, p.life) << c.type;
        EXPECT_EQ(c.armor, p.armor) << c.type;
        EXPECT_EQ(c.money, p.money) << c.type;
        for (int w = 0; w < WEAPON_COUNT; w++)
            EXPECT_EQ(c.ammo[w], p.ammo[w]) << c.type << ", weapon " << w + 1;
        EXPECT_GE(k->appearTime, before + c.delay) << c.type;
        EXPECT_LE(k->appearTime, after + c.delay) << c.type;
        EXPECT_EQ((std::vector<std::pair<int, int>>{ { c.sound, c.volume } }), Played()) << c.type;
        EXPECT_EQ((int)(TestSpriteWidth(c.type) / 2), k->radius) << c.type;
    }
}

TEST_F(PickupsPerFrame, ConditionsLeaveThePickupWhereItIs)
{
    struct Case { const char *what; int type; float life, armor; float lifeAfter, armorAfter; bool taken; } cases[] = {
        { "armour 150 takes armour", 0, 50, 150, 50, 200, true },
        { "armour 200 cannot take armour", 0, 50, 200, 50, 200, false },
        { "armour 190 takes a plate", 3, 50, 190, 50, 210, true },
        { "full life cannot take life", 1, 100, 0, 100, 0, false },
        { "life 95 takes the bonus", 8, 95, 0, 115, 0, true },
    };
    for (const Case &c : cases)
    {
        players[0].life = c.life;
        players[0].armor = c.armor;
        DWORD before, after;
        Pickup *k = TakeOnce(c.type, before, after);
        EXPECT_EQ(c.lifeAfter, players[0].life) << c.what;
        EXPECT_EQ(c.armorAfter, players[0].armor) << c.what;
        EXPECT_EQ(c.taken, k->appearTime > after) << c.what;
        EXPECT_EQ(c.taken ? 1u : 0u, engine->Sounds().size()) << c.what;
    }
}

TEST_F(PickupsPerFrame, SinglePlayerPickupsStayAwayADayAndCashIsUsedUp)
{
    DWORD before, after;
    Pickup *k = TakeOnce(1, before, after);
    EXPECT_GE(k->appearTime, before + 86400000u);
    EXPECT_LE(k->appearTime, after + 86400000u);

    AddPickup(5, 900, 900);        // a second pickup elsewhere stays in the list
    AddPickup(2, 300, 300);
    UpdatePickups();
    EXPECT_EQ(1000, players[0].money);
    EXPECT_EQ(2, pickups.count);   // the cash went, the two others are there
    for (Pickup *p = pickups.head; p; p = p->next)
        EXPECT_NE(2, p->type);

    connected = 1;                 // in a network game the cash comes back after ten minutes
    k = TakeOnce(2, before, after);
    EXPECT_EQ(1, pickups.count);
    EXPECT_GE(k->appearTime, before + 600000u);
    EXPECT_LE(k->appearTime, after + 600000u);
}

TEST_F(PickupsPerFrame, TakenPickupComesBackWhenItsTimeHasCome)
{
    connected = 1;
    DWORD before, after;
    Pickup *k = TakeOnce(4, before, after);
    EXPECT_EQ(20, players[0].ammo[0]);
    UpdatePickups();               // away: nothing more
    EXPECT_EQ(20, players[0].ammo[0]);

    k->appearTime = RakNet::GetTime();   // its delay has passed
    UpdatePickups();
    EXPECT_EQ(40, players[0].ammo[0]);
}

TEST_F(PickupsPerFrame, RemoteTanksTakePickupsWrecksDoNot)
{
    players[0].x = players[0].y = 2000;   // the local tank is elsewhere
    players[0].tankRect->SetRadius(2000, 2000, 24);
    struct Case { const char *what; float life; bool taken; } cases[] = {
        { "a live remote tank", 40, true },
        { "a wreck", -1, false },
        { "a tank just destroyed", 0, false },
    };
    for (const Case &c : cases)
    {
        PlaceTank(1, 310, 300).life = c.life;
        DWORD before, after;
        Pickup *k = TakeOnce(8, before, after);
        EXPECT_EQ(c.taken ? c.life + 20 : c.life, players[1].life) << c.what;
        EXPECT_EQ(c.taken, k->appearTime > after) << c.what;
    }
}

TEST_F(PickupsPerFrame, PickupsFarAwayOrOfNoKindAreNeverTaken)
{
    players[0].tankRect->Set(-1000, -1000, 1000, 1000);   // a box that reaches everything
    EmptyAllLists();
    AddPickup(1, 300 + 100, 300);    // the window is strict
    AddPickup(15, 300, 300);         // no such kind
    UpdatePickups();
    EXPECT_EQ(50, players[0].life);
    EXPECT_TRUE(engine->Sounds().empty());
}
