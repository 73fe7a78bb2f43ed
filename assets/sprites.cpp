// assets/sprites.cpp - the sprite tables, cut from the textures at start-up and deleted at tear-down, and the
// whole asset set loaded and freed in its order
#include "assets/assets.h"

#include "engine/hgesprite.h"

#include <new>

hgeSprite *cursorSprite;
hgeSprite *tankSprites[TANK_SPRITES];
hgeSprite *projectileSprites[PROJECTILE_SPRITES];
hgeSprite *miscSprites[MISC_SPRITES];
hgeSprite *decalSprites[DECAL_SPRITES];
hgeSprite *objectSprites[OBJECT_SPRITES];
hgeSprite *enemySprites[ENEMY_SPRITES];
hgeSprite *vehicleSprites[VEHICLE_SPRITES];
hgeSprite *interfaceSprites[INTERFACE_SPRITES];
hgeSprite *obstacleSprites[OBSTACLE_SPRITES];
hgeSprite *coronaSprites[CORONA_SPRITES];
hgeSprite *pickupSprites[PICKUP_SPRITES];

hgeSprite *&particleSprite = miscSprites[0];
hgeSprite *&flameParticleSprite = miscSprites[1];
hgeSprite *&minimapSprite = miscSprites[2];
hgeSprite *&minimapDotSprite = miscSprites[3];
hgeSprite *&minimapFrameSprite = miscSprites[4];

// one sprite cut: the texture it lives on, its rectangle, hot spot and blend value (-1 keeps the kit's default)
struct SpriteCut
{
    HTEXTURE *texture;
    float x, y, w, h;
    float hotX, hotY;
    int blend;
};

static hgeSprite *MakeSprite(const SpriteCut &c)
{
    hgeSprite *s = new (std::nothrow) hgeSprite(*c.texture, c.x, c.y, c.w, c.h);
    if (!s)
        return 0;
    if (c.blend >= 0)
        s->SetBlendMode(c.blend);
    s->SetHotSpot(c.hotX, c.hotY);
    return s;
}

static void MakeTable(hgeSprite **table, const SpriteCut *cuts, int count)
{
    for (int i = 0; i < count; i++)
        table[i] = cuts[i].texture ? MakeSprite(cuts[i]) : 0;
}

static const SpriteCut CURSOR_CUT = { &cursorTexture, 1, 1, 32, 32, 15.5f, 15.5f, -1 };

static const SpriteCut TANK_CUTS[TANK_SPRITES] = {
    { &tankTexture, 1, 1, 32, 32, 16, 16, 6 },           { &tankTexture, 35, 1, 32, 32, 16, 16, 6 },
    { &tankTexture, 69, 1, 32, 32, 16, 16, 6 },          { &tankTexture, 103, 1, 32, 32, 16, 18, 6 },
    { &surroundingsTexture, 1, 1, 64, 64, 32, 32, 6 },   { &surroundingsTexture, 67, 1, 64, 64, 32, 32, 6 },
    { &surroundingsTexture, 133, 1, 64, 64, 32, 32, 6 }, { &surroundingsTexture, 199, 1, 64, 64, 32, 32, 6 },
};

static const SpriteCut PROJECTILE_CUTS[PROJECTILE_SPRITES] = {
    { &weaponTexture, 0, 0, 4, 8, 2, 4, 6 },         { &weaponTexture, 0, 8, 4, 4, 2, 2, 4 },
    { &weaponTexture, 4, 0, 5, 17, 2, 4, 6 },        { &weaponTexture, 4, 17, 5, 5, 2.5f, 2.5f, 4 },
    { &weaponTexture, 9, 0, 3, 3, 1.5f, 1.5f, 6 },   { &weaponTexture, 9, 3, 3, 3, 1.5f, 1.5f, 4 },
    { &weaponTexture, 9, 5, 2, 2, 1, 1, 6 },         { &weaponTexture, 9, 9, 6, 6, 3, 3, 5 },
};

// entry 2, the minimap picture, is made by the level loader
static const SpriteCut MISC_CUTS[MISC_SPRITES] = {
    { &weaponTexture, 0, 32, 32, 32, 16, 16, 4 },     { &weaponTexture, 16, 16, 16, 16, 8, 8, 4 },
    { 0, 0, 0, 0, 0, 0, 0, 0 },                       { &tankTexture, 171, 1, 4, 4, 2, 2, 6 },
    { &minimapFrameTexture, 1, 1, 192, 162, 0, 0, 6 },
};

