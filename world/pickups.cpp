// world/pickups.cpp - the pickup list: bonuses that destroyed crates release
#include "world/entities.h"

#include "assets/assets.h"
#include "net/raknet.h"
#include "world/contact.h"

void AddPickup(int type, float x, float y)
{
    Pickup *node = NewNodeAt<Pickup>(x, y);
    if (!node)
        return;
    node->type = type;
    node->radius = SpriteHalfWidth(pickupSprites, PICKUP_SPRITES, type);
    node->glow = MakeGlow(PAR9, true);
    node->rect = NewPointRect(x, y);
    node->appearTime = RakNet::GetTime() - 1000;      // available at once
    ListPush(pickups, node);
}

Pickup *RemovePickup(int id)
{
    return ListRemoveById(pickups, id, DeleteWithGlow<Pickup>);
}

// ---- per frame ----

// what each pickup gives: an ammunition count (weapon index, -1 none) or the rule of its type below, how
// long it stays away when taken in a network game, and its sound
struct PickupKind
{
    int ammoIndex, ammoAmount;
    DWORD delay;                 // ms
    int sound, volume;
};

static const PickupKind pickupKinds[] = {
    { -1, 0, 20000, SOUND_ARMOR, 60 },     // 0 armour +100, up to 200
    { -1, 0, 15000, SOUND_LIFE, 100 },     // 1 full life
    { -1, 0, 600000, SOUND_CASH, 60 },     // 2 cash
    { -1, 0, 45000, SOUND_ARMOR, 50 },     // 3 armour +20
    { 0, 20, 10000, SOUND_LIFE, 60 },
    { 1, 120, 90000, SOUND_LIFE, 60 },
    { 2, 12, 20000, SOUND_LIFE, 60 },
    { -1, 0, 1000, SOUND_LIFE, 60 },       // 7 gives nothing
    { -1, 0, 50000, SOUND_LIFE, 100 },     // 8 life +20
    { 3, 2, 90000, SOUND_LIFE, 60 },
    { 4, 75, 60000, SOUND_LIFE, 60 },
    { 5, 50, 45000, SOUND_LIFE, 60 },
    { 6, 80, 120000, SOUND_LIFE, 60 },
    { 8, 5, 90000, SOUND_LIFE, 60 },
    { 11, 5, 20000, SOUND_LIFE, 60 },
};
static_assert(sizeof(pickupKinds) / sizeof(pickupKinds[0]) == PICKUP_TYPES, "one row per pickup type");

enum { PICKUP_ARMOR = 0, PICKUP_LIFE = 1, PICKUP_CASH = 2, PICKUP_ARMOR_PLATE = 3, PICKUP_LIFE_BONUS = 8 };

// a taken pickup stays away for a day in single-player: only the revive brings every pickup back
const DWORD SINGLE_PLAYER_DELAY = 86400000;

// false when the tank cannot use it now; the pickup then stays where it is
static bool GivePickup(int type, Player &p)
{
    switch (type)
    {
    case PICKUP_ARMOR:
        if (!(p.armor < 200))
            return false;
        p.armor += 100;
        if (p.armor > 200)
            p.armor = 200;
        return true;
    case PICKUP_LIFE:
        if (!(p.life < 100))
            return false;
        p.life = 100;
        return true;
    case PICKUP_CASH:
        p.money += 1000;
        return true;
    case PICKUP_ARMOR_PLATE:
        p.armor += 20;
        return true;
    case PICKUP_LIFE_BONUS:
        p.life += 20;
        return true;
    }
    const PickupKind &kind = pickupKinds[type];
    if (kind.ammoIndex >= 0)
        p.ammo[kind.ammoIndex] += kind.ammoAmount;
    return true;
}

// every tank of the table takes what it drives over, remote ones too; the node the walk goes on from
static Pickup *OfferPickup(Pickup *k, DWORD now)
{
    for (int i = 0; i < MAX_PLAYERS && k; i++)
    {
        Player &p = players[i];
        // a wreck takes nothing: a life pickup would bring it back without a revive
        if (!(p.life > 0) || !InContact(k->x, k->y, k->rect, p.x, p.y, p.tankRect, 100) || k->appearTime > now)
            continue;
        if (k->type < 0 || k->type >= PICKUP_TYPES || !GivePickup(k->type, p))
            continue;
        const PickupKind &kind = pickupKinds[k->type];
        bool cash = k->type == PICKUP_CASH;
        k->appearTime = now + (connected || cash ? kind.delay : SINGLE_PLAYER_DELAY);
        PlayAt(kind.sound, kind.volume, k->x, k->y);
        if (cash && !connected)
            k = RemovePickup(k->id);   // cash is used up in single-player
    }
    return k;
}

void UpdatePickups()
{
    DWORD now = RakNet::GetTime();
    ListWalk(pickups, [now](Pickup *k) {
        k->radius = SpriteHalfWidth(pickupSprites, PICKUP_SPRITES, k->type);
        if (k->rect)
            k->rect->SetRadius(k->x, k->y, (float)k->radius);
        return OfferPickup(k, now);
    });
}
