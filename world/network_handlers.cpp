// world/network_handlers.cpp - what each received record does to the world, every field checked before it
// touches anything; remote tanks that fall silent
#include "world/network.h"

#include "assets/assets.h"
#include "world/entities.h"
#include "world/level.h"
#include "world/world.h"

// the guided missile lives 160 frames; a mortar shell fired across the largest window the settings accept
// covers its diagonal at 92 frames per 650 pixels: no honest shot lives longer than MAX_SHOT_LIFETIME
static_assert(MAX_SHOT_LIFETIME >= 160 &&
                  (650LL * MAX_SHOT_LIFETIME) * (650LL * MAX_SHOT_LIFETIME) >
                      92LL * 92 * ((long long)MAX_SCREEN_WIDTH * MAX_SCREEN_WIDTH +
                                   (long long)MAX_SCREEN_HEIGHT * MAX_SCREEN_HEIGHT),
              "a mortar shell across the largest window keeps its lifetime");

unsigned int lastStateTime[MAX_PLAYERS];
bool stateHeard[MAX_PLAYERS];

// a flood of damaged records must not grow quob.log without end
static const int MAX_DROP_LINES = 100;
static int dropLines;

void ResetReceivedState()
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        lastStateTime[i] = 0;
        stateHeard[i] = false;
    }
    dropLines = 0;
}

static const char *RecordName(unsigned char id)
{
    switch (id)
    {
    case ID_RECEIVED_STATIC_DATA: return "static data";
    case ID_CHAT: return "chat";
    case ID_CONSOLE_VALUE: return "console value";
    case ID_PLAYER_STATE: return "player state";
    case ID_PLAYER_SLOT: return "player slot";
    case ID_SHOT: return "shot";
    case ID_KILL: return "kill";
    case ID_PLAYER_NAMES: return "player names";
    case ID_TARGET_MARK: return "target mark";
    case ID_SET_LEVEL: return "level change";
    }
    return "message";
}

// returns false, so a handler ends with return Drop(...)
static bool Drop(unsigned char id, const char *why)
{
    if (hge && dropLines < MAX_DROP_LINES)
        hge->System_Log("Network: dropped a %s record (id %d): %s", RecordName(id), id, why);
    else if (hge && dropLines == MAX_DROP_LINES)
        hge->System_Log("Network: more records dropped; they are no longer written here");
    if (dropLines <= MAX_DROP_LINES)
        dropLines++;
    return false;
}

static bool InRange(int v, int low, int high)
{
    return v >= low && v <= high;
}

// the readers have already refused non-finite floats
static bool InWorld(float v)
{
    return v >= -MAX_WORLD_COORDINATE && v <= MAX_WORLD_COORDINATE;
}

// the largest collision half-size a tank can have: half the widest body sprite
static int LargestTankRadius()
{
    int largest = 0;
    for (int frame = 0; frame < 3; frame++)
    {
        int r = SpriteHalfWidth(tankSprites, TANK_SPRITES, frame);
        if (r > largest)
            largest = r;
    }
    return largest;
}

static const char NOT_WHOLE[] = "not the whole record, or a value that is no number";

static bool ApplyPlayerState(const Packet *packet)
{
    PlayerStateMessage m;
    if (!ReadPlayerState(packet, m))
        return Drop(ID_PLAYER_STATE, NOT_WHOLE);
    if (!IsPlayerSlot(m.index))
        return Drop(ID_PLAYER_STATE, "the slot is out of range");
    if (m.index == localPlayer)
        return Drop(ID_PLAYER_STATE, "the slot is this program's own");
    if (!InWorld(m.x) || !InWorld(m.y))
        return Drop(ID_PLAYER_STATE, "the position lies far outside every level");
    if (!InRange(m.trackFrame, 0, 2))
        return Drop(ID_PLAYER_STATE, "the tread frame is out of range");
    if (!InRange(m.radius, 0, LargestTankRadius()))
        return Drop(ID_PLAYER_STATE, "the radius is beyond the largest tank's");
    if (!InRange(m.weapon, 1, WEAPON_COUNT))
        return Drop(ID_PLAYER_STATE, "the weapon is out of range");
    if (!InRange(m.shieldAlpha, 0, 255))
        return Drop(ID_PLAYER_STATE, "the shield alpha is out of range");
    if (!InRange(m.points, 0, MAX_SCORE) || !InRange(m.money, 0, MAX_SCORE))
        return Drop(ID_PLAYER_STATE, "the points or money are out of range");

    PairStateFields(players[m.index], m, [](auto &field, auto &received) { field = received; });
    lastStateTime[m.index] = networkClock();
    stateHeard[m.index] = true;
    return true;
}

static bool ApplyPlayerSlot(const Packet *packet)
{
    SlotMessage m;
    if (!ReadSlotMessage(packet, ID_PLAYER_SLOT, m))
        return Drop(ID_PLAYER_SLOT, NOT_WHOLE);
    if (!IsPlayerSlot(m.slot) && m.slot != NO_SLOT)
        return Drop(ID_PLAYER_SLOT, "the slot is out of range");
    if (localPlayer != NO_SLOT)
        return true;   // a slot is taken once
    if (m.slot == NO_SLOT)
        networkEnd = NETWORK_SERVER_FULL;
    else
        localPlayer = m.slot;
    return true;
}

