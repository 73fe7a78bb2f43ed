// world/entities.h - the 13 entity node records, their add and remove functions and their per-frame rules,
// grouped by the file that holds them
#ifndef WORLD_ENTITIES_H
#define WORLD_ENTITIES_H

#include "engine/hgeanim.h"
#include "engine/hgeparticle.h"
#include "engine/hgerect.h"
#include "world/near_index.h"
#include "world/world.h"

#include <new>
#include <stdint.h>

class hgeSprite;

// ---- entity_common.cpp ----

// a value-initialised node at (x, y); null when memory is short, and the caller then adds nothing
template <class T>
T *NewNodeAt(float x, float y)
{
    T *node = new (std::nothrow) T();
    if (node)
    {
        node->x = x;
        node->y = y;
    }
    return node;
}

// a collision box collapsed on the point; the per-frame rules give it its size
hgeRect *NewPointRect(float x, float y);

// free a node with the objects it owns; the remove functions hand these to the list mechanics
template <class T>
void DeleteWithRect(T *node)
{
    delete node->rect;
    delete node;
}

template <class T>
void DeleteWithGlow(T *node)
{
    delete node->glow;
    DeleteWithRect(node);
}

template <class T>
void DeleteWithAnim(T *node)
{
    delete node->anim;
    delete node;
}

// wrecks, released pickups, impacts and sounds belong to play; editing and restarting remove silently
bool RemovalEffectsOn();
float RandomWholeDegrees();                       // (rand() % 360) degrees in radians
void PlayAt(int sound, int volume, float x, float y);   // a sound at a world position
// a coordinate as whole pixels, truncated toward zero: values beyond +-2^24 (where floats stop counting
// whole pixels) are held there and one that is not a number gives 0, so no conversion leaves the int range
int WholePixels(float v);

// unlinks and frees the node; then, while in play, wreck(copy of the node, r) leaves what it leaves. r is a
// random whole-degree angle drawn on every call, also when nothing is left behind
template <class T, class Wreck>
T *RemoveLeavingWreck(EntityList<T> &list, int id, void (*release)(T *), Wreck wreck)
{
    float r = RandomWholeDegrees();
    return ListRemoveById(list, id, [release, wreck, r](T *node) {
        const T gone = *node;         // its owned pointers are freed with it and not used
        release(node);
        if (RemovalEffectsOn())
            wreck(gone, r);
    });
}

// particle preset files; there is no par4
enum ParticlePreset { PAR1 = 1, PAR2 = 2, PAR3 = 3, PAR5 = 5, PAR6 = 6, PAR7 = 7, PAR8 = 8, PAR9 = 9 };
// a new particle system from "particles//parN.psi" drawing with the sprite; null when it cannot be made
hgeParticleSystem *CreateParticles(ParticlePreset preset, hgeSprite *sprite);
// the glow of obstacles, objects and pickups, drawn with the glow particle sprite; started when asked
hgeParticleSystem *MakeGlow(ParticlePreset preset, bool start);
// half the width of table[index], truncated; 0 for an index outside the table or an empty entry
int SpriteHalfWidth(hgeSprite *const *table, int count, int index);
// an animation over one row of a sheet, played from startFrame; one that runs once stops by itself on its
// last frame, so a slow frame that steps over lastFrame cannot wrap round and keep the effect alive
hgeAnimation *MakeRowAnimation(HTEXTURE tex, int frames, float fps, float rowY, float size, int blend, float hotX,
                               float hotY, int startFrame, bool loop);
// true when an explosion's or a muzzle flash's animation has stopped or reached lastFrame
bool EffectAnimationDone(const hgeAnimation *anim, int lastFrame);

// ---- projectiles.cpp ----

struct Projectile
{
    Projectile *next;
    int owner;                  // player slot + 1 of the shooter; 0 for enemy shots
    int type;                   // 0..11
    int sprite;                 // projectileSprites index: 0 shell, 2 rocket, 4 bullet, 6 energy
    int id;
    int damage;
    float x, y;
    float targetX, targetY;     // the shooter's aim point
    float angle;
    float speed;
    float trailX, trailY;       // emitter position of the trail
    float turnRate;             // radians per second, for the types that steer
    float speedMult;
    int lifeLeft;               // frames left
    int lifetime;               // frames at creation
    int radius;
    int trailFired;             // 1 when the trail was started at creation
    int trailUnplaced;          // 1 until the drawing code placed the trail once
    int stopped;                // 1 once parked
    int homing;                 // 1 once a guided missile steers to its mark
    hgeParticleSystem *trail;   // owned
    hgeRect *rect;              // owned hit box
};

