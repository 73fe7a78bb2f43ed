// tests/world/test_grids_busy_level.cpp - the grids of every walk of the frame change no result: busy levels
// run for seconds with every near test walking its whole list, then through the grids, end the same. Each
// level keeps the boxes of what moves in it alike, so a grid that missed a move would show it
#include "tests/world/test_tanks_fixture.h"

#include "world/near_index.h"

#include <math.h>
#include <string.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{

const float FIELD_X = 1560, FIELD_Y = 400;      // the crate field, beside the first teleporter of level 1
const int FIELD_COLS = 18, FIELD_ROWS = 13;
const float CRATE_SPACING = 28;                 // crates are 32 wide: neighbours overlap and push apart
const int VEHICLES = 40;                        // more than a list a grid leaves to a walk

// the levels, each a test of its own kind of mover
enum Scene
{
    BUSY_LEVEL,          // a little of everything, with crates, teleporters, long sandbags and long vehicles
    CRATE_FIELD,         // crates of one size packed tight in a walled pen, rammed and shot by fast tanks
    RIDERS_UNDER_FIRE,   // fast vehicles of one size carrying turrets round a ring, under a machine gun
};

struct SceneCase
{
    const char *what;
    Scene scene;
};

const SceneCase sceneCases[] = {
    { "the busy level", BUSY_LEVEL },
    { "crates of one size rammed and shot", CRATE_FIELD },
    { "riders under fire", RIDERS_UNDER_FIRE },
};

// what the walked run did, so the comparison is known to cover it
struct Busy
{
    int teleports = 0, mostProjectiles = 0, steered = 0;   // steered: frames in which a vehicle's course changed
    float enemyLifeAtStart = 0;                 // vehicles and turrets
    float crateShift = 0;                       // how far the sum of the crates' coordinates moved, frame by frame
};

float EnemyLife()
{
    float life = 0;
    for (const Vehicle *v = vehicles.head; v; v = v->next)
        life += v->life;
    for (const Enemy *e = enemies.head; e; e = e->next)
        life += e->life;
    return life;
}

float CourseSum()
{
    float sum = 0;
    for (const Vehicle *v = vehicles.head; v; v = v->next)
        sum += v->targetAngle;
    return sum;
}

float CratePlaceSum()
{
    float sum = 0;
    for (const LevelObject *o = objects.head; o; o = o->next)
        sum += fabsf(o->x) + fabsf(o->y);
    return sum;
}

class GridsBusyLevel : public TankTest
{
protected:
    Player startPlayers[MAX_PLAYERS];
    hgeRect startBoxes[MAX_PLAYERS][2];

