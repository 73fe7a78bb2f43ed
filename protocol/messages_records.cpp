// protocol/messages_records.cpp - one field list per game message record, serving its builder and its reader
#include "protocol/messages.h"

#include <cstring>

// a walk over a record's fields in wire order: it writes them when w is set, else reads them from r,
// so the builder and the reader of a record can never disagree on the order
namespace
{
struct FieldWalk { MsgWriter *w; MsgReader *r; };
}

static void Int(FieldWalk &f, int &v)
{
    if (f.w)
        WriteInt32(*f.w, v);
    else
        v = ReadInt32(*f.r);
}

static void Float(FieldWalk &f, float &v)
{
    if (f.w)
        WriteFloat32(*f.w, v);
    else
        v = ReadFloat32(*f.r);
}

static void Bytes(FieldWalk &f, char *v, int count)
{
    if (f.w)
        WriteBytes(*f.w, v, count);
    else
        ReadBytes(*f.r, v, count);
}

static void WalkConsoleValue(FieldWalk &f, ConsoleValueMessage &m)
{
    Float(f, m.value);
}

static void WalkPlayerState(FieldWalk &f, PlayerStateMessage &m)
{
    Int(f, m.index);
    Float(f, m.x);
    Float(f, m.y);
    Float(f, m.angle);
    Float(f, m.turretAngle);
    Int(f, m.trackFrame);
    Int(f, m.moving);
    Int(f, m.firing);
    Int(f, m.radius);
    Int(f, m.weapon);
    Int(f, m.shieldHit);
    Int(f, m.shieldAlpha);
    Int(f, m.laserLoopOn);
    Int(f, m.points);
    Int(f, m.money);
    for (int k = 0; k < 3; k++)
        Int(f, m.keys[k]);
    Float(f, m.life);
    Float(f, m.armor);
}

static void WalkSlot(FieldWalk &f, SlotMessage &m)
{
    Int(f, m.slot);
}

static void WalkShot(FieldWalk &f, ShotMessage &m)
{
    Int(f, m.owner);                         // the record puts the owner before the sprite
    Int(f, m.sprite);
    Int(f, m.type);
    Float(f, m.x);
    Float(f, m.y);
    Float(f, m.targetX);
    Float(f, m.targetY);
    Float(f, m.angle);
    Float(f, m.speed);
    Float(f, m.speedMult);
    Int(f, m.lifetime);
    Int(f, m.damage);
}

static void WalkKill(FieldWalk &f, KillMessage &m)
{
    Int(f, m.victim);
    Int(f, m.killer);
    Int(f, m.decalType);
    Float(f, m.x);
    Float(f, m.y);
    Float(f, m.angle);
}

static void WalkPlayerNames(FieldWalk &f, PlayerNamesMessage &m)
{
    for (int i = 0; i < MAX_PLAYERS; i++)
        Bytes(f, m.names[i], NAME_LENGTH);   // each entry copied whole
}

static void WalkTargetMark(FieldWalk &f, TargetMarkMessage &m)
{
    Int(f, m.tag);
    Float(f, m.x);
    Float(f, m.y);
}

static void WalkSetLevel(FieldWalk &f, SetLevelMessage &m)
{
    Int(f, m.level);
}

// the whole record of id into out; its length, or 0 when the walk does not fill the id's length exactly
template <typename M>
static int BuildRecord(unsigned char *out, int capacity, unsigned char id, M m, void (*walk)(FieldWalk &, M &))
{
    MsgWriter w;
    WriterStart(w, out, capacity, id);
    FieldWalk f = { &w, 0 };
    walk(f, m);
    return !w.bad && w.pos == gameMessageLength[id - ID_CHAT] ? w.pos : 0;
}

// true only when the packet holds exactly the record of id and every field read well
template <typename M> static bool ReadRecord(const Packet *p, unsigned char id, M &m, void (*walk)(FieldWalk &, M &))
{
    if (!p || !GameMessageLengthOk(p->data, p->length, id))
        return false;
    MsgReader r;
    ReaderStart(r, p->data, (int)p->length);
    FieldWalk f = { 0, &r };
    walk(f, m);
    return !r.bad && r.pos == r.length;
}