static bool ApplyShot(const Packet *packet)
{
    ShotMessage m;
    if (!ReadShot(packet, m))
        return Drop(ID_SHOT, NOT_WHOLE);
    if (!InRange(m.owner, 1, MAX_PLAYERS))
        return Drop(ID_SHOT, "the owner is no player");
    if (!InRange(m.type, 0, PROJECTILE_TYPES - 1))
        return Drop(ID_SHOT, "the projectile type is out of range");
    // sprite + 1 is the trail's particle sprite, so the last entry of the table is no shot's own
    if (!InRange(m.sprite, 0, PROJECTILE_SPRITES - 2))
        return Drop(ID_SHOT, "the sprite is not in the projectile table");
    if (!InWorld(m.x) || !InWorld(m.y) || !InWorld(m.targetX) || !InWorld(m.targetY))
        return Drop(ID_SHOT, "a position lies far outside every level");
    // a shot never speeds up, so it stays near the level for its whole life
    if (m.speed < -MAX_SHOT_SPEED || m.speed > MAX_SHOT_SPEED || m.speedMult < 0.0f || m.speedMult > 1.0f)
        return Drop(ID_SHOT, "the speed is beyond every weapon's");
    if (m.damage < 0)
        return Drop(ID_SHOT, "the damage is negative");
    int lifetime = m.lifetime < MAX_SHOT_LIFETIME ? m.lifetime : MAX_SHOT_LIFETIME;
    AddProjectile(m.sprite, m.owner, m.type, m.x, m.y, m.targetX, m.targetY, m.angle, m.speed, m.speedMult,
                  lifetime, m.damage);
    return true;
}

static bool ApplyKill(const Packet *packet)
{
    KillMessage m;
    if (!ReadKill(packet, m))
        return Drop(ID_KILL, NOT_WHOLE);
    if (!IsPlayerSlot(m.victim) || !IsPlayerSlot(m.killer))
        return Drop(ID_KILL, "the victim or the killer is out of range");
    if (!InRange(m.decalType, 0, DECAL_TYPES - 1))
        return Drop(ID_KILL, "the decal type is out of range");
    if (!InWorld(m.x) || !InWorld(m.y))
        return Drop(ID_KILL, "the position lies far outside every level");
    Player &killer = players[m.killer];
    if (killer.points < MAX_SCORE)
        killer.points += 1;
    AddDecal(m.decalType, m.x, m.y, m.angle, 1.0f, 0);
    players[m.victim].life = -1.0f;
    players[m.victim].dead = 1;
    return true;
}

static bool ApplyPlayerNames(const Packet *packet)
{
    PlayerNamesMessage m;
    if (!ReadPlayerNames(packet, m))
        return Drop(ID_PLAYER_NAMES, NOT_WHOLE);
    // a full 40-byte entry has no NUL of its own: the copy keeps 39 characters and ends them
    for (int i = 0; i < MAX_PLAYERS; i++)
        CopyName(players[i].name, (const unsigned char *)m.names[i], NAME_LENGTH);
    return true;
}

static bool ApplyTargetMark(const Packet *packet)
{
    TargetMarkMessage m;
    if (!ReadTargetMark(packet, m))
        return Drop(ID_TARGET_MARK, NOT_WHOLE);
    if (!IsPlayerSlot(m.tag))   // one mark per slot keeps the list bounded
        return Drop(ID_TARGET_MARK, "the tag is no player slot");
    if (!InWorld(m.x) || !InWorld(m.y))
        return Drop(ID_TARGET_MARK, "the position lies far outside every level");
    RemoveTargetMark(m.tag);
    AddTargetMark(0, 7, m.x, m.y, 0, m.tag);
    return true;
}

static bool ApplySetLevel(const Packet *packet)
{
    SetLevelMessage m;
    if (!ReadSetLevel(packet, m))
        return Drop(ID_SET_LEVEL, NOT_WHOLE);
    if (!InRange(m.level, 0, MAX_LEVEL_NUMBER))
        return Drop(ID_SET_LEVEL, "the level number has no level file");
    // the restart follows in the same frame, right after the packets
    levelNumber = m.level;
    levelExitArmed = 0;
    restartPending = 1;
    return true;
}

bool HandlePacket(const Packet *packet, unsigned char id)
{
    if (!packet)
        return false;
    switch (id)
    {
    case ID_RECEIVED_STATIC_DATA:            // the server's motd and name: nothing to show
        return true;
    case ID_CHAT:                            // chat and console values change nothing in the game
    {
        const char *text;
        return ReadChat(packet, text) || Drop(id, "no text ending in its last byte");
    }
    case ID_CONSOLE_VALUE:
    {
        ConsoleValueMessage m;
        return ReadConsoleValue(packet, m) || Drop(id, NOT_WHOLE);
    }
    case ID_PLAYER_STATE:
        return ApplyPlayerState(packet);
    case ID_PLAYER_SLOT:
        return ApplyPlayerSlot(packet);
    case ID_SHOT:
        return ApplyShot(packet);
    case ID_KILL:
        return ApplyKill(packet);
    case ID_PLAYER_NAMES:
        return ApplyPlayerNames(packet);
    case ID_TARGET_MARK:
        return ApplyTargetMark(packet);
    case ID_SET_LEVEL:
        return ApplySetLevel(packet);
    }
    return Drop(id, "no program sends it to the game");   // leave and keep-alive go to the server only
}

void HideSilentTanks(unsigned int now)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
    {
        if (!stateHeard[i] || i == localPlayer || now - lastStateTime[i] < SILENT_TANK_LIMIT)
            continue;
        // where the level restart parks a slot without a tank: outside every level, not drawn, not met
        Player &p = players[i];
        p.x = p.y = -150.0f;
        p.life = -1.0f;
        p.dead = 1;
        p.moving = p.firing = 0;
        stateHeard[i] = false;
    }
}
