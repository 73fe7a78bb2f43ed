// shell/resources.h - sound table, textures, tile atlases and the sprite tables, loaded once at start-up
#ifndef SHELL_RESOURCES_H
#define SHELL_RESOURCES_H

#include "engine/hge.h"

class hgeSprite;

const int SOUND_COUNT = 25;             // slot 2 is never loaded and stays 0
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

// tile atlases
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

// the atlas pixel: alpha of the mask pixel, red, green and blue of the ground pixel
DWORD CombineAtlasPixel(DWORD maskPixel, DWORD groundPixel);

// start-up, in this order, between System_Initiate and the font
void LoadSounds();
void LoadTextures();
bool BuildGroundAtlas();                // false: a picture was missing or too small, nothing was read past it
bool BuildDirtAtlas();                  // false as above; the tiles are made all the same
void CreateSprites();

// tear-down, in this order, after the font is deleted; each entry is freed once and set to 0
void DeleteSprites();
void FreeTextures();
void FreeSounds();

#endif