int BuildChat(unsigned char *out, int capacity, const char *text)
{
    if (!text || !out)
        return 0;
    size_t n = strlen(text);
    if (n + 2 > (size_t)capacity)
        return 0;
    MsgWriter w;
    WriterStart(w, out, capacity, ID_CHAT);
    WriteBytes(w, text, (int)n + 1);         // the characters and their NUL
    return w.bad ? 0 : w.pos;
}

int BuildConsoleValue(unsigned char (&out)[CONSOLE_VALUE_LENGTH], float value)
{
    ConsoleValueMessage m = { value };
    return BuildRecord(out, sizeof out, ID_CONSOLE_VALUE, m, WalkConsoleValue);
}

int BuildPlayerState(unsigned char (&out)[PLAYER_STATE_LENGTH], const PlayerStateMessage &m)
{
    return BuildRecord(out, sizeof out, ID_PLAYER_STATE, m, WalkPlayerState);
}

int BuildSlotMessage(unsigned char (&out)[SLOT_MESSAGE_LENGTH], unsigned char id, int slot)
{
    if (id != ID_PLAYER_SLOT && id != ID_PLAYER_LEAVE && id != ID_KEEP_ALIVE)
        return 0;
    SlotMessage m = { slot };
    return BuildRecord(out, sizeof out, id, m, WalkSlot);
}

int BuildShot(unsigned char (&out)[SHOT_LENGTH], const ShotMessage &m)
{
    return BuildRecord(out, sizeof out, ID_SHOT, m, WalkShot);
}

int BuildKill(unsigned char (&out)[KILL_LENGTH], const KillMessage &m)
{
    return BuildRecord(out, sizeof out, ID_KILL, m, WalkKill);
}

int BuildPlayerNames(unsigned char (&out)[PLAYER_NAMES_LENGTH], const char (*names)[NAME_LENGTH])
{
    PlayerNamesMessage m;
    memcpy(m.names, names, sizeof m.names);
    return BuildRecord(out, sizeof out, ID_PLAYER_NAMES, m, WalkPlayerNames);
}

int BuildTargetMark(unsigned char (&out)[TARGET_MARK_LENGTH], const TargetMarkMessage &m)
{
    return BuildRecord(out, sizeof out, ID_TARGET_MARK, m, WalkTargetMark);
}

int BuildSetLevel(unsigned char (&out)[SET_LEVEL_LENGTH], int level)
{
    SetLevelMessage m = { level };
    return BuildRecord(out, sizeof out, ID_SET_LEVEL, m, WalkSetLevel);
}

bool ReadChat(const Packet *p, const char *&text)
{
    text = 0;
    if (!p || !GameMessageLengthOk(p->data, p->length, ID_CHAT))
        return false;
    text = (const char *)p->data + 1;
    return true;
}

bool ReadConsoleValue(const Packet *p, ConsoleValueMessage &m)
{
    return ReadRecord(p, ID_CONSOLE_VALUE, m, WalkConsoleValue);
}

bool ReadPlayerState(const Packet *p, PlayerStateMessage &m)
{
    return ReadRecord(p, ID_PLAYER_STATE, m, WalkPlayerState);
}

bool ReadSlotMessage(const Packet *p, unsigned char id, SlotMessage &m)
{
    if (id != ID_PLAYER_SLOT && id != ID_PLAYER_LEAVE && id != ID_KEEP_ALIVE)
        return false;
    return ReadRecord(p, id, m, WalkSlot);
}

bool ReadShot(const Packet *p, ShotMessage &m)
{
    return ReadRecord(p, ID_SHOT, m, WalkShot);
}

bool ReadKill(const Packet *p, KillMessage &m)
{
    return ReadRecord(p, ID_KILL, m, WalkKill);
}

bool ReadPlayerNames(const Packet *p, PlayerNamesMessage &m)
{
    return ReadRecord(p, ID_PLAYER_NAMES, m, WalkPlayerNames);
}

bool ReadTargetMark(const Packet *p, TargetMarkMessage &m)
{
    return ReadRecord(p, ID_TARGET_MARK, m, WalkTargetMark);
}

bool ReadSetLevel(const Packet *p, SetLevelMessage &m)
{
    return ReadRecord(p, ID_SET_LEVEL, m, WalkSetLevel);
}