const int PROJECTILE_TYPES = 12;

// does nothing for a sprite outside 0..6: its particle sprite would lie outside projectileSprites
void AddProjectile(int sprite, int owner, int type, float x, float y, float targetX, float targetY,
                   float angle, float speed, float speedMult, int lifetime, int damage);
// plays the impact (coronas, explosion, decal, sound, mortar shrapnel) unless the editor or a restart is on
Projectile *RemoveProjectile(int id, int leaveDecal);
void UpdateProjectiles();        // motion, hits and expiry of every projectile
// off the level at (-100, -100), still and stopped for good; it stays in the list until its life runs out
void ParkProjectile(Projectile *p);

// the player slot of the shooter; -1 for an enemy's shot and for an owner that names no slot
inline int ShooterSlot(const Projectile *p)
{
    return p->owner >= 1 && p->owner <= MAX_PLAYERS ? p->owner - 1 : -1;
}

// ---- projectile_hits.cpp ----

// what p does this frame to the tanks, obstacles, enemy turrets, vehicles and objects its box meets, in
// that order: damage, kills, money, removals, and parking p. p->rect must hold its hit box. returns true
// when p is to be removed at the end of its frame
bool ProjectileHits(Projectile *p);
// forgets where the obstacles and objects stood: called at the start of every frame's projectile walk
void StartProjectileHits();

// ---- decals.cpp, coronas.cpp, explosions.cpp, muzzle_flashes.cpp, target_marks.cpp ----

struct Decal
{
    Decal *next;
    int type;                   // decalSprites index 0..20
    int id;
    float x, y;
    float angle;
    int radius;
};

struct Corona
{
    Corona *next;
    int sprite;                 // coronaSprites index, always 0
    int id;
    float damage;               // life taken from the local tank per overlapping frame
    float x, y;
    float scale;
    float maxScale;
    int radius;
    hgeRect *rect;              // owned
};

struct Explosion
{
    Explosion *next;
    int lastFrame;
    int id;
    int type;                   // an ExplosionType
    float x, y;
    float angle;                // drift direction, type 2
    float speed;                // drift per frame, type 2
    int particlesFired;
    int owner;                  // player slot + 1 whose turret a type-3 explosion follows
    hgeParticleSystem *particles;   // owned; null for type 2
    hgeAnimation *anim;         // owned
};

struct MuzzleFlash
{
    MuzzleFlash *next;
    int lastFrame;
    int id;
    int owner;                  // > 0 the tank of slot owner - 1; else FLASH_OWNER_* with ownerId
    int ownerId;
    int type;                   // 0..5
    float x, y;
    float angle;
    float distance;             // tank flashes: -1 tinted at the muzzle, > 0 laser piece that far out
    hgeAnimation *anim;         // owned
};

struct TargetMark
{
    TargetMark *next;
    int id;
    int tag;                    // owner's player slot; removal goes by tag
    float x, y;
    hgeAnimation *anim;         // owned
};

const int DECAL_TYPES = 21;
const int MUZZLE_FLASH_TYPES = 6;

enum ExplosionType { EXPLOSION_BLAST = 0, EXPLOSION_ELECTRO = 1, EXPLOSION_BURNING = 2, EXPLOSION_LASER_GLOW = 3 };
// MuzzleFlash.owner below 1: a turret's flash, a projectile's smoke puff, a projectile's exhaust
enum { FLASH_OWNER_TURRET = 0, FLASH_OWNER_PUFF = -1, FLASH_OWNER_EXHAUST = -2 };

void AddDecal(int type, float x, float y, float angle, float scale, int reserved);   // cap: maxDecals
Decal *RemoveDecal(int id);
// true when a decal lies within a pixel of (x, y) on both axes, edges included
bool DecalWithinAPixel(float x, float y);
void AddCorona(int sprite, float x, float y, float damage, float scale, float maxScale);
Corona *RemoveCorona(int id);
void AddExplosion(int type, int startFrame, int lastFrame, float x, float y, int owner);
Explosion *RemoveExplosion(int id);
void AddMuzzleFlash(int type, int startFrame, int lastFrame, float x, float y, float angle, int owner,
                    int ownerId, float distance);   // does nothing for a type outside 0..5