    void SetUp() override
    {
        TankTest::SetUp();
        engine->System_SetState(HGE_FRAMEFUNC, WorldFrame);
        SizeSprites();
        levelWidth = 3072;
        levelHeight = 3328;
        levelNumber = 1;                         // the teleporters work
        startX[0] = 1600;
        startY[0] = 700;
        SpawnPlayer(0);
        memcpy(startPlayers, players, sizeof players);
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            startBoxes[i][0] = *players[i].tankRect;
            startBoxes[i][1] = *players[i].shieldRect;
        }
    }

    void TearDown() override
    {
        nearIndexesOff = false;
        TankTest::TearDown();
    }

    static void Size(hgeSprite **table, int index, float width, float height)
    {
        delete table[index];
        table[index] = new hgeSprite(0, 0, 0, width, height);
    }

    // the game's own picture sizes for what the level holds
    static void SizeSprites()
    {
        for (int type = 0; type < OBJECT_SPRITES; type++)
            Size(objectSprites, type, 32, 32);
        Size(objectSprites, OBJECT_TELEPORTER, 64, 64);
        Size(objectSprites, OBJECT_MINE, 16, 16);
        Size(obstacleSprites, 0, 32, 32);
        Size(obstacleSprites, 12, 16, 16);
        Size(obstacleSprites, 16, 48, 48);
        Size(obstacleSprites, 19, 256, 32);
        for (int door = 0; door < 3; door++)
            Size(obstacleSprites, OBSTACLE_DOOR_1 + door, 64, 16);
        Size(obstacleSprites, OBSTACLE_WAYPOINT, 32, 32);
        Size(obstacleSprites, OBSTACLE_WAYPOINT_DIAGONAL, 32, 32);
        Size(vehicleSprites, 0, 32, 32);
        Size(vehicleSprites, 1, 256, 32);
        for (int type = 0; type < ENEMY_SPRITES; type++)
            Size(enemySprites, type, 32, 32);
    }

    // a ring of waypoints round the crate field: east along the top, south, west along the bottom, north
    static void AddWaypointRing(float left, float top, float right, float bottom)
    {
        float east = 0, south = HALF_PI, west = PI, north = 3 * HALF_PI;
        AddObstacleFromLevel(OBSTACLE_WAYPOINT, right, top, south);
        AddObstacleFromLevel(OBSTACLE_WAYPOINT, right, bottom, west);
        AddObstacleFromLevel(OBSTACLE_WAYPOINT, left, bottom, north);
        AddObstacleFromLevel(OBSTACLE_WAYPOINT_DIAGONAL, left, top, north);   // north-east, then east again
        AddObstacleFromLevel(OBSTACLE_WAYPOINT, left + 80, top - 80, east);
    }

    // the place and heading of the n-th of count things spread evenly round the ring, each on its side's
    // heading
    static void PlaceOnRing(int n, int count, float left, float top, float right, float bottom, float &x, float &y,
                            float &heading)
    {
        float along = n * 2 * (right - left + bottom - top) / count;
        if (along < right - left)
            x = left + along, y = top, heading = 0;
        else if ((along -= right - left) < bottom - top)
            x = right, y = top + along, heading = HALF_PI;
        else if ((along -= bottom - top) < right - left)
            x = right - along, y = bottom, heading = PI;
        else
            x = left, y = bottom - (along - (right - left)), heading = 3 * HALF_PI;
    }

    static void BuildScene(Scene scene)
    {
        switch (scene)
        {
        case BUSY_LEVEL: BuildBusyLevel(); break;
        case CRATE_FIELD: BuildCrateField(); break;
        case RIDERS_UNDER_FIRE: BuildRidersUnderFire(); break;
        }
    }

    // crates of every kind overlapping in a field walled by walls, towers, doors and long sandbags, mines and
    // keys among them, the two teleporters of a pair, a ring of waypoints that carries forty vehicles with
    // their turrets round the field, fixed turrets, and ground. Some crates share identifiers with older
    // ones, as a long game's numbering wraps
    static void BuildBusyLevel()
    {
        const int crates[] = { 0, 1, 2, 5, 6, 7, 8, 9, 10, 15, 16, 17, 18, 19, 20 };
        int n = 0;
        for (int r = 0; r < FIELD_ROWS; r++)
            for (int c = 0; c < FIELD_COLS; c++, n++)
            {
                float x = FIELD_X + CRATE_SPACING * c, y = FIELD_Y + CRATE_SPACING * r;
                if (fabsf(x - 1800) < 48 && fabsf(y - 552) < 48)
                    continue;                    // the teleporter's place
                if (n == 100)
                    objects.nextId = 20;
                int type = n % 23 == 0 ? OBJECT_MINE : n % 31 == 0 ? OBJECT_KEY_1 + n % 3 : crates[n % 15];
                AddObjectFromLevel(type, x, y);
            }
        AddObjectFromLevel(OBJECT_TELEPORTER, 1800, 552);
        AddObjectFromLevel(OBJECT_TELEPORTER, 2920, 1000);
        float angle = 0;
        for (float x = FIELD_X - 24; x < FIELD_X + CRATE_SPACING * FIELD_COLS + 24; x += 16)
        {
            bool door = x > 1700 && x < 1780;
            AddObstacleFromLevel(door ? OBSTACLE_DOOR_1 + ((int)x / 16) % 3 : 12, x, FIELD_Y - 30, angle);
            AddObstacleFromLevel(12, x, FIELD_Y + CRATE_SPACING * FIELD_ROWS + 10, angle);
        }
        for (float y = FIELD_Y; y < FIELD_Y + CRATE_SPACING * FIELD_ROWS; y += 32)
        {
            AddObstacleFromLevel(0, FIELD_X - 40, y, angle);
            AddObstacleFromLevel(16, FIELD_X + CRATE_SPACING * FIELD_COLS + 30, y, angle);
        }
        for (float x = FIELD_X; x < FIELD_X + 600; x += 256)
            AddObstacleFromLevel(19, x, FIELD_Y + CRATE_SPACING * FIELD_ROWS + 60, angle);
        const float left = FIELD_X - 120, right = FIELD_X + 640, top = FIELD_Y - 120, bottom = FIELD_Y + 500;
        AddWaypointRing(left, top, right, bottom);
        for (int v = 0; v < VEHICLES; v++)
        {
            float x, y, heading;
            PlaceOnRing(v, VEHICLES, left, top, right, bottom, x, y, heading);
            AddVehicleFromLevel(v % 7 == 0 ? 1 : 0, 0, v + 1, 1, x, y, heading);
            AddEnemyFromLevel(v % 4, 0, 1, v + 1, 20, -0.7853982f, 0);
        }
        for (int t = 0; t < 8; t++)
            AddEnemyFromLevel(t % 4, 0, t % 2, 0, FIELD_X - 200 + 150 * t, FIELD_Y + 560, 0);
        for (int c = 22; c < 36; c++)
            for (int r = 4; r < 15; r++)
                for (int layer = 0; layer < 1 + (c + r) % 3; layer++)
                    AddGroundTile(layer + 1, (c + layer) % 12, 0, 0, 64.0f * c + 32, 64.0f * r + 32,
                                  0.9f + 0.05f * ((r + layer) % 5), 100, 0.01f * layer, 0);
    }

    // soft crates of one size 24 pixels apart, so neighbours overlap and push apart, in a pen of walls one
    // cell thick: every box that moves is a crate's, and a grid's window is no wider than two crates
    static void BuildCrateField()
    {
        const int soft[] = { 0, 1, 2, 5, 6, 7, 8, 9, 10 };
        const float pitch = 24, left = FIELD_X, top = FIELD_Y, right = FIELD_X + 560, bottom = FIELD_Y + 400;
        int n = 0;
        for (float y = top + 40; y < bottom - 40; y += pitch)
            for (float x = left + 40; x < right - 40; x += pitch, n++)
                AddObjectFromLevel(soft[n % 9], x, y);
        float angle = 0;
        for (float x = left; x <= right; x += 16)
        {
            AddObstacleFromLevel(12, x, top, angle);
            AddObstacleFromLevel(12, x, bottom, angle);
        }
        for (float y = top + 16; y < bottom; y += 16)
        {
            AddObstacleFromLevel(12, left, y, angle);
            AddObstacleFromLevel(12, right, y, angle);
        }
    }

    // forty vehicles of one size, each carrying a turret, fast round a ring of waypoints; nothing else has a
    // box that reaches farther than theirs
    static void BuildRidersUnderFire()
    {
        const float left = FIELD_X - 120, right = FIELD_X + 640, top = FIELD_Y - 120, bottom = FIELD_Y + 500;
        AddWaypointRing(left, top, right, bottom);
        for (int v = 0; v < VEHICLES; v++)
        {
            float x, y, heading;
            PlaceOnRing(v, VEHICLES, left, top, right, bottom, x, y, heading);
            AddVehicle(0, 0, v + 1, 1, x, y, heading, 40, 100000);
            AddEnemyFromLevel(v % 4, 0, 1, v + 1, 20, -0.7853982f, 0);
        }
    }

    void Steer(Scene scene, int frame)
    {
        switch (scene)
        {
        case BUSY_LEVEL: SteerThroughBusyLevel(frame); break;
        case CRATE_FIELD: SteerThroughCrates(frame); break;
        case RIDERS_UNDER_FIRE: SteerAtRiders(frame); break;
        }
    }

    // the turret follows the vehicle nearest to the tank
    void AimAtNearestVehicle()
    {
        const Vehicle *nearest = vehicles.head;
        for (const Vehicle *v = vehicles.head; v; v = v->next)
            if (hypotf(v->x - Local().x, v->y - Local().y) < hypotf(nearest->x - Local().x, nearest->y - Local().y))
                nearest = v;
        if (nearest)
            engine->SetMousePos(nearest->x + scrollX, nearest->y + scrollY);
    }

    // this program's tank, boosted, rams the pen back and forth, firing the cannon now and then; two remote
    // tanks cross it as their programs report, fast
    void SteerThroughCrates(int frame)
    {
        Local().accel = 220;
        engine->SetKey('W', frame % 60 < 40);
        engine->SetKey('S', frame % 60 >= 45);
        engine->SetKey('A', frame % 120 >= 20 && frame % 120 < 30);
        engine->SetKey('D', frame % 120 >= 80 && frame % 120 < 88);
        engine->SetKey('1', frame == 0);
        engine->SetKey(HGEK_LBUTTON, frame % 40 < 4);
        engine->SetKey(HGEK_SPACE, Local().life <= 0);
        engine->SetMousePos(Local().x + 100 + scrollX, Local().y + scrollY);
        for (int slot = 1; slot <= 2; slot++)
        {
            float along = (float)((frame * 7 + slot * 200) % 640);
            Player &p = PlaceRemote(slot, FIELD_X - 40 + along, FIELD_Y + 120 * slot, 7);
            p.angle = 0.01f;
            p.radius = 16;
        }
    }

    // this program's tank stands in the ring and fires the machine gun at the nearest rider
    void SteerAtRiders(int frame)
    {
        engine->SetKey('2', frame == 0);
        engine->SetKey(HGEK_LBUTTON, true);
        engine->SetKey(HGEK_SPACE, Local().life <= 0);
        AimAtNearestVehicle();
    }

    // this program's tank drives through the field, turning, with the cannon, the electro gun, the flame
    // thrower, the mortar and the mines in turn; four remote tanks circle through it as their programs report
    void SteerThroughBusyLevel(int frame)
    {
        Hold('W');
        engine->SetKey('A', frame % 90 >= 20 && frame % 90 < 32);
        engine->SetKey('D', frame % 90 >= 60 && frame % 90 < 66);
        const int weaponKeys[] = { '1', '5', '6', '9', HGEK_RBRACKET };
        for (int k = 0; k < 5; k++)
            engine->SetKey(weaponKeys[k], frame % 200 == 40 * k);
        engine->SetKey(HGEK_LBUTTON, frame % 50 < 30);
        engine->SetKey(HGEK_SPACE, Local().life <= 0);   // a wreck comes back at its start
        AimAtNearestVehicle();
        for (int slot = 1; slot <= 3; slot++)
        {
            float around = frame * 0.02f * (slot % 2 ? 1 : -1) + slot * HALF_PI;
            Player &p = PlaceRemote(slot, 1800 + (140 + 30 * slot) * cosf(around), 560 + 120 * sinf(around), 3);
            p.angle = around + (slot % 2 ? HALF_PI : -HALF_PI);
            if (p.angle < 0)
                p.angle += FULL_TURN;
            p.radius = 16;
        }
        // and one drives east over the second teleporter again and again
        Player &p = PlaceRemote(4, 2820 + (frame * 3) % 240, 1000, 3);
        p.angle = 0.01f;
        p.radius = 16;
    }

    // the level from its start, both runs alike: the same tanks, numbering, keys and random draws
    void Restart(Scene scene)
    {
        EmptyAllLists();
        projectiles.nextId = decals.nextId = enemies.nextId = vehicles.nextId = pickups.nextId = 0;
        objects.nextId = obstacles.nextId = grounds.nextId = dirtMaps.nextId = coronas.nextId = 0;
        explosions.nextId = muzzleFlashes.nextId = targetMarks.nextId = 0;
        for (int i = 0; i < MAX_PLAYERS; i++)
        {
            hgeRect *hull = players[i].tankRect, *shield = players[i].shieldRect;
            players[i] = startPlayers[i];
            players[i].tankRect = hull;
            players[i].shieldRect = shield;
            *hull = startBoxes[i][0];
            *shield = startBoxes[i][1];
        }
        ResetView();
        keyRepeatCounter = keyRepeatLimit;
        toggleRepeatCounter = toggleRepeatLimit;
        levelNumber = 1;
        levelExitArmed = 1;
        restartPending = 0;
        for (int key = 0; key < 256; key++)
            engine->SetKey(key, false);
        srand(3);
        BuildScene(scene);
    }

    // the whole world after frames of play, in list order
    std::string Run(Scene scene, int frames, Busy &busy)
    {
        Restart(scene);
        busy.enemyLifeAtStart = EnemyLife();
        for (int f = 0; f < frames; f++)
        {
            Steer(scene, f);
            float x[MAX_PLAYERS], y[MAX_PLAYERS];
            for (int i = 0; i < MAX_PLAYERS; i++)
                x[i] = players[i].x, y[i] = players[i].y;
            float courses = CourseSum(), cratePlaces = CratePlaceSum();
            engine->RunFrame();
            for (int i = 0; i < MAX_PLAYERS; i++)
                busy.teleports += fabsf(players[i].x - x[i]) > 300 || fabsf(players[i].y - y[i]) > 300;
            if (projectiles.count > busy.mostProjectiles)
                busy.mostProjectiles = projectiles.count;
            busy.steered += CourseSum() != courses;
            busy.crateShift += fabsf(CratePlaceSum() - cratePlaces);
        }
        std::ostringstream out;
        out.precision(9);
        for (const Player &p : players)
            out << "T" << p.x << "," << p.y << "," << p.angle << "," << p.speed << "," << p.life << "," << p.keys[0]
                << p.keys[1] << p.keys[2] << "," << p.turretAngle << " ";
        for (const LevelObject *o = objects.head; o; o = o->next)
            out << "B" << o->id << ":" << o->type << "@" << o->x << "," << o->y << "/" << o->direction << "/"
                << o->speed << "/" << o->life << " ";
        for (const Obstacle *o = obstacles.head; o; o = o->next)
            out << "O" << o->id << ":" << o->type << "/" << o->life << " ";
        for (const Vehicle *v = vehicles.head; v; v = v->next)
            out << "V" << v->id << "@" << v->x << "," << v->y << "/" << v->angle << "/" << v->targetAngle << "/"
                << v->life << " ";
        for (const Enemy *e = enemies.head; e; e = e->next)
            out << "E" << e->id << "@" << e->x << "," << e->y << "/" << e->angle << "/" << e->life << "/"
                << e->reloadCounter << " ";
        for (const Projectile *p = projectiles.head; p; p = p->next)
            out << "P" << p->id << ":" << p->type << "@" << p->x << "," << p->y << "/" << p->lifeLeft << " ";
        for (const Pickup *k = pickups.head; k; k = k->next)
            out << "K" << k->type << "@" << k->x << "," << k->y << " ";
        for (const Decal *d = decals.head; d; d = d->next)
            out << "D" << d->type << "@" << d->x << "," << d->y << " ";
        for (const Explosion *e = explosions.head; e; e = e->next)
            out << "X" << e->type << "@" << e->x << "," << e->y << " ";
        for (const Corona *c = coronas.head; c; c = c->next)
            out << "C" << c->x << "," << c->y << "/" << c->scale << " ";
        out << "level " << levelNumber << " pan " << cameraPanActive << cameraPanX << "," << cameraPanY << " rand "
            << rand();
        return out.str();
    }
};

} // namespace