static const SpriteCut DECAL_CUTS[DECAL_SPRITES] = {
    { &decalTexture, 1, 1, 32, 32, 16, 16, 6 },     { &decalTexture, 1, 37, 20, 20, 10, 10, 6 },
    { &decalTexture, 37, 37, 10, 10, 5, 5, 6 },     { &decalTexture, 37, 1, 32, 32, 16, 16, 6 },
    { &decalTexture, 73, 1, 32, 32, 16, 16, 6 },    { &decalTexture, 73, 37, 5, 5, 2.5f, 2.5f, 6 },
    { &decalTexture, 109, 1, 32, 32, 16, 16, 6 },   { &decalTexture, 1, 55, 48, 48, 24, 24, 6 },
    { &decalTexture, 55, 55, 48, 48, 24, 24, 6 },   { &decalTexture, 109, 55, 16, 48, 8, 24, 6 },
    { &decalTexture, 1, 109, 256, 32, 128, 16, 6 }, { &decalTexture, 1, 145, 160, 32, 80, 16, 6 },
    { &decalTexture, 163, 145, 96, 32, 48, 16, 6 }, { &decalTexture, 163, 1, 64, 16, 24, 8, 6 },
    { &decalTexture, 163, 19, 64, 16, 24, 8, 6 },   { &decalTexture, 163, 37, 64, 16, 24, 8, 6 },
    { &decalTexture, 127, 55, 48, 48, 24, 24, 6 },  { &decalTexture, 181, 55, 48, 48, 24, 24, 6 },
    { &decalTexture, 235, 55, 48, 48, 24, 24, 6 },  { &decalTexture, 235, 1, 48, 48, 24, 24, 6 },
    { &tankTexture, 137, 1, 32, 32, 16, 16, 6 },
};

#define CRATE_CUT { &objectTexture, 1, 1, 32, 32, 16, 16, 6 }
static const SpriteCut OBJECT_CUTS[OBJECT_SPRITES] = {
    CRATE_CUT, CRATE_CUT, CRATE_CUT,
    { &objectTexture, 35, 1, 64, 64, 32, 32, 6 },    // teleporter
    { &objectTexture, 103, 1, 64, 32, 32, 16, 6 },   // level exit
    CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT,
    { &pickupTexture, 307, 1, 32, 32, 16, 16, 6 },   // keys 1 to 3
    { &pickupTexture, 341, 1, 32, 32, 16, 16, 6 },
    { &pickupTexture, 375, 1, 32, 32, 16, 16, 6 },
    { &weaponTexture, 16, 0, 16, 16, 8, 8, 6 },      // mine
    CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT, CRATE_CUT,
};
#undef CRATE_CUT

static const SpriteCut ENEMY_CUTS[ENEMY_SPRITES] = {
    { &enemyTexture, 1, 1, 32, 32, 16, 16, 6 },  { &enemyTexture, 1, 35, 32, 32, 16, 16, 6 },
    { &enemyTexture, 1, 69, 32, 32, 16, 16, 6 }, { &enemyTexture, 35, 1, 32, 32, 16, 18, 6 },
};

static const SpriteCut VEHICLE_CUTS[VEHICLE_SPRITES] = {
    { &vehicleTexture, 1, 1, 32, 32, 16, 16, 6 },      { &obstacleTexture, 1, 109, 256, 32, 64, 16, 6 },
    { &obstacleTexture, 1, 145, 160, 32, 48, 16, 6 },  { &obstacleTexture, 163, 145, 96, 32, 48, 16, 6 },
    { &vehicleTexture, 35, 1, 142, 114, 71, 40, 6 },
};

static const SpriteCut INTERFACE_CUTS[INTERFACE_SPRITES] = {
    { &interfaceTexture, 0, 0, 1024, 72, 512, 0, 6 }, { &interfaceTexture, 0, 72, 100, 72, 50, 0, 6 },
    { &interfaceTexture, 100, 72, 40, 72, 20, 0, 6 }, { &interfaceTexture, 140, 72, 40, 72, 20, 0, 6 },
    { &interfaceTexture, 180, 72, 40, 72, 20, 0, 6 }, { &interfaceTexture, 229, 72, 50, 72, 25, 0, 6 },
};