MuzzleFlash *RemoveMuzzleFlash(int id);
void AddTargetMark(int startFrame, int lastFrame, float x, float y, int reserved, int tag);
TargetMark *RemoveTargetMark(int tag);   // by tag, not by id

void UpdateExplosions();
void UpdateMuzzleFlashes();
void UpdateCoronas();

// ---- enemies.cpp, vehicles.cpp, pickups.cpp, objects.cpp, obstacles.cpp, ground_tiles.cpp, dirt_maps.cpp ----

struct Enemy
{
    Enemy *next;
    int ply;                    // kept for saving
    int type;                   // enemySprites index 0..3
    int move;                   // 1: the turret aims; 0: fixed, leaves a wreck decal
    int vid;                    // vehicle that carries it
    int carrierType;            // type of the carrying vehicle, -1 when none
    int id;
    float damageFactor;
    float x, y;
    float offsetDistance, offsetAngle;   // x and y given at creation
    float startAngle;
    float angle;
    float speed;
    float life;
    float turnRate;
    float shotSpeed;
    float speedMult;
    int radius;
    int range;
    int reloadLimit;
    int reloadCounter;
    hgeRect *rect;              // owned
};

struct Vehicle
{
    Vehicle *next;
    int ply;
    int type;                   // vehicleSprites index 0..4
    int move;
    int vid;
    int id;
    float x, y;
    float startAngle;
    float angle;
    float targetAngle;
    float speed;
    float life;
    float accel;
    float turnRate;
    float friction;
    int startX, startY;         // creation position, whole pixels
    int radius;
    hgeRect *rect;              // owned
};

struct Pickup
{
    Pickup *next;
    int type;                   // pickupSprites index 0..14
    int id;
    float x, y;
    int radius;
    hgeParticleSystem *glow;    // owned, started
    hgeRect *rect;              // owned
    uint32_t appearTime;        // network clock ms from which it can be taken
};

struct LevelObject
{
    LevelObject *next;
    int owner;                  // mines: layer's slot + 1; 0 for level objects
    int type;                   // objectSprites index 0..20
    int id;
    int damage;
    float pushFactor;
    float x, y;
    float direction;
    float speed;
    float life;
    float baseSpeed;
    float friction;             // 0: cannot be pushed
    int radius;
    int glowing;
    hgeParticleSystem *glow;    // owned and started when glowing; null otherwise
    hgeRect *rect;              // owned
};

struct Obstacle
{
    Obstacle *next;
    int type;                   // obstacleSprites index 0..31
    int id;
    float damage;               // life taken from a touching tank per frame; fractional values wear tanks down
    float damageFactor;
    float life;
    float x, y;
    float angle;
    int glowing;
    hgeParticleSystem *glow;    // owned and started when glowing; null otherwise
    hgeRect *rect;              // owned
};

struct GroundTile
{
    GroundTile *next;
    int set;                    // 0..11
    int tile;                   // 0..8
    int id;
    int layer;                  // 1..3 filled layers of its cell
    float damage;
    float x, y;
    float friction;
    hgeRect *rect;              // owned
};

struct DirtMap
{
    DirtMap *next;
    int p, q;                   // dirtTiles indexes 0..3
    int id;
    int scale;                  // size in quarters
    float x, y;
};

// the grids over the level's lists (near_index.h), each defined beside its list. A walk that asks one
// forgets it as it starts wherever anything may have moved the nodes since it was built; a node that moves
// while it is in use is reported to it, and a node removed lets go of it
extern NearIndex<Enemy> enemyGrid;
extern NearIndex<Enemy, NearAtCarrier> ridersByCarrier;   // carried turrets by the id of their vehicle
extern NearIndex<Vehicle> vehicleGrid;
extern NearIndex<Vehicle, NearAtCarrier> carriersById;
extern NearIndex<LevelObject> objectGrid;                 // kept as objects move in the object and obstacle walks
extern NearIndex<Obstacle> obstacleGrid;
extern NearIndex<GroundTile> groundGrid;                  // ground tiles never move: never forgotten