TEST_F(GridsBusyLevel, SecondsOfPlayEndAsTheWalksEndThem)
{
    const int frames = 240;                      // eight seconds
    for (const SceneCase &c : sceneCases)
    {
        SCOPED_TRACE(c.what);
        Busy walkedBusy, griddedBusy;
        nearIndexesOff = true;
        std::string walked = Run(c.scene, frames, walkedBusy);
        nearIndexesOff = false;
        std::string gridded = Run(c.scene, frames, griddedBusy);
        EXPECT_EQ(walked, gridded);
        // what the run covered
        switch (c.scene)
        {
        case BUSY_LEVEL:
            // crates pushed apart and broken, a wall worn away or a door opened, vehicles steered round their
            // ring, turrets and tanks firing and hit, a tank teleported
            EXPECT_LT(0, walkedBusy.teleports);
            EXPECT_LT(0, walkedBusy.mostProjectiles);
            EXPECT_NE(std::string::npos, walked.find("K")) << "no crate broke";
            EXPECT_LT(EnemyLife(), walkedBusy.enemyLifeAtStart) << "no shot met a vehicle or a turret";
            break;
        case CRATE_FIELD:
            // crates rammed across the pen and broken by the cannon
            EXPECT_LT(20000.0f, walkedBusy.crateShift);
            EXPECT_NE(std::string::npos, walked.find("K")) << "no crate broke";
            break;
        case RIDERS_UNDER_FIRE:
            // vehicles steered round their ring again and again, riders hit
            EXPECT_LT(10, walkedBusy.steered);
            EXPECT_LT(EnemyLife(), walkedBusy.enemyLifeAtStart) << "no shot met a vehicle or a turret";
            break;
        }
    }
}
