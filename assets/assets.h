// assets/assets.h - the engine pointer, sound table, textures, tile atlases and sprite tables, loaded once at
// start-up by the game program and read by the world and the drawing
#ifndef ASSETS_ASSETS_H
#define ASSETS_ASSETS_H

#include "engine/hge.h"

class hgeSprite;

extern HGE *hge;                        // the engine interface of the game program

// ---- resources.cpp ----

// sound slots by what they play; slot 2 is never loaded and stays 0
enum SoundSlot
{
    SOUND_TANK_ENGINE = 0,
    SOUND_MENU = 1,                     // also the laying of a mine
    SOUND_CANNON_SMALL = 3,
    SOUND_CANNON_MIDDLE,
    SOUND_IMPACT_SMALL,
    SOUND_ROCKET_LAUNCHER,
    SOUND_MACHINE_GUN,
    SOUND_ARMOR,
    SOUND_LIFE,
    SOUND_CASH,
    SOUND_ELECTRO,
    SOUND_TANK_EXPLODE,
    SOUND_CRATE,
    SOUND_SANDBAG,
    SOUND_ENEMY,
    SOUND_TOWER,
    SOUND_FLAMETHROWER,
    SOUND_FIRE,
    SOUND_LASER,
    SOUND_CHARGE,
    SOUND_CHARGE2,
    SOUND_CHARGE_MG1,
    SOUND_CHARGE_MG2,
    SOUND_CHARGE_MG3,
    SOUND_COUNT
};
static_assert(SOUND_COUNT == 25, "the sound table has 25 slots");
extern HEFFECT sounds[SOUND_COUNT];

// textures, in load order; "images//empty.png" feeds two of them
extern HTEXTURE cursorTexture;
extern HTEXTURE tankTexture;
extern HTEXTURE weaponTexture;
extern HTEXTURE decalTexture;
extern HTEXTURE objectTexture;
extern HTEXTURE enemyTexture;
extern HTEXTURE vehicleTexture;
extern HTEXTURE obstacleTexture;
extern HTEXTURE groundTexture;
extern HTEXTURE maskTexture;
extern HTEXTURE dirtGroundTexture;
extern HTEXTURE dirtMaskTexture;
extern HTEXTURE coronaTexture;
extern HTEXTURE pickupTexture;
extern HTEXTURE explosionTexture;
extern HTEXTURE muzzleFlashTexture;
extern HTEXTURE forcefieldTexture;
extern HTEXTURE groundAtlasTexture;
extern HTEXTURE dirtAtlasTexture;
extern HTEXTURE interfaceTexture;
extern HTEXTURE targetMarkTexture;
extern HTEXTURE surroundingsTexture;
extern HTEXTURE minimapTexture;
extern HTEXTURE minimapFrameTexture;

const int TEXTURE_COUNT = 24;

void LoadSounds();
void LoadTextures();
void FreeTextures();                    // each entry is freed once and set to 0
void FreeSounds();

// ---- atlas.cpp ----
const int GROUND_SETS = 12;             // ground pictures, GroundTile.set
const int GROUND_SHAPES = 9;            // edge masks, GroundTile.tile
const int GROUND_TILE_SIZE = 64;
const int DIRT_TILES = 4;               // 4 by 4 pieces of 256 pixels, DirtMap.p and DirtMap.q
const int DIRT_TILE_SIZE = 256;
const int DIRT_ATLAS_SIZE = 1024;
const int GROUND_ATLAS_WIDTH = 1024;
const int GROUND_ATLAS_HEIGHT = GROUND_SHAPES * GROUND_TILE_SIZE;   // 576 rows needed at least

extern hgeSprite *groundTiles[GROUND_SETS][GROUND_SHAPES];
extern hgeSprite *dirtTiles[DIRT_TILES][DIRT_TILES];

// the atlas pixel: alpha of the mask pixel, red, green and blue of the ground pixel
DWORD CombineAtlasPixel(DWORD maskPixel, DWORD groundPixel);
bool BuildGroundAtlas();                // false: a picture was missing or too small, nothing was read past it
bool BuildDirtAtlas();                  // false as above; the tiles are made all the same

// ---- sprites.cpp ----

// sprite tables, in creation order
const int TANK_SPRITES = 8;             // 0..2 body tread frames, 3 turret, 4..7 team rings
const int PROJECTILE_SPRITES = 8;
const int MISC_SPRITES = 5;
const int DECAL_SPRITES = 21;
const int OBJECT_SPRITES = 21;
const int ENEMY_SPRITES = 4;
const int VEHICLE_SPRITES = 5;
const int INTERFACE_SPRITES = 6;
const int OBSTACLE_SPRITES = 32;
const int CORONA_SPRITES = 1;
const int PICKUP_SPRITES = 15;

extern hgeSprite *cursorSprite;
extern hgeSprite *tankSprites[TANK_SPRITES];
extern hgeSprite *projectileSprites[PROJECTILE_SPRITES];
extern hgeSprite *miscSprites[MISC_SPRITES];
extern hgeSprite *decalSprites[DECAL_SPRITES];
extern hgeSprite *objectSprites[OBJECT_SPRITES];
extern hgeSprite *enemySprites[ENEMY_SPRITES];
extern hgeSprite *vehicleSprites[VEHICLE_SPRITES];
extern hgeSprite *interfaceSprites[INTERFACE_SPRITES];
extern hgeSprite *obstacleSprites[OBSTACLE_SPRITES];
extern hgeSprite *coronaSprites[CORONA_SPRITES];
extern hgeSprite *pickupSprites[PICKUP_SPRITES];

// the entries of miscSprites under their own names (each is the table slot itself)
extern hgeSprite *&particleSprite;       // miscSprites[0], smoke of explosions
extern hgeSprite *&flameParticleSprite;  // miscSprites[1], flame particles
extern hgeSprite *&minimapSprite;        // miscSprites[2], made by the level loader
extern hgeSprite *&minimapDotSprite;     // miscSprites[3]
extern hgeSprite *&minimapFrameSprite;   // miscSprites[4]

// decal sprites by what the world leaves with them
enum DecalSprite
{
    DECAL_SPLINTERS = 0,                // a crate
    DECAL_MINE_CRATER = 1,
    DECAL_IMPACT = 2,                   // a shell's crater
    DECAL_RUBBLE = 3,                   // towers and pillars
    DECAL_WRECK = 4,                    // tanks and small vehicles
    DECAL_TURRET_WRECK = 6,
    DECAL_TRAIN_WRECK = 10,             // 10..12 the long vehicles, drawn under everything else
    DECAL_TRAILER_LORRY_WRECK = 11,
    DECAL_LORRY_WRECK = 12,
    DECAL_TRACK = 20,
};

void CreateSprites();                   // after the atlases, before the font
void DeleteSprites();                   // after the font; each entry is deleted once and set to 0

// the whole set in its order: sounds, textures, the two atlases, then the sprites over them
void LoadAssets();
// the sprites, then the textures and sounds; the font and the GUI, which draw with them, go first
void FreeAssets();

#endif