static const SpriteCut OBSTACLE_CUTS[OBSTACLE_SPRITES] = {
    { &obstacleTexture, 1, 1, 32, 32, 16, 16, 6 },      { &obstacleTexture, 1, 37, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 19, 37, 16, 16, 8, 8, 6 },      { &obstacleTexture, 37, 1, 32, 32, 16, 16, 6 },
    { &obstacleTexture, 37, 37, 16, 16, 8, 8, 6 },      { &obstacleTexture, 1, 1, 32, 32, 16, 16, 6 },
    { &obstacleTexture, 73, 1, 16, 16, 8, 8, 6 },       { &obstacleTexture, 73, 19, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 73, 37, 16, 16, 8, 8, 6 },      { &obstacleTexture, 91, 1, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 91, 19, 16, 16, 8, 8, 6 },      { &obstacleTexture, 91, 37, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 109, 1, 16, 16, 8, 8, 6 },      { &obstacleTexture, 109, 19, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 109, 37, 16, 16, 8, 8, 6 },     { &obstacleTexture, 127, 1, 16, 16, 8, 8, 6 },
    { &obstacleTexture, 1, 55, 48, 48, 24, 24, 6 },     { &obstacleTexture, 55, 55, 48, 48, 24, 24, 6 },
    { &obstacleTexture, 109, 55, 16, 48, 8, 24, 6 },    { &obstacleTexture, 1, 109, 256, 32, 128, 16, 6 },
    { &obstacleTexture, 1, 145, 160, 32, 80, 16, 6 },   { &obstacleTexture, 163, 145, 96, 32, 48, 16, 6 },
    { &obstacleTexture, 127, 55, 48, 48, 24, 24, 6 },   { &obstacleTexture, 181, 55, 48, 48, 24, 24, 6 },
    { &obstacleTexture, 1, 181, 128, 32, 64, 16, 6 },   { &obstacleTexture, 235, 55, 48, 48, 24, 24, 6 },
    { &obstacleTexture, 235, 1, 48, 48, 24, 24, 6 },    { &obstacleTexture, 145, 181, 32, 32, 16, 16, 6 },
    { &obstacleTexture, 181, 181, 32, 32, 16, 16, 6 },  { &obstacleTexture, 163, 1, 64, 16, 24, 8, 6 },
    { &obstacleTexture, 163, 19, 64, 16, 24, 8, 6 },    { &obstacleTexture, 163, 37, 64, 16, 24, 8, 6 },
};

static const SpriteCut CORONA_CUTS[CORONA_SPRITES] = { { &coronaTexture, 1, 1, 128, 128, 64, 64, 4 } };

void CreateSprites()
{
    cursorSprite = MakeSprite(CURSOR_CUT);   // keeps the kit's default blend, so it writes no z
    // the menu draws the cursor before any game has set its z: at the cursor's own depth 0 it stays in
    // front of the menu texts, whose letters write depth at 0
    if (cursorSprite)
        cursorSprite->SetZ(0.0f);
    MakeTable(tankSprites, TANK_CUTS, TANK_SPRITES);
    MakeTable(projectileSprites, PROJECTILE_CUTS, PROJECTILE_SPRITES);
    MakeTable(miscSprites, MISC_CUTS, MISC_SPRITES);
    MakeTable(decalSprites, DECAL_CUTS, DECAL_SPRITES);
    MakeTable(objectSprites, OBJECT_CUTS, OBJECT_SPRITES);
    MakeTable(enemySprites, ENEMY_CUTS, ENEMY_SPRITES);
    MakeTable(vehicleSprites, VEHICLE_CUTS, VEHICLE_SPRITES);
    MakeTable(interfaceSprites, INTERFACE_CUTS, INTERFACE_SPRITES);
    MakeTable(obstacleSprites, OBSTACLE_CUTS, OBSTACLE_SPRITES);
    MakeTable(coronaSprites, CORONA_CUTS, CORONA_SPRITES);
    // pickups: a row of icons 34 pixels apart; icons 9 to 11 are the keys, so entries 9 on skip three
    for (int k = 0; k < PICKUP_SPRITES; k++)
    {
        int icon = k < 9 ? k : k + 3;
        SpriteCut cut = { &pickupTexture, (float)(1 + 34 * icon), 1, 32, 32, 16, 16, 6 };
        pickupSprites[k] = MakeSprite(cut);
    }
}

static void DeleteTable(hgeSprite **table, int count)
{
    for (int i = 0; i < count; i++)
    {
        delete table[i];
        table[i] = 0;
    }
}

void DeleteSprites()
{
    delete cursorSprite;
    cursorSprite = 0;
    DeleteTable(tankSprites, TANK_SPRITES);
    DeleteTable(projectileSprites, PROJECTILE_SPRITES);
    DeleteTable(decalSprites, DECAL_SPRITES);
    DeleteTable(objectSprites, OBJECT_SPRITES);
    DeleteTable(enemySprites, ENEMY_SPRITES);
    DeleteTable(vehicleSprites, VEHICLE_SPRITES);
    DeleteTable(obstacleSprites, OBSTACLE_SPRITES);
    DeleteTable(&groundTiles[0][0], GROUND_SETS * GROUND_SHAPES);
    DeleteTable(&dirtTiles[0][0], DIRT_TILES * DIRT_TILES);
    DeleteTable(coronaSprites, CORONA_SPRITES);
    DeleteTable(pickupSprites, PICKUP_SPRITES);
    DeleteTable(interfaceSprites, INTERFACE_SPRITES);
    DeleteTable(miscSprites, MISC_SPRITES);   // the level loader's minimap sprite included
}


void LoadAssets()
{
    LoadSounds();
    LoadTextures();
    BuildGroundAtlas();
    BuildDirtAtlas();
    CreateSprites();
}

void FreeAssets()
{
    DeleteSprites();
    FreeTextures();
    FreeSounds();
}
