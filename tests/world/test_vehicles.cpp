// tests/world/test_vehicles.cpp - vehicles per frame: the bounded turn toward the target heading, driving,
// turning their riders, standing still in the editor
#include "tests/world/test_enemies_fixture.h"

#include "engine/hgerect.h"

TEST_F(EnemyTest, VehicleTurnsTowardItsTargetAndStopsOnIt)
{
    frameDelta = 0.0625f;   // 0.8 rad/s: 0.05 per frame
    struct Case { const char *what; int type; float angle, target; std::vector<float> after; } cases[] = {
        { "0.1 to 0.3 in four steps", 0, 0.1f, 0.3f, { 0.15f, 0.2f, 0.25f, 0.3f, 0.3f } },
        { "0.1 to 0.12 at once", 1, 0.1f, 0.12f, { 0.12f, 0.12f } },
        { "down to 0.05", 2, 0.1f, 0.05f, { 0.05f } },
        // a turn through 0 may leave the heading just below 0; the next frame brings it into range
        { "the short way through 0", 3, 0.02f, 6.25f, { -0.03f, 6.25f } },
        { "a negative target counts one turn up", 0, 0.02f, -0.01f, { 6.2731853f, 6.2731853f } },
        { "the hovercraft turns at 0.3 rad/s", 4, 1.0f, 2.0f, { 1.01875f, 1.0375f } },
        { "a heading below 0 is brought into range first", 0, -0.5f, 5.7f, { 5.7331853f, 5.7f } },
        { "on its target it stays", 0, 2.0f, 2.0f, { 2.0f } },
    };
    for (const Case &c : cases)
    {
        EmptyAllLists();
        Vehicle *v = AddCar(c.type, 1, 500, 500, c.angle);
        v->targetAngle = c.target;
        for (size_t f = 0; f < c.after.size(); f++)
        {
            UpdateVehicles();
            EXPECT_NEAR(c.after[f], v->angle, 2e-6) << c.what << ", frame " << f + 1;
        }
        EXPECT_EQ(c.target, v->targetAngle) << c.what << ": the stored target keeps its value";
    }
}

TEST_F(EnemyTest, VehicleDrivesAFractionOfItsSpeedAndSettles)
{
    Vehicle *v = AddCar(2, 1, 100, 200, HALF_PI, 9);
    v->speed = 9;   // a new vehicle starts at its acceleration
    UpdateVehicles();
    float speed = (9 + 9.0f / 30) * 0.99f;
    EXPECT_FLOAT_EQ(speed, v->speed);
    EXPECT_NEAR(100 + cosf(HALF_PI) * speed / 22, v->x, 1e-4);
    EXPECT_FLOAT_EQ(200 + speed / 22, v->y);
    EXPECT_FLOAT_EQ(v->x - v->radius, v->rect->x1);
    EXPECT_FLOAT_EQ(v->y + v->radius, v->rect->y2);
    for (int f = 0; f < 2000; f++)
        UpdateVehicles();
    EXPECT_NEAR(99 * 9.0f / 30, v->speed, 0.05f);   // settles near 99 * accel * frameDelta
}

TEST_F(EnemyTest, VehicleTurnTurnsEveryTurretOfItsIdAimingOrNot)
{
    frameDelta = 0.0625f;
    Vehicle *v = AddCar(0, 7, 300, 300, 1.0f);
    v->targetAngle = 2.0f;
    Enemy *aiming = AddTurret(0, 1, 7, 20, 0.5f, 0.4f, 0, 50, 0);
    Enemy *fixedOnIt = AddTurret(1, 0, 7, 20, -0.5f, 3.0f, 0, 50, 0);
    Enemy *otherVehicle = AddTurret(0, 1, 8, 20, 0.5f, 0.4f, 0, 50, 0);
    Enemy *ground = AddTurret(0, 0, 0, 50, 50, 0.4f, 0, 50, 0);
    UpdateVehicles();
    EXPECT_NEAR(1.05f, v->angle, 1e-6);
    EXPECT_NEAR(0.45f, aiming->angle, 1e-6);
    EXPECT_NEAR(3.05f, fixedOnIt->angle, 1e-6);
    EXPECT_FLOAT_EQ(0.4f, otherVehicle->angle);
    EXPECT_FLOAT_EQ(0.4f, ground->angle);
}

// a vehicle without an id carries nothing: the turrets on the ground, which have id 0, stay as they are
TEST_F(EnemyTest, VehicleOfIdZeroTurnsNoGroundTurret)
{
    Vehicle *v = AddCar(0, 0, 300, 300, 1.0f);
    v->targetAngle = 2.0f;
    Enemy *ground = AddTurret(0, 0, 0, 50, 50, 0.4f, 0, 50, 0);
    UpdateVehicles();
    EXPECT_GT(v->angle, 1.0f);
    EXPECT_FLOAT_EQ(0.4f, ground->angle);
}

TEST_F(EnemyTest, EditorWithoutTestModePutsVehiclesBack)
{
    Vehicle *v = AddCar(1, 1, 100.7f, 50.2f, 0.5f, 5);
    editorLayer = 6;
    editorTestMode = 1;
    v->targetAngle = 1.5f;
    for (int f = 0; f < 30; f++)
        UpdateVehicles();
    EXPECT_GT(v->x, 105.0f);             // test mode: it drives in the editor
    EXPECT_GT(v->angle, 0.5f);
    editorTestMode = 0;
    UpdateVehicles();
    EXPECT_EQ(100.0f, v->x);             // the whole-pixel place it was put at
    EXPECT_EQ(50.0f, v->y);
    EXPECT_EQ(0.5f, v->angle);
    EXPECT_EQ(0.5f, v->targetAngle);
    EXPECT_EQ(0.0f, v->speed);
    EXPECT_EQ(100.0f - v->radius, v->rect->x1);
    editorLayer = 0;
    UpdateVehicles();
    EXPECT_GT(v->x, 100.0f);             // and drives again in play, from rest
}

TEST_F(EnemyTest, VehicleOfAnUnknownTypeStandsStill)
{
    for (int type : { -1, VEHICLE_TYPES, 1000 })
    {
        EmptyAllLists();
        Vehicle *v = AddCar(type, 3, 100, 100, 0.5f);
        v->targetAngle = 2.0f;
        Enemy *rider = AddTurret(0, 1, 3, 10, 0, 0.2f, 0, 50, 0);
        UpdateVehicles();
        EXPECT_EQ(100.0f, v->x) << type;
        EXPECT_EQ(0.5f, v->angle) << type;
        EXPECT_EQ(0.2f, rider->angle) << type;
    }
}
