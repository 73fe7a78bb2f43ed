// world/messages_records.cpp - one builder and one reader per game message record
#include "world/messages.h"

#include <cstring>

// starts a reader only when the packet holds exactly the record of id
static bool StartRecord(MsgReader &r, const Packet *p, int id)
{
    if (!p || !GameMessageLengthOk(p->data, p->length, id))
        return false;
    ReaderStart(r, p->data, (int)p->length);
    return true;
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
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_CONSOLE_VALUE);
    WriteFloat32(w, value);
    return w.bad ? 0 : w.pos;
}

int BuildPlayerState(unsigned char (&out)[PLAYER_STATE_LENGTH], const PlayerStateMessage &m)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_PLAYER_STATE);
    WriteInt32(w, m.index);
    WriteFloat32(w, m.x);
    WriteFloat32(w, m.y);
    WriteFloat32(w, m.angle);
    WriteFloat32(w, m.turretAngle);
    WriteInt32(w, m.trackFrame);
    WriteInt32(w, m.moving);
    WriteInt32(w, m.firing);
    WriteInt32(w, m.radius);
    WriteInt32(w, m.weapon);
    WriteInt32(w, m.shieldHit);
    WriteInt32(w, m.shieldAlpha);
    WriteInt32(w, m.laserLoopOn);
    WriteInt32(w, m.points);
    WriteInt32(w, m.money);
    for (int k = 0; k < 3; k++)
        WriteInt32(w, m.keys[k]);
    WriteFloat32(w, m.life);
    WriteFloat32(w, m.armor);
    return w.bad ? 0 : w.pos;
}

int BuildSlotMessage(unsigned char (&out)[SLOT_MESSAGE_LENGTH], unsigned char id, int slot)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, id);
    WriteInt32(w, slot);
    return w.bad ? 0 : w.pos;
}

int BuildShot(unsigned char (&out)[SHOT_LENGTH], const ShotMessage &m)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_SHOT);
    WriteInt32(w, m.owner);
    WriteInt32(w, m.sprite);
    WriteInt32(w, m.type);
    WriteFloat32(w, m.x);
    WriteFloat32(w, m.y);
    WriteFloat32(w, m.targetX);
    WriteFloat32(w, m.targetY);
    WriteFloat32(w, m.angle);
    WriteFloat32(w, m.speed);
    WriteFloat32(w, m.speedMult);
    WriteInt32(w, m.lifetime);
    WriteInt32(w, m.damage);
    return w.bad ? 0 : w.pos;
}

int BuildKill(unsigned char (&out)[KILL_LENGTH], const KillMessage &m)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_KILL);
    WriteInt32(w, m.victim);
    WriteInt32(w, m.killer);
    WriteInt32(w, m.decalType);
    WriteFloat32(w, m.x);
    WriteFloat32(w, m.y);
    WriteFloat32(w, m.angle);
    return w.bad ? 0 : w.pos;
}

int BuildPlayerNames(unsigned char (&out)[PLAYER_NAMES_LENGTH], const char (*names)[NAME_LENGTH])
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_PLAYER_NAMES);
    for (int i = 0; i < MAX_PLAYERS; i++)
        WriteBytes(w, names[i], NAME_LENGTH);  // each entry copied whole
    return w.bad ? 0 : w.pos;
}

int BuildTargetMark(unsigned char (&out)[TARGET_MARK_LENGTH], const TargetMarkMessage &m)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_TARGET_MARK);
    WriteInt32(w, m.tag);
    WriteFloat32(w, m.x);
    WriteFloat32(w, m.y);
    return w.bad ? 0 : w.pos;
}

int BuildSetLevel(unsigned char (&out)[SET_LEVEL_LENGTH], int level)
{
    MsgWriter w;
    WriterStart(w, out, sizeof out, ID_SET_LEVEL);
    WriteInt32(w, level);
    return w.bad ? 0 : w.pos;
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
    MsgReader r;
    if (!StartRecord(r, p, ID_CONSOLE_VALUE))
        return false;
    m.value = ReadFloat32(r);
    return !r.bad;
}

bool ReadPlayerState(const Packet *p, PlayerStateMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_PLAYER_STATE))
        return false;
    m.index = ReadInt32(r);
    m.x = ReadFloat32(r);
    m.y = ReadFloat32(r);
    m.angle = ReadFloat32(r);
    m.turretAngle = ReadFloat32(r);
    m.trackFrame = ReadInt32(r);
    m.moving = ReadInt32(r);
    m.firing = ReadInt32(r);
    m.radius = ReadInt32(r);
    m.weapon = ReadInt32(r);
    m.shieldHit = ReadInt32(r);
    m.shieldAlpha = ReadInt32(r);
    m.laserLoopOn = ReadInt32(r);
    m.points = ReadInt32(r);
    m.money = ReadInt32(r);
    for (int k = 0; k < 3; k++)
        m.keys[k] = ReadInt32(r);
    m.life = ReadFloat32(r);
    m.armor = ReadFloat32(r);
    return !r.bad;
}

bool ReadSlotMessage(const Packet *p, unsigned char id, SlotMessage &m)
{
    MsgReader r;
    if ((id != ID_PLAYER_SLOT && id != ID_PLAYER_LEAVE && id != ID_KEEP_ALIVE) || !StartRecord(r, p, id))
        return false;
    m.slot = ReadInt32(r);
    return !r.bad;
}

bool ReadShot(const Packet *p, ShotMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_SHOT))
        return false;
    m.owner = ReadInt32(r);
    m.sprite = ReadInt32(r);
    m.type = ReadInt32(r);
    m.x = ReadFloat32(r);
    m.y = ReadFloat32(r);
    m.targetX = ReadFloat32(r);
    m.targetY = ReadFloat32(r);
    m.angle = ReadFloat32(r);
    m.speed = ReadFloat32(r);
    m.speedMult = ReadFloat32(r);
    m.lifetime = ReadInt32(r);
    m.damage = ReadInt32(r);
    return !r.bad;
}

bool ReadKill(const Packet *p, KillMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_KILL))
        return false;
    m.victim = ReadInt32(r);
    m.killer = ReadInt32(r);
    m.decalType = ReadInt32(r);
    m.x = ReadFloat32(r);
    m.y = ReadFloat32(r);
    m.angle = ReadFloat32(r);
    return !r.bad;
}

bool ReadPlayerNames(const Packet *p, PlayerNamesMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_PLAYER_NAMES))
        return false;
    for (int i = 0; i < MAX_PLAYERS; i++)
        ReadBytes(r, m.names[i], NAME_LENGTH);
    return !r.bad;
}

bool ReadTargetMark(const Packet *p, TargetMarkMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_TARGET_MARK))
        return false;
    m.tag = ReadInt32(r);
    m.x = ReadFloat32(r);
    m.y = ReadFloat32(r);
    return !r.bad;
}

bool ReadSetLevel(const Packet *p, SetLevelMessage &m)
{
    MsgReader r;
    if (!StartRecord(r, p, ID_SET_LEVEL))
        return false;
    m.level = ReadInt32(r);
    return !r.bad;
}
