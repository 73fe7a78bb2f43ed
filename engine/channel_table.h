// engine/channel_table.h - playing sounds reached through channel handles with generations
#ifndef ENGINE_CHANNEL_TABLE_H
#define ENGINE_CHANNEL_TABLE_H

#include "engine/handle_table.h"

struct ChannelRecord
{
    HEFFECT effect;
    int volume;   // 0..100
    int pan;      // -100..100
    float pitch;
    bool loop;
};

typedef HandleTable<ChannelRecord> ChannelTable;

int ClampVolume(int volume);   // 0..100
int ClampPan(int pan);         // -100..100
float SanePitch(float pitch);  // 0.05..20; not a number gives 1.0

// a new channel in slot index (the mixer's channel number); earlier handles of that slot go stale
HCHANNEL ChannelOpen(ChannelTable &table, int index, HEFFECT effect, int volume, int pan, float pitch, bool loop);

// the channel of a live handle; null for 0 and for handles of sounds that ended or were stopped
ChannelRecord *ChannelFind(ChannelTable &table, HCHANNEL chn);
void ChannelClose(ChannelTable &table, HCHANNEL chn);

#endif
