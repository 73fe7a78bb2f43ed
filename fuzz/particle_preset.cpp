// fuzz/particle_preset.cpp - the particle preset record: any bytes decoded as a preset, then a system made from
// it started, moved, advanced, copied and drawn for a few frames of fuzzer-chosen length
#include "fuzz/fuzz_common.h"

#include "engine/hge_headless.h"
#include "engine/hgeparticle.h"

static HGEHeadless *engine;
static hgeSprite *sprite;

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    engine = hgeCreateHeadless();
    if (!engine)
        abort();
    engine->System_Initiate();
    sprite = new hgeSprite(0, 0, 0, 8, 8);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    hgeParticleSystemInfo info;
    hgeDecodeParticlePreset(data, (DWORD)size, &info);
    info.sprite = sprite;
    FuzzCursor steps(data + (size < PARTICLE_PRESET_SIZE ? size : PARTICLE_PRESET_SIZE),
                     size < PARTICLE_PRESET_SIZE ? 0 : size - PARTICLE_PRESET_SIZE);
    hgeParticleSystem ps(&info);
    ps.FireAt(320, 240);
    for (int frame = 0; frame < 12; frame++)
    {
        // without steps of its own the system runs at the game's frame time
        float dt = steps.More() ? steps.Byte() / 100.0f : 1.0f / 30.0f;
        int action = steps.Byte();
        if (action & 1)
            ps.MoveTo(320 + (action & 0x70), 240 - (action & 0x0E), (action & 0x80) != 0);
        if (action == 0x40)
            ps.Stop(frame & 1);
        if (action == 0x41)
            ps.Fire();
        ps.Update(dt);
        ps.Transpose(-(float)frame, (float)frame);
        engine->Gfx_BeginScene();
        ps.Render();
        engine->Gfx_EndScene();
    }
    hgeParticleSystem copy(ps);
    copy.Update(0.5f);
    return 0;
}
