// engine/channel_table.cpp - playing sounds reached through channel handles with generations
#include "engine/channel_table.h"

#include <cmath>

int ClampVolume(int volume)
{
    return volume < 0 ? 0 : volume > 100 ? 100 : volume;
}

int ClampPan(int pan)
{
    return pan < -100 ? -100 : pan > 100 ? 100 : pan;
}

float SanePitch(float pitch)
{
    if (std::isnan(pitch))
        return 1.0f;
    return pitch < 0.05f ? 0.05f : pitch > 20.0f ? 20.0f : pitch;
}

HCHANNEL ChannelOpen(ChannelTable &table, int index, HEFFECT effect, int volume, int pan, float pitch, bool loop)
{
    ChannelRecord record = { effect, ClampVolume(volume), ClampPan(pan), SanePitch(pitch), loop };
    return HandleAddAt(table, index, record);
}

ChannelRecord *ChannelFind(ChannelTable &table, HCHANNEL chn)
{
    return HandleFind(table, chn);
}

void ChannelClose(ChannelTable &table, HCHANNEL chn)
{
    HandleRemove(table, chn);
}