const int ENEMY_TYPES = 4;
const int VEHICLE_TYPES = 5;
const int PICKUP_TYPES = 15;
const int OBJECT_TYPES = 21;
const int OBSTACLE_TYPES = 32;
const int OBJECT_TELEPORTER = 3;
const int OBJECT_EXIT = 4;
const int OBJECT_KEY_1 = 11;                      // keys 1..3 are 11..13
const int OBJECT_MINE = 14;
const int OBSTACLE_HIDDEN_WALL = 24;              // blocks tanks; shown only in the editor and the debug overlay
const int OBSTACLE_WAYPOINT = 27;                 // steers vehicles to its angle; 28 to its angle + PI/4
const int OBSTACLE_WAYPOINT_DIAGONAL = 28;
const int OBSTACLE_DOOR_1 = 29;                   // doors 29..31 open for keys 1..3

void AddEnemy(int type, int ply, int move, int vid, float x, float y, float angle, float speed,
              float shotSpeed, float speedMult, int life, int reserved, float damageFactor,
              int reloadCounter, int reloadLimit, int range);
void AddVehicle(int type, int ply, int vid, int move, float x, float y, float angle, float accel, int life);
void AddPickup(int type, float x, float y);
void AddObject(int type, int owner, float x, float y, float direction, float baseSpeed, float friction,
               int life, int damage, float pushFactor);
void AddObstacle(int type, int reserved, float x, float y, float angle, int life, float damage,
                 float damageFactor);
// returns the new tile, null when it could not be made
GroundTile *AddGroundTile(int layer, int set, int tile, int reserved, float x, float y, float friction,
                          float life, float damage, float damageMult);
void AddDirtMap(int p, int q, int scale, float x, float y);

// what the level loader makes of a record: the add functions above with the values of each type's table;
// a type outside its table adds nothing
void AddEnemyFromLevel(int type, int ply, int move, int vid, float x, float y, float angle);
void AddVehicleFromLevel(int type, int ply, int vid, int move, float x, float y, float angle);
void AddObjectFromLevel(int type, float x, float y);
// angle is the direction carried from cell to cell; types that lie at random angles replace it
void AddObstacleFromLevel(int type, float x, float y, float &angle);
void AddGroundTileFromLevel(int layers, int set, int tile, float x, float y);
DWORD GroundMinimapColor(int set);                // the minimap colour of a ground set, 0 outside the table

// visit(tile) for each ground tile centred exactly on (cellX, cellY), in list order, until it returns false
template <class Visit>
void ForGroundTilesAt(float cellX, float cellY, Visit visit)
{
    NearEach(groundGrid, grounds, cellX, cellY, 1.0f, 0, [cellX, cellY, &visit](GroundTile *t) {
        return t->x != cellX || t->y != cellY || visit(t);
    });
}

void UpdatePickups();
void UpdateVehicles();
void UpdateEnemies();
// every carried turret onto its carrier, as the turret step puts it each frame; the loader calls it once
void PlaceRiders();
void UpdateObjects();
void UpdateObstacles();
// a live tank that the frame left inside the box of an obstacle that blocks tanks, or beyond the level's
// bounds, goes back to (fromX, fromY), where it stood before the frame moved it, and stands still. The
// set-back of the obstacles undoes the tank's own step, but not what a crate's push, a bounce off the
// level's edge or a box reaching beyond the contact window did to it, and a tank left inside would never
// leave: every later step is set back too. A tank that stood inside already before the frame comes out at
// the nearest free place within 512 pixels instead
void TakeBackFromObstacles(int slot, float fromX, float fromY);
// an obstacle's box came, went or changed: what the search for a buried tank's way out knows of the places
// that box could block is forgotten
void ForgetBlockedPlacesMeeting(const hgeRect *box);

bool ObjectIsCrate(int type);                     // crates glow, break into a pickup and leave splinters
// moves the object distance pixels along its direction; its box follows
void StepObject(LevelObject &ob, float distance);
int CratePickup(int type);                        // the pickup type a crate releases

// the removals of destroyed entities leave wrecks, pickups and sounds, except while editing or restarting
Enemy *RemoveEnemy(int id);
Vehicle *RemoveVehicle(int id);
Pickup *RemovePickup(int id);
LevelObject *RemoveObject(int id);
Obstacle *RemoveObstacle(int id);
GroundTile *RemoveGroundTile(int id);
DirtMap *RemoveDirtMap(int id);

// ---- state.cpp ----

// empties every list but targetMarks through the lists' remove functions, as a level restart does; the
// caller sets restartPending or an editor tool first, so nothing is left behind and nothing sounds
void EmptyEntityLists();

// one frame of the world's rules: every tank, then each kind of entity, in the order their effects meet
void UpdateWorld();

#endif
