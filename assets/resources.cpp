// assets/resources.cpp - the engine pointer, the sound table and the textures: loaded at start-up, freed at tear-down
#include "assets/assets.h"

HGE *hge;
HEFFECT sounds[SOUND_COUNT];

HTEXTURE cursorTexture, tankTexture, weaponTexture, decalTexture, objectTexture, enemyTexture, vehicleTexture,
    obstacleTexture, groundTexture, maskTexture, dirtGroundTexture, dirtMaskTexture, coronaTexture, pickupTexture,
    explosionTexture, muzzleFlashTexture, forcefieldTexture, groundAtlasTexture, dirtAtlasTexture,
    interfaceTexture, targetMarkTexture, surroundingsTexture, minimapTexture, minimapFrameTexture;

static const char *const SOUND_FILES[SOUND_COUNT] = {
    "sounds//tank.wav", "sounds//menu.wav", 0, "sounds//cannonsmall.wav", "sounds//cannonmiddle.wav",
    "sounds//impactsmall.wav", "sounds//rocketlauncher.wav", "sounds//mg.wav", "sounds//armor.wav",
    "sounds//life.wav", "sounds//cash.wav", "sounds//electro.wav", "sounds//tankexplode.wav",
    "sounds//kiste.wav", "sounds//sandsack.wav", "sounds//enemy.wav", "sounds//turm.wav",
    "sounds//flamethrower.wav", "sounds//fire.wav", "sounds//laser.wav", "sounds//charge.wav",
    "sounds//charge2.wav", "sounds//chargemg1.wav", "sounds//chargemg2.wav", "sounds//chargemg3.wav",
};

struct TextureFile
{
    HTEXTURE *texture;
    const char *file;
};

static const TextureFile TEXTURE_FILES[TEXTURE_COUNT] = {
    { &cursorTexture, "images//cursor.png" },         { &tankTexture, "images//quob.png" },
    { &weaponTexture, "images//weapons.png" },        { &decalTexture, "images//decals.png" },
    { &objectTexture, "images//objects.png" },        { &enemyTexture, "images//enemies.png" },
    { &vehicleTexture, "images//vehicles.png" },      { &obstacleTexture, "images//obstacles.png" },
    { &groundTexture, "images//grounds1.png" },       { &maskTexture, "images//masks1.png" },
    { &dirtGroundTexture, "images//dmgrounds1.png" }, { &dirtMaskTexture, "images//dmmasks1.png" },
    { &coronaTexture, "images//coronas.png" },        { &pickupTexture, "images//powerups.png" },
    { &explosionTexture, "images//explosions.png" },  { &muzzleFlashTexture, "images//muzzleflashes.png" },
    { &forcefieldTexture, "images//forcefields.png" }, { &groundAtlasTexture, "images//empty.png" },
    { &dirtAtlasTexture, "images//dmempty.png" },     { &interfaceTexture, "images//interface.png" },
    { &targetMarkTexture, "images//targets.png" },    { &surroundingsTexture, "images//surroundings.png" },
    { &minimapTexture, "images//empty.png" },         { &minimapFrameTexture, "images//minimap.png" },
};

void LoadSounds()
{
    for (int i = 0; i < SOUND_COUNT; i++)
        sounds[i] = SOUND_FILES[i] ? hge->Effect_Load(SOUND_FILES[i], 0) : 0;
}

void LoadTextures()
{
    // "images//empty.png" is loaded twice on purpose: the ground atlas and the minimap are separate textures
    for (const TextureFile &t : TEXTURE_FILES)
        *t.texture = hge->Texture_Load(t.file, 0, false);
}

void FreeTextures()
{
    for (const TextureFile &t : TEXTURE_FILES)
    {
        if (*t.texture)
            hge->Texture_Free(*t.texture);
        *t.texture = 0;
    }
}

void FreeSounds()
{
    for (int i = 0; i < SOUND_COUNT; i++)
    {
        if (sounds[i])
            hge->Effect_Free(sounds[i]);
        sounds[i] = 0;
    }
}
